/*
 * Checks how text lines and boxes share a ring of 500 lines and a stack of 100 boxes. A test
 * appends lines, then calls create, which takes the newest ones before linepos, and for a menu
 * calls createmenu on the box just made. Destroying a box sets linepos back to its first line, so
 * later lines reuse those slots. The fixture builds a new textboxclass for each test and resets
 * the globals around it, because create and createmenu also write longestline and controltype.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "display/textboxclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class Textbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        t.reset(new textboxclass);
    }
    void TearDown() override { resetgame(); }

    // Appends n lines of the given length.
    void lines(int n, int length)
    {
        for (int i = 0; i < n; i++)
            t->addline(std::string(length, 'a' + i % 26));
    }
    // The slot below boxcount, without going negative: 1 gives 0, and 0 gives 99, the right box
    // after the count has wrapped.
    tb& top() { return t->boxes[(t->boxcount + 99) % 100]; }

    std::unique_ptr<textboxclass> t;
};

TEST_F(Textbox, ConstructorStartValues)
{
    EXPECT_EQ(t->boxcount, 0);
    EXPECT_EQ(t->linepos, 0);
    EXPECT_EQ(t->spare, 200);
    EXPECT_EQ(t->menuname, "");
    EXPECT_EQ(t->menuoption, "");
    for (int i = 0; i < 500; i++)
        ASSERT_EQ(t->lines[i], "");
    const tb& b = t->boxes[42];
    EXPECT_EQ(b.x + b.y + b.w + b.h, 0.0);
    EXPECT_EQ(b.firstline, 0);
    EXPECT_EQ(b.lastline, 0);
    EXPECT_EQ(b.firststyle, 0);
    EXPECT_EQ(b.linestyle, 0);
    EXPECT_TRUE(b.active);
}

TEST_F(Textbox, SlotTakesAnyPositionIntoTheRing)
{
    // C++'s % keeps the sign of a negative position, so slot must lift the remainder: -501 % 500
    // is -1 and becomes 499, INT_MIN gives -148 and becomes 352. Exact negative multiples such as
    // -500 must give 0, not 500.
    const int cases[][2] = {{0, 0}, {499, 499}, {500, 0}, {501, 1}, {-1, 499}, {-500, 0}, {-501, 499},
                            {INT_MAX, INT_MAX % 500}, {INT_MIN, 500 + INT_MIN % 500}};
    for (const auto& c : cases)
        EXPECT_EQ(textboxclass::slot(c[0]), c[1]) << c[0];
}

TEST_F(Textbox, AddlineWrapsFromTheLastSlotToTheFirst)
{
    // Fills slots 0 to 498, so the next line takes the last slot and wraps linepos.
    lines(499, 1);
    EXPECT_EQ(t->linepos, 499);
    t->addline("last");
    EXPECT_EQ(t->linepos, 0);
    EXPECT_EQ(t->lines[499], "last");
    t->addline("again");
    EXPECT_EQ(t->lines[0], "again");
    EXPECT_EQ(t->linepos, 1);
}

// A ring line keeps its first 1000 characters; shorter lines stay whole, and a
// box over a cut line measures the kept part.
TEST_F(Textbox, AddlineKeepsTheFirstThousandCharacters)
{
    t->addline(std::string(999, 'a'));
    t->addline(std::string(1000, 'b'));
    t->addline(std::string(1001, 'c') + "tail");
    t->addline(std::string(1 << 20, 'd'));
    t->addline("");
    EXPECT_EQ(t->lines[0], std::string(999, 'a'));
    EXPECT_EQ(t->lines[1], std::string(1000, 'b'));
    EXPECT_EQ(t->lines[2], std::string(1000, 'c'));
    EXPECT_EQ(t->lines[3], std::string(1000, 'd'));
    EXPECT_EQ(t->lines[4], "");
    EXPECT_EQ(t->linepos, 5);
    t->create(false, 0, 0, 5, 0, 0, instant, 0, 0);
    EXPECT_EQ(longestline, 1000);
    // A box is 9 pixels wide per character of its longest line plus 10, here 9010.
    EXPECT_EQ(t->boxes[0].destw, 1000 * 9 + 10);

    // The ring never holds more than its 500 kept lines, however long the lines given.
    for (int i = 0; i < 600; i++)
        t->addline(std::string(100000, 'e'));
    // Capacity is summed, not size, so a cut line that still held its 100000-character buffer
    // would fail. The 600 appends pass every slot, and the limit leaves 24 bytes a line above the
    // 1000 kept.
    size_t held = 0;
    for (const std::string& line : t->lines)
        held += line.capacity();
    EXPECT_LE(held, 500u * 1024);
}

struct CreateCase {
    const char* name;
    int count, length;  // lines appended from linepos 0
    bool fixed;
    int x, y, numlines, opentype;
    // The rectangle the box ends in; a fixed box has the same one whatever x, y and text it is
    // given.
    int destx, desty, destw, desth;
    // Where the opening starts and how far it moves each step; an xspeed of -1 means that neither
    // speed is checked.
    double startx, starty, startw, starth, xspeed, yspeed;
    int animstate, longest;
};

TEST_F(Textbox, CreateSetsRectangleStartAndSpeeds)
{
    // Height is 19 a line plus 8. For "slideright" the box is 8 * 9 + 10 = 82 wide and 4 * 19 + 8
    // = 84 high; it starts at -83, just off the left edge, and covers the 133 pixels to 50 at 133
    // / 5 = 26, the fraction dropped. "zoom" grows from 6 by 6: (262 - 6) / 3 = 85 and (27 - 6) /
    // 3 = 7.
    const CreateCase cases[] = {
        {"fixed slideup", 3, 5, true, 7, 9, 3, slideup, 90, 370, 535, 80, 90, 480, 535, 80, 0, 22, 3, 5},
        {"slideright", 4, 8, false, 50, 100, 4, slideright, 50, 100, 82, 84, -83, 100, 82, 84, 26, 0, 3, 8},
        {"zoom", 1, 28, false, 230, 160, 1, zoom, 230, 160, 262, 27, 230, 160, 6, 6, 85, 7, 1, 28},
        {"fixed zoom", 2, 3, true, 0, 0, 2, zoom, 90, 370, 535, 80, 90, 370, 6, 6, 176, 24, 1, 3},
        {"fixed slidedown", 1, 3, true, 0, 0, 1, slidedown, 90, 370, 535, 80, 90, -81, 535, 80, 0, 74, 3, 3},
        {"fixed slideleft", 1, 3, true, 0, 0, 1, slideleft, 90, 370, 535, 80, 641, 370, 535, 80, 110, 0, 3, 3},
        {"instant", 2, 4, false, 10, 20, 2, instant, 10, 20, 46, 46, 10, 20, 46, 46, -1, -1, 0, 4},
        {"no lines", 0, 0, false, 5, 6, 0, instant, 5, 6, 10, 8, 5, 6, 10, 8, -1, -1, 0, 0},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.reset(new textboxclass);
        // A stale value above every case's longest line, so create must start its measuring from
        // zero.
        longestline = 99;
        lines(c.count, c.length);
        t->create(c.fixed, c.x, c.y, c.numlines, 5, 0, c.opentype, 5, 0);
        const tb& b = t->boxes[0];
        EXPECT_EQ(t->boxcount, 1);
        EXPECT_EQ(b.firstline, c.count - c.numlines);
        // With no lines this is -1, one below firstline, which makes the range empty.
        EXPECT_EQ(b.lastline, c.count - 1);
        EXPECT_EQ(b.numlines, c.numlines);
        EXPECT_EQ(b.firststyle, 5);
        EXPECT_EQ(b.closetype, 5);
        EXPECT_TRUE(b.active);
        EXPECT_EQ(longestline, c.longest);
        EXPECT_EQ(b.destx, c.destx);
        EXPECT_EQ(b.desty, c.desty);
        EXPECT_EQ(b.destw, c.destw);
        EXPECT_EQ(b.desth, c.desth);
        EXPECT_EQ(b.x, c.startx);
        EXPECT_EQ(b.y, c.starty);
        EXPECT_EQ(b.w, c.startw);
        EXPECT_EQ(b.h, c.starth);
        EXPECT_EQ(b.animstate, c.animstate);
        if (c.xspeed >= 0) {
            EXPECT_EQ(b.xspeed, c.xspeed);
            EXPECT_EQ(b.yspeed, c.yspeed);
        }
    }
}

TEST_F(Textbox, BoxOverTheRingEndReadsSlots498To0)
{
    lines(498, 1);
    t->addline("bb");             // slot 498
    t->addline("ccc");            // slot 499
    t->addline("overwritten");    // slot 0, then replaced
    // Written straight into the slot, so linepos stays at 1 and create must measure what the ring
    // holds now.
    t->lines[0] = "dddd";
    EXPECT_EQ(t->linepos, 1);
    t->create(false, 0, 0, 3, 0, 0, instant, 0, 0);
    // Three lines back from linepos 1 is -2, stored as slot 498. lastline counts on from there to
    // 500 without wrapping, so readers must pass positions through slot.
    EXPECT_EQ(t->boxes[0].firstline, 498);
    EXPECT_EQ(t->boxes[0].lastline, 500);
    EXPECT_EQ(longestline, 4);
    EXPECT_EQ(t->boxes[0].destw, 4 * 9 + 10);
    t->destroy(-1);
    EXPECT_EQ(t->linepos, 498);
}

TEST_F(Textbox, DestroyTakesTheTopBoxAndRewindsTheRing)
{
    for (int i = 0; i < 3; i++) {
        lines(2, 3);
        t->create(false, 0, 0, 2, 0, 0, slideup, 0, 0);
    }
    // Moves linepos from 6 to 11; destroy goes back to the third box's first line, 4, not merely
    // by the two lines it shows.
    lines(5, 1);  // appended after the third box: dropped with it
    t->destroy(-1);
    EXPECT_EQ(t->boxcount, 2);
    EXPECT_EQ(t->linepos, 4);
    lines(1, 7);
    t->create(false, 0, 0, 1, 0, 0, instant, 0, 0);
    EXPECT_EQ(t->boxcount, 3);
    EXPECT_EQ(t->boxes[2].firstline, 4);
    EXPECT_EQ(t->boxes[2].destw, 7 * 9 + 10);
}

TEST_F(Textbox, DestroyOnAnEmptyStackChangesNothing)
{
    lines(7, 1);
    t->destroy(-1);
    t->killall();
    EXPECT_EQ(t->boxcount, 0);
    EXPECT_EQ(t->linepos, 7);
}

TEST_F(Textbox, KillallEmptiesTheStackBackToTheBottomBoxLines)
{
    // These lines belong to no box, so killall must stop at 3, where the bottom box begins, rather
    // than at 0.
    lines(3, 1);
    for (int i = 0; i < 4; i++) {
        lines(2, 1);
        t->create(false, 0, 0, 2, 0, 0, zoom, 0, 0);
    }
    controltype = menucontrol;
    t->menuname = "mainmenu";
    t->killall();
    EXPECT_EQ(t->boxcount, 0);
    EXPECT_EQ(t->linepos, 3);
    // killall removes boxes only; the control type and the menu's name are left to the caller.
    EXPECT_EQ(controltype, menucontrol);
    EXPECT_EQ(t->menuname, "mainmenu");
}

TEST_F(Textbox, OneHundredCreatesEmptyTheStack)
{
    for (int i = 0; i < 100; i++) {
        t->addline("x");
        t->create(false, 0, 0, 1, 0, 0, instant, 0, 0);
    }
    // The hundredth create wraps the count to 0, so the stack reads as empty although box 99 keeps
    // its fields. The next box takes slot 0 while its lines carry on from ring position 100.
    EXPECT_EQ(t->boxcount, 0);
    EXPECT_EQ(t->boxes[99].firstline, 99);
    t->addline("y");
    t->create(false, 0, 0, 1, 0, 0, instant, 0, 0);
    EXPECT_EQ(t->boxcount, 1);
    EXPECT_EQ(t->boxes[0].firstline, 100);
}

TEST_F(Textbox, CreatemenuOnAFourLineBox)
{
    lines(4, 8);
    t->create(false, 50, 100, 4, 0, 0, slideright, slideup, 0);
    // An old choice, to show that createmenu clears it.
    t->menuoption = "old";
    t->createmenu("mainmenu", 4, 1);
    EXPECT_EQ(controltype, menucontrol);
    EXPECT_EQ(t->menubox, 0);
    EXPECT_EQ(t->menuname, "mainmenu");
    EXPECT_EQ(t->menuoption, "");
    EXPECT_EQ(t->menupos, 0);
    EXPECT_EQ(t->menuvisible, 4);
    EXPECT_EQ(t->menusize, 4);
    EXPECT_EQ(t->boxes[0].firstline, 0);
    EXPECT_EQ(t->boxes[0].lastline, 3);
    EXPECT_EQ(t->menutop, 0);
    EXPECT_EQ(t->menubottom, 3);
    EXPECT_EQ(t->cursortype, 1);
    // Cursor kind 1 stands 4 pixels left of the box's final x, 50 - 4, and leaves destw alone.
    EXPECT_EQ(t->cursorx, 46);
    EXPECT_EQ(t->cursory, 104);
    EXPECT_EQ(t->boxes[0].destw, 82);
}

TEST_F(Textbox, CursorKindZeroStandsRightAndWidensTheFinalWidthOnly)
{
    lines(1, 28);
    t->create(false, 230, 160, 1, 0, 0, zoom, zoom, 0);
    t->createmenu("m", 1, 0);
    // Placed from the final rectangle, since the box is still 6 wide when the menu is made. Kind 0
    // then adds 5 to destw, 262 to 267.
    EXPECT_EQ(t->cursorx, 230 + 262 - 4);
    EXPECT_EQ(t->cursory, 164);
    EXPECT_EQ(t->boxes[0].destw, 267);
    EXPECT_EQ(t->boxes[0].w, 6);
}

TEST_F(Textbox, MoreItemsThanRowsMoveTheWindowBackOverTheRingStart)
{
    lines(5, 2);
    t->create(false, 0, 0, 4, 0, 0, instant, 0, 0);
    ASSERT_EQ(t->boxes[0].firstline, 1);
    t->createmenu("m", 6, 1);
    // The six items end at the newest line, position 4, so they begin at 4 - 5 = -1; the four
    // visible rows are -1 to 2. Unlike after create, firstline can be negative here.
    EXPECT_EQ(t->boxes[0].firstline, -1);
    EXPECT_EQ(t->boxes[0].lastline, 2);
    EXPECT_EQ(t->menutop, -1);
    EXPECT_EQ(t->menubottom, 4);
    // the window now starts at slot 499, which destroy rewinds to
    t->destroy(-1);
    EXPECT_EQ(t->linepos, 499);
}

TEST_F(Textbox, BoxesOnAMenuLeaveAndTheMenuBoxIsOnTopAgain)
{
    lines(4, 8);
    t->create(false, 50, 100, 4, 0, 0, slideright, slideup, 0);
    t->createmenu("mainmenu", 4, 1);
    lines(1, 5);
    t->create(false, 0, 0, 1, 0, 0, zoom, zoom, 0);
    lines(2, 5);
    t->create(false, 0, 0, 2, 0, 0, zoom, zoom, 0);
    t->destroy(-1);
    t->destroy(-1);
    EXPECT_EQ(t->boxcount, 1);
    EXPECT_EQ(t->linepos, 4);
    // menubox is an index into the stack, so it names the menu's box again once those above it are
    // gone.
    EXPECT_EQ((t->boxcount + 99) % 100, t->menubox);
}

TEST_F(Textbox, ScriptSizedCountsStayInsideTheArrays)
{
    // a huge count scans each ring slot once and leaves positions that still map into the ring
    lines(3, 4);
    t->create(false, 0, 0, 2000000000, 0, 0, zoom, 0, 0);
    EXPECT_EQ(longestline, 4);
    // 3 - 2000000000 maps to slot 3, and the 500 slots from there end at position 502.
    EXPECT_EQ(top().lastline, 502);
    // 19 pixels a line would pass the int range, so the height stops at INT_MAX.
    EXPECT_EQ(top().desth, INT_MAX);
    t->destroy(-1);
    EXPECT_GE(t->linepos, 0);
    EXPECT_LT(t->linepos, 500);

    // a negative count shows nothing
    t->create(false, 0, 0, -5, 0, 0, instant, 0, 0);
    EXPECT_EQ(longestline, 0);
    EXPECT_LT(top().lastline, top().firstline);
    // INT_MIN has no positive counterpart in an int, so this count must not be negated or
    // subtracted as one.
    t->create(false, 0, 0, INT_MIN, 0, 0, slideright, 0, 0);
    t->destroy(-1);
    t->destroy(-1);
    EXPECT_EQ(t->boxcount, 0);
    EXPECT_GE(t->linepos, 0);
    EXPECT_LT(t->linepos, 500);

    // extreme positions give whole speeds without overflow
    const int kinds[] = {zoom, slideup, slidedown, slideleft, slideright};
    for (int kind : kinds) {
        // The distance between such a position and the screen does not fit in an int. Nothing is
        // compared here: the calls only have to run, so an overflow shows in a build that checks
        // for it.
        t->create(false, INT_MIN, INT_MAX, 1, 0, 0, kind, 0, 0);
        t->create(false, INT_MAX, INT_MIN, 1, 0, 0, kind, 0, 0);
        t->createmenu("m", INT_MIN, 0);
    }
}

} // namespace
