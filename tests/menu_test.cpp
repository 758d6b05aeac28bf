/*
 * Drives the menus through simulated key presses and checks the text boxes, cursor and game mode
 * that result. Keys go in through tick(), the game handles them, and the tests read the state back
 * from the shared textboxes object and the globals. Most tests open the main menu first, since the
 * later keys act on it. A few call mainpass() or composeframe() directly to check the owed ticks
 * or the drawn pixels.
 */
#include <string>
#include <vector>

#include "fieldfixture.h"
#include "shell/menu.h"

namespace {

// The main menu driven through real ticks, with keys written into key[].
class Menu : public fieldtest
{
protected:
    // Holds exactly these keys for one tick, then none for one tick.
    void press(const std::vector<int>& keys)
    {
        // The empty second tick makes the next press count as new; without it a held arrow would
        // wait for its repeat and a held menu key would be ignored.
        tick(keys);
        for (int k : keys)
            setkey(k, false);
        tick(std::vector<int>());
    }
    // The menu key in the field: the menu opens in that tick.
    void open() { tick({KEY_ENTER}); }

    // Adding 99 modulo 100 gives boxcount - 1 without going negative: 2 boxes give index 1, none
    // gives 99.
    const tb& top() { return t().boxes[(t().boxcount + 99) % 100]; }
    std::string line(const tb& b, int row) { return t().lines[textboxclass::slot(b.firstline + row)]; }
    textboxclass& t() { return *textboxes; }

