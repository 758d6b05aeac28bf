/*
 * Checks the sliding status display: where it moves on each tick, how long its health and skill
 * bars are, and when drawing it ends the game. The slide is a position held in a global that one
 * function advances, while the drawing reads that position, the hero's health and the skill
 * points. The bars are measured by counting pixels of their colour in the buffer, so the buffer
 * has to be clear before each drawing.
 */
#include "fieldfixture.h"
#include "shell/gui.h"

namespace {

class Gui : public fieldtest
{
protected:
    void SetUp() override
    {
        fieldtest::SetUp();
        sp = sptotal = 10;
        clear_bitmap(buffer());
    }
    BITMAP* buffer() { return graphics().buffer; }
    static bool isbar(BITMAP* b, int x, int y) { return getpixel(b, x, y) == makecol(92, 130, 84); }
    // The bar's columns on row y: its first x and its width (-1, 0 when there is none).
    std::pair<int, int> barrow(int y)
    {
        // The width counts every bar pixel on the row, gaps included, so comparing first and width
        // checks both place and length.
        int first = -1, width = 0;
        for (int x = 0; x < 640; x++)
            if (isbar(buffer(), x, y)) {
                if (first < 0)
                    first = x;
                width++;
            }
        return {first, width};
    }
};

TEST_F(Gui, SlidesTwentyFivePixelsPerTickToItsRest)
{
    // Showing starts from -210 and reaches 15 after nine steps of 25; hiding starts from 5 and
    // reaches -220 after nine. The repeated last values prove that the slide stops there.
    struct Case {
        void (*start)();
        std::vector<int> positions;
    } cases[] = {
        {showgui, {-185, -160, -135, -110, -85, -60, -35, -10, 15, 15, 15}},
        {hidegui, {-20, -45, -70, -95, -120, -145, -170, -195, -220, -220}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.start();
        std::vector<int> seen;
        for (size_t t = 0; t < c.positions.size(); t++) {
            guislide();
            seen.push_back(guipos);
        }
        EXPECT_EQ(seen, c.positions);
    }
}

TEST_F(Gui, ShowAndHideJumpToTheirStartWhereverTheSlideIs)
{
    hidegui();
    guislide();
    guislide();
    showgui();
    EXPECT_EQ(guipos, -210);
    EXPECT_TRUE(guion);
    guislide();
    hidegui();
    EXPECT_EQ(guipos, 5);
    EXPECT_FALSE(guion);
}

TEST_F(Gui, StartsHiddenAndSlidesInMenuModeToo)
{
    for (int t = 0; t < 3; t++)
        tick();
    EXPECT_EQ(guipos, -210);
    gametype = menumode;
    showgui();
    tick();
    EXPECT_EQ(guipos, -185);
}

TEST_F(Gui, HealthBarLengthAndTheDeathTest)
{
    // The widths fit 100 * hp / maxhp rounded down, plus 1: 1 of 15 gives 6 + 1 = 7, and 8 of 10
    // gives 81. With a maximum of 0 there is neither bar nor death.
    struct Case {
        int hp, maxhp;
        int width;   // 0: no bar
        bool dies;
    } cases[] = {{15, 15, 101, false}, {1, 15, 7, false}, {0, 15, 0, true}, {-4, 15, 0, true},
                 {8, 10, 81, false}, {5, 0, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        guipos = 15;
        map->npc[0].hp = c.hp;
        map->npc[0].maxhp = c.maxhp;
        drawgui(graphics(), *map);
        for (int y : {12, 16, 20}) {
            std::pair<int, int> row = barrow(y);
            EXPECT_EQ(row.second, c.width) << "hp " << c.hp << " row " << y;
            if (c.width) {
                EXPECT_EQ(row.first, 121);
            }
        }
        EXPECT_FALSE(isbar(buffer(), 121, 11));
        EXPECT_FALSE(isbar(buffer(), 121, 21));
        EXPECT_EQ(killgame, c.dies) << "hp " << c.hp;
    }
}

TEST_F(Gui, HealthIsThatOfTheFollowedHero)
{
    place(8, 8, "guard");
    map->npc[1].hp = 0;
    hero = 1;   // a maximum of 0: no bar and no death test
    drawgui(graphics(), *map);
    EXPECT_FALSE(killgame);
    EXPECT_EQ(barrow(16).second, 0);
    hero = -1;
    drawgui(graphics(), *map);
    EXPECT_FALSE(killgame);
}

TEST_F(Gui, SkillBarIsFullAndFollowsThePosition)
{
    // The bars begin 106 pixels right of the position, so -10 puts them at 96 and the resting
    // place 15 at 121.
    guipos = -10;
    drawgui(graphics(), *map);
    for (int y : {29, 33, 37}) {
        EXPECT_EQ(barrow(y), std::make_pair(96, 101)) << "row " << y;
    }
    EXPECT_EQ(barrow(28).second, 0);
    EXPECT_EQ(barrow(38).second, 0);
    EXPECT_EQ(barrow(16), std::make_pair(96, 101));

    SetUp();
    sptotal = 0;
    guipos = 15;
    drawgui(graphics(), *map);
    EXPECT_EQ(barrow(33).second, 0);
}

TEST_F(Gui, DrawnInEveryFrameOfBothModesOverTheBoxes)
{
    for (int mode : {fieldmode, menumode}) {
        SetUp();
        gametype = mode;
        textboxes->addline("A line that runs under the status display");
        textboxes->create(false, 0, 0, 1, 0, 0, instant, instant, 0);
        ProcessTextboxes(*textboxes);
        // At -220 the display is off the screen, so the pixel read next can only come from what
        // lies beneath it. That makes sure the later bar really covers something.
        guipos = -220;
        composeframe(graphics(), *images, *textboxes, *map);
        ASSERT_NE(getpixel(buffer(), 150, 16), 0) << "the box lies where the bar goes";
        guipos = 15;
        composeframe(graphics(), *images, *textboxes, *map);
        int bar = 0;
        for (int x = 120; x <= 222; x++)
            bar += isbar(buffer(), x, 16);
        EXPECT_EQ(bar, 101) << "mode " << mode;
        EXPECT_TRUE(isbar(buffer(), 121, 16) && isbar(buffer(), 221, 16));
        map->npc[0].hp = 0;
        composeframe(graphics(), *images, *textboxes, *map);
        EXPECT_TRUE(killgame) << "mode " << mode;
    }
}

}  // namespace