    // The cursor sits 4 pixels left of and 4 below the box's corner at (50, 100), and each row
    // adds 19, so row 3 is at y 161.
    void expectmainmenu(int row)
    {
        EXPECT_EQ(gametype, menumode);
        EXPECT_EQ(controltype, menucontrol);
        EXPECT_EQ(t().menuname, "mainmenu");
        EXPECT_EQ(t().menubox, 0);
        EXPECT_EQ(t().menupos, row);
        EXPECT_EQ(t().cursorx, 46);
        EXPECT_EQ(t().cursory, 104 + 19 * row);
    }
};

TEST_F(Menu, OpeningMakesTheMainMenuBox)
{
    open();
    expectmainmenu(0);
    ASSERT_EQ(t().boxcount, 1);
    // A reference, so the checks after the later ticks see the box in its new position.
    const tb& b = t().boxes[0];
    const char* entries[] = {"  Skills", "  Items", "  Save", "  Quit"};
    for (int r = 0; r < 4; r++)
        EXPECT_EQ(line(b, r), entries[r]);
    EXPECT_EQ(b.destx, 50);
    EXPECT_EQ(b.desty, 100);
    EXPECT_EQ(b.opentype, slideright);
    EXPECT_EQ(b.closetype, slideup);
    EXPECT_EQ(b.boxtype, 0);
    EXPECT_EQ(b.firststyle + b.linestyle, 0);
    EXPECT_EQ(b.x, -57);  // its first opening step ran in the tick
    for (int i = 0; i < 5; i++)
        tick(std::vector<int>());
    EXPECT_EQ(b.x, 50);
    EXPECT_EQ(b.animstate, 0);
}

TEST_F(Menu, CursorStepsNineteenPixelsAndStopsAtBothEnds)
{
    open();
    press({KEY_DOWN});
    expectmainmenu(1);
    // From row 1, two of these presses reach row 3 and the other two have no effect; going up, the
    // fourth press is the spare one.
    for (int i = 0; i < 4; i++)
        press({KEY_DOWN});
    expectmainmenu(3);
    for (int i = 0; i < 4; i++)
        press({KEY_UP});
    expectmainmenu(0);
    // All four entries fit in the box, so moving the cursor never scrolled it.
    EXPECT_EQ(t().boxes[0].firstline, t().menutop);
}

TEST_F(Menu, HeldArrowFollowsTheKeyRepeat)
{
    open();
    tick({KEY_DOWN});
    expectmainmenu(1);
    // The first tick moved the cursor at once. Ten more held ticks do nothing, and the next one
    // moves it again.
    for (int i = 0; i < 10; i++)
        tick({KEY_DOWN});
    expectmainmenu(1);
    tick({KEY_DOWN});
    expectmainmenu(2);
}

TEST_F(Menu, NotImplementedEntriesAnswerAndReturn)
{
    struct Case {
        int row;
        const char* option;
        const char* name;
    } cases[] = {{0, "  Skills", "skillmenu"}, {1, "  Items", "itemmenu"}, {2, "  Save", "savemenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // gtest runs SetUp() once per test, so each case calls it again to start without boxes.
        SetUp();
        open();
        for (int i = 0; i < c.row; i++)
            press({KEY_DOWN});
        press({KEY_RCONTROL});
        EXPECT_EQ(t().menuoption, c.option);
        EXPECT_EQ(t().menuname, c.name);
        ASSERT_EQ(t().boxcount, 2);
        const tb& b = top();
        EXPECT_EQ(line(b, 0), "Feature not yet implemented!");
        EXPECT_EQ(b.numlines, 1);
        EXPECT_EQ(b.destx, 230);
        EXPECT_EQ(b.desty, 160);
        EXPECT_EQ(b.opentype, zoom);
        EXPECT_EQ(b.closetype, zoom);
        EXPECT_EQ(b.boxtype, 0);
        // The message lies on top, but the cursor still belongs to box 0, the main menu.
        EXPECT_EQ(t().menubox, 0);
        EXPECT_EQ(controltype, menucontrol);

        // the cursor still walks the main menu; any confirm returns to its first row
        press({KEY_DOWN});
        press({KEY_RCONTROL});
        EXPECT_EQ(t().boxcount, 1);
        // Four lines are the main menu's own entries; the message line has been released.
        EXPECT_EQ(t().linepos, 4);
        expectmainmenu(0);
    }
}

TEST_F(Menu, QuitThenNoReturnsToTheMainMenu)
{
    open();
    for (int i = 0; i < 3; i++)
        press({KEY_DOWN});
    press({KEY_RCONTROL});
    // The main menu stays at index 0, with the question and the answers above it.
    ASSERT_EQ(t().boxcount, 3);
    const tb& question = t().boxes[1];
    const tb& answers = t().boxes[2];
    EXPECT_EQ(line(question, 0), "Are you sure?");
    EXPECT_EQ(question.destx, 200);
    EXPECT_EQ(question.desty, 150);
    EXPECT_EQ(line(answers, 0), "  Yes");
    EXPECT_EQ(line(answers, 1), "  No");
    EXPECT_EQ(answers.destx, 290);
    EXPECT_EQ(answers.desty, 185);
    EXPECT_EQ(question.opentype + question.closetype + answers.opentype + answers.closetype, 4 * zoom);
    EXPECT_EQ(t().menuname, "quitconfirm");
    // The cursor moves to the answers box: 290 - 4 = 286 and 185 + 4 = 189.
    EXPECT_EQ(t().menubox, 2);
    EXPECT_EQ(t().cursorx, 286);
    EXPECT_EQ(t().cursory, 189);

    press({KEY_DOWN});
    // Of the two answers, No is the last, so the second press stays on row 1.
    press({KEY_DOWN});
    EXPECT_EQ(t().menupos, 1);
    press({KEY_RCONTROL});
    EXPECT_EQ(t().menuoption, "");  // the main menu made afresh
    EXPECT_EQ(t().boxcount, 1);
    EXPECT_EQ(t().linepos, 4);
    EXPECT_FALSE(killgame);
    expectmainmenu(0);
}

TEST_F(Menu, QuitThenYesEndsTheGame)
{
    open();
    for (int i = 0; i < 3; i++)
        press({KEY_DOWN});
    press({KEY_RCONTROL});
    // The first confirm opened the question with the cursor on Yes; this one takes it. The boxes
    // are left in place.
    press({KEY_RCONTROL});
    EXPECT_EQ(t().menuoption, "  Yes");
    EXPECT_TRUE(killgame);
    EXPECT_EQ(t().boxcount, 3);
}

TEST_F(Menu, YesLetsThePassRunItsOwedTicks)
{
    open();
    for (int i = 0; i < 3; i++)
        press({KEY_DOWN});
    press({KEY_RCONTROL});
    // The key is set without a tick, so mainpass() is the first to see it.
    setkey(KEY_RCONTROL, true);
    // Three ticks are owed. The confirm sets killgame, yet the pass works the counter down to 0
    // and returns true; only the next pass returns false.
    speed_counter = 3;
    EXPECT_TRUE(mainpass(graphics(), *images, t(), sounds(), *map));
    EXPECT_TRUE(killgame);
    EXPECT_EQ(speed_counter, 0);
    EXPECT_FALSE(mainpass(graphics(), *images, t(), sounds(), *map));
}

TEST_F(Menu, MenuFrameShowsBoxesAndCursorWithoutTheMap)
{
    BITMAP* b = graphics().buffer;
    composeframe(graphics(), *images, t(), *map);
    // This point is outside the menu box, so it tells whether the map was drawn.
    int fieldpixel = getpixel(b, 600, 300);
    EXPECT_NE(fieldpixel, makecol(0, 0, 0));
    open();
    // Lets the box finish sliding in; its pixels are only at the expected place once it has
    // stopped.
    for (int i = 0; i < 6; i++)
        tick(std::vector<int>());
    composeframe(graphics(), *images, t(), *map);
    EXPECT_EQ(getpixel(b, 600, 300), makecol(0, 0, 0));
    // One pixel left of and above the box's corner, where its border is drawn.
    EXPECT_EQ(getpixel(b, 49, 99), makecol(196, 196, 196));
    EXPECT_EQ(getpixel(b, 46, 104), cellcolour(cursorsheet, 1));
    press({KEY_DOWN});
    composeframe(graphics(), *images, t(), *map);
    EXPECT_EQ(getpixel(b, 46, 123), cellcolour(cursorsheet, 1));
}

TEST_F(Menu, MenuKeyOrHeldEscapeClosesEveryBox)
{
    const int closers[] = {KEY_ENTER, KEY_ESC};
    for (int k : closers) {
        SCOPED_TRACE(k);
        SetUp();
        // A box that was there before the menu shows that closing removes every box, not just
        // those the menu made.
        t().addline("a script's line");
        t().create(true, 0, 0, 1, 0, 0, slideup, 0, 0);
        open();
        press({KEY_DOWN});
        press({KEY_RCONTROL});  // the not-implemented box on top
        tick({k});
        EXPECT_EQ(gametype, fieldmode);
        EXPECT_EQ(controltype, herocontrol);
        EXPECT_EQ(t().boxcount, 0);
        EXPECT_EQ(t().linepos, 0);
    }
}

TEST_F(Menu, OnlyANewMenuPressCloses)
{
    open();
    // The key is still down from open(), so this is no new press; the empty tick below releases
    // it.
    tick({KEY_ENTER});
    expectmainmenu(0);
    tick(std::vector<int>());
    tick({KEY_ENTER});
    EXPECT_EQ(gametype, fieldmode);
    EXPECT_EQ(t().boxcount, 0);
}

TEST_F(Menu, EscapeHeldWithTheMenuKeyOpensThenCloses)
{
    tick({KEY_ESC});
    EXPECT_EQ(gametype, fieldmode);
    // Opening wins in this tick. In the next one the menu key is merely held, so it is escape that
    // closes.
    tick({KEY_ESC, KEY_ENTER});
    expectmainmenu(0);
    tick({KEY_ESC, KEY_ENTER});
    EXPECT_EQ(gametype, fieldmode);
    EXPECT_EQ(controltype, herocontrol);
    EXPECT_EQ(t().boxcount, 0);
}

TEST_F(Menu, ConfirmAndClosingInOneTick)
{
    open();
    // The confirm is handled before the closing: menuname has already changed when the boxes go.
    press({KEY_RCONTROL, KEY_ESC});
    EXPECT_EQ(t().menuname, "skillmenu");
    EXPECT_EQ(t().boxcount, 0);
    EXPECT_EQ(gametype, fieldmode);
    EXPECT_EQ(controltype, herocontrol);
}

TEST_F(Menu, UnknownMenusAndEntriesDoNothing)
{
    open();
    t().menuname = "othermenu";
    press({KEY_RCONTROL});
    t().menuname = "mainmenu";
    // The confirm reads the entry from the line's text, so replacing that text makes an unknown
    // option. It is stored in menuoption but opens nothing.
    t().lines[0] = "  Other";
    press({KEY_RCONTROL});
    t().menuname = "quitconfirm";
    press({KEY_RCONTROL});
    EXPECT_EQ(t().menuoption, "  Other");
    EXPECT_EQ(t().boxcount, 1);
    EXPECT_FALSE(killgame);
    EXPECT_EQ(gametype, menumode);
}

TEST_F(Menu, WindowScrollsBetweenTheItemLimits)
{
    gametype = menumode;
    for (int i = 0; i < 6; i++)
        t().addline("  item " + std::to_string(i));
    // The box shows four of the six lines. Three steps down plus two scrolls reach the last item,
    // and the sixth press changes nothing; going up is the mirror image.
    t().create(false, 50, 100, 4, 0, 0, instant, 0, 0);
    t().createmenu("list", 6, 1);
    for (int i = 0; i < 6; i++)
        press({KEY_DOWN});
    EXPECT_EQ(t().menupos, 3);
    EXPECT_EQ(t().cursory, 104 + 3 * 19);
    EXPECT_EQ(t().boxes[0].firstline, 2);
    EXPECT_EQ(t().boxes[0].lastline, 5);
    for (int i = 0; i < 6; i++)
        press({KEY_UP});
    EXPECT_EQ(t().menupos, 0);
    EXPECT_EQ(t().cursory, 104);
    EXPECT_EQ(t().boxes[0].firstline, 0);
    EXPECT_EQ(t().boxes[0].lastline, 3);
}

TEST_F(Menu, MenuBoxOutsideTheSlotsIsIgnored)
{
    open();
    // The values just outside 0 to 99 and one far beyond; confirm and arrows must leave the boxes
    // alone.
    const int bad[] = {-1, 100, 1 << 30};
    for (int b : bad) {
        t().menubox = b;
        press({KEY_RCONTROL});
        press({KEY_UP});
        press({KEY_DOWN});
    }
    EXPECT_EQ(t().boxcount, 1);
    press({KEY_ESC});
    EXPECT_EQ(gametype, fieldmode);
}

} // namespace
