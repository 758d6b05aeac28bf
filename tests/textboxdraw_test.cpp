/*
 * Checks how text boxes move and how they look. ProcessTextboxes takes opening boxes one step
 * towards their final rectangle, and dtextbox and drawcur then paint boxes, lines, cursor and
 * scroll marks on the back buffer, where the tests read pixels. The drawing fixture extends the
 * animation fixture with helpers that copy the buffer and print the expected lines by hand. Pixels
 * stay in the buffer until clear() is called, so a test must clear it between two pictures it
 * wants to compare.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "display/graphicsclass.h"
#include "display/textboxclass.h"
#include "graphicsfixture.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class TextboxAnimation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        t.reset(new textboxclass);
    }
    void TearDown() override { resetgame(); }

    void push(bool fixed, int x, int y, int count, int length, int opentype)
    {
        for (int i = 0; i < count; i++)
            t->addline(std::string(length, 'x'));
        t->create(fixed, x, y, count, 0, 0, opentype, 0, 0);
    }

    std::unique_ptr<textboxclass> t;
};

struct Rect {
    double x, y, w, h;
};

// One opening move, listed step by step. The last step is cut short when a full one would pass the
// goal.
struct AnimationCase {
    const char* name;
    bool fixed;
    int x, y, count, length, opentype;
    std::vector<Rect> steps;  // the rectangle after each step; at rest after the last
};

TEST_F(TextboxAnimation, OpeningStepsArriveExactlyOnTheFinalRectangle)
{
    // slideright starts at x -83 and adds 26 a step: -57, -31, -5, 21, 47; the next would be 73,
    // so it lands on 50. Zoom widens 6, 91, 176, 261 and then stops at 262, while its height
    // reaches 27 one step earlier and waits there. The fixed slideup needs no short step, as 480 -
    // 5 * 22 is exactly 370.
    const AnimationCase cases[] = {
        {"fixed slideup", true, 0, 0, 4, 5, slideup,
         {{90, 458, 535, 80}, {90, 436, 535, 80}, {90, 414, 535, 80}, {90, 392, 535, 80}, {90, 370, 535, 80}}},
        {"slideright", false, 50, 100, 4, 8, slideright,
         {{-57, 100, 82, 84}, {-31, 100, 82, 84}, {-5, 100, 82, 84}, {21, 100, 82, 84}, {47, 100, 82, 84},
          {50, 100, 82, 84}}},
        {"zoom", false, 230, 160, 1, 28, zoom,
         {{230, 160, 91, 13}, {230, 160, 176, 20}, {230, 160, 261, 27}, {230, 160, 262, 27}}},
        {"fixed zoom", true, 0, 0, 4, 5, zoom,
         {{90, 370, 182, 30}, {90, 370, 358, 54}, {90, 370, 534, 78}, {90, 370, 535, 80}}},
        {"fixed slidedown", true, 0, 0, 1, 5, slidedown,
         {{90, -7, 535, 80}, {90, 67, 535, 80}, {90, 141, 535, 80}, {90, 215, 535, 80}, {90, 289, 535, 80},
          {90, 363, 535, 80}, {90, 370, 535, 80}}},
        {"fixed slideleft", true, 0, 0, 1, 5, slideleft,
         {{531, 370, 535, 80}, {421, 370, 535, 80}, {311, 370, 535, 80}, {201, 370, 535, 80},
          {91, 370, 535, 80}, {90, 370, 535, 80}}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.name);
        t.reset(new textboxclass);
        push(c.fixed, c.x, c.y, c.count, c.length, c.opentype);
        const tb& b = t->boxes[0];
        for (size_t s = 0; s < c.steps.size(); s++) {
            SCOPED_TRACE("step " + std::to_string(s + 1));
            // animstate must still be set before each listed step and be 0 after the last, so
            // arriving too early fails as well as arriving too late.
            EXPECT_NE(b.animstate, 0);
            ProcessTextboxes(*t);
            EXPECT_EQ(b.x, c.steps[s].x);
            EXPECT_EQ(b.y, c.steps[s].y);
            EXPECT_EQ(b.w, c.steps[s].w);
            EXPECT_EQ(b.h, c.steps[s].h);
        }
        EXPECT_EQ(b.animstate, 0);
        // One more step after the rest must leave the box where it is.
        ProcessTextboxes(*t);
        EXPECT_EQ(b.x, c.steps.back().x);
        EXPECT_EQ(b.y, c.steps.back().y);
    }
}

TEST_F(TextboxAnimation, ZeroSpeedNeverRests)
{
    // The height speed is (8 - 6) / 3 = 0, so the height stays at 6 while the width arrives at 10
    // after four steps. A box rests only when both sides have arrived, so animstate stays 1.
    push(false, 10, 10, 0, 0, zoom);  // final 10 by 8, speeds 1 and 0
    for (int i = 0; i < 10; i++)
        ProcessTextboxes(*t);
    EXPECT_EQ(t->boxes[0].w, 10);
    EXPECT_EQ(t->boxes[0].h, 6);
    EXPECT_EQ(t->boxes[0].animstate, 1);
}

TEST_F(TextboxAnimation, OnlyOpeningBoxesOnTheStackMove)
{
    push(false, 50, 100, 1, 3, instant);
    push(true, 0, 0, 1, 3, slideup);
    push(true, 0, 0, 1, 3, slideup);
    // destroy leaves the data of slot 2 in the array, animstate included, so only boxcount tells
    // ProcessTextboxes to pass it by. Slot 1 moves from 480 to 458.
    t->destroy(-1);  // slot 2 leaves the stack with its opening unfinished
    ProcessTextboxes(*t);
    EXPECT_EQ(t->boxes[0].x, 50);
    EXPECT_EQ(t->boxes[0].animstate, 0);
    EXPECT_EQ(t->boxes[1].y, 458);
    EXPECT_EQ(t->boxes[2].y, 480);
}

// Boxes, lines and the cursor drawn on the back buffer with the tiny test sheets.
class TextboxDrawing : public TextboxAnimation
{
protected:
    graphicsclass& g = testgraphics();

    void SetUp() override
    {
        TextboxAnimation::SetUp();
        clear();
    }

    // Not black, so the black inside of a box can be told from a pixel that was not drawn.
    static int background() { return makecol(40, 40, 40); }
    void clear() { clear_to_color(g.buffer, background()); }
    int at(int x, int y) { return getpixel(g.buffer, x, y); }

    // True when the drawing mode is solid again: a pixel put lands with its exact colour.
    bool solid()
    {
        // In a blending mode the pixel would mix with what lies under it. The corner gets its old
        // colour back, so a later snapshot is not changed.
        int saved = at(639, 0), colour = makecol(200, 100, 48);
        putpixel(g.buffer, 639, 0, colour);
        bool exact = at(639, 0) == colour;
        putpixel(g.buffer, 639, 0, saved);
        return exact;
    }
    std::vector<int> snapshot()
    {
        std::vector<int> pixels;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                pixels.push_back(at(x, y));
        return pixels;
    }
    bool untouched() { return snapshot() == std::vector<int>(640 * 480, background()); }
    int count(int colour)
    {
        int n = 0;
        for (int p : snapshot())
            n += p == colour;
        return n;
    }
    // The box's lines printed by hand where they belong, over an optional background.
    std::vector<int> expectedlines(const tb& b)
    {
        // This draws on the same buffer as the code under test, so the caller must first store its
        // snapshot and then clear. l runs unwrapped to give the row, 19 pixels a line, and slot()
        // turns it into the ring index for the text.
        for (int l = b.firstline; l <= b.lastline; l++)
            g.print((int)b.x + 5, (int)b.y + 19 * (l - b.firstline), t->lines[textboxclass::slot(l)],
                    l == b.firstline ? b.firststyle : b.linestyle);
        return snapshot();
    }
    // A box over these lines, created and brought to rest.
    tb& atrest(bool fixed, int x, int y, const std::vector<std::string>& text, int boxtype, int firststyle = 5)
    {
        for (const std::string& l : text)
            t->addline(l);
        t->create(fixed, x, y, (int)text.size(), firststyle, 0, instant, 0, boxtype);
        // Needs fewer than 100 boxes on the stack, since boxcount wraps to 0 at the hundredth.
        return t->boxes[t->boxcount - 1];
    }
};

TEST_F(TextboxDrawing, FramedBoxWithItsLinesNineteenPixelsApart)
{
    // Fills the ring up to slot 498, so the three lines of the box lie in slots 498, 499 and 0.
    for (int i = 0; i < 498; i++)
        t->addline("");
    const tb& b = atrest(false, 100, 60, {"First line", "Second", "Wrapped round"}, 0);
    ASSERT_EQ(b.firstline, 498);
    g.dtextbox(0, *t);
    std::vector<int> drawn = snapshot();

    // The frame lies outside the box: a light ring one pixel out and a black one two pixels out,
    // while (100, 60) is already the inside.
    EXPECT_EQ(at(99, 59), makecol(196, 196, 196));
    EXPECT_EQ(at(98, 58), makecol(0, 0, 0));
    EXPECT_EQ(at(100, 60), makecol(0, 0, 0));
    EXPECT_NE(at(100 + b.destw - 2, 60 + b.desth - 2), background());
    EXPECT_EQ(at(100 + b.destw + 3, 60), background());
    EXPECT_TRUE(solid());
    EXPECT_GT(count(makecol(80, 160, 120)), 0);  // the first line's style
    EXPECT_GT(count(makecol(255, 255, 255)), 0);

    // The expected picture is an empty frame of the same size with the lines printed over it, so a
    // wrong row, style or slot shows as a difference.
    clear();
    g.box(100, 60, b.destw, b.desth);
    EXPECT_EQ(drawn, expectedlines(b));
}

TEST_F(TextboxDrawing, LinesRunOnBelowTheBox)
{
    const tb& b = atrest(true, 0, 0, {"one", "two", "three", "four", "five"}, 1);
    g.dtextbox(0, *t);
    std::vector<int> drawn = snapshot();
    EXPECT_GT(count(makecol(255, 255, 255)), 0);
    bool below = false;  // the fifth line starts at 370 + 76 and reaches past the box's bottom, 450
    for (int y = 451; y < 480; y++)
        for (int x = 90; x < 200; x++)
            below = below || at(x, y) == makecol(255, 255, 255);
    EXPECT_TRUE(below);
    clear();
    EXPECT_EQ(drawn, expectedlines(b));  // kind 1: no background
}

TEST_F(TextboxDrawing, BandIsRaisedByTheSpeakersHeightButTheLinesAreNot)
{
    const double heights[] = {32.0, 7.9};
    for (double height : heights) {
        SCOPED_TRACE(height);
        // Gives the second height a new textboxclass and a clean buffer. It also resets the
        // globals, so textheight is set after it.
        SetUp();
        textheight = height;
        // The fraction is dropped: 7.9 raises the band by 7 pixels, to rows 363 to 443.
        int T = (int)height;
        const tb& b = atrest(true, 0, 0, {"a", "b", "c", "d"}, 2);
        g.dtextbox(0, *t);
        EXPECT_NE(at(90, 370 - T), background());
        EXPECT_NE(at(625, 450 - T), background());
        EXPECT_EQ(at(90, 369 - T), background());
        EXPECT_EQ(at(625, 451 - T), background());
        EXPECT_EQ(at(89, 400), background());
        EXPECT_EQ(at(626, 400), background());
        EXPECT_TRUE(solid());
        // the lines stand on the box's own rows
        std::vector<int> drawn = snapshot();
        // Builds the band by hand with the same blend. It must come before the lines, which lie on
        // top of it, and solid mode must be back before they are printed.
        clear();
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        set_burn_blender(0, 0, 0, 128);
        rectfill(g.buffer, 90, 370 - T, 625, 450 - T, makecol(0, 0, 128));
        solid_mode();
        EXPECT_EQ(drawn, expectedlines(b));
    }
}

TEST_F(TextboxDrawing, ZoomingBoxShowsNoLinesUntilItIsOpen)
{
    t->addline("Feature not yet implemented!");
    t->create(false, 230, 160, 1, 0, 0, zoom, zoom, 0);
    g.dtextbox(0, *t);
    EXPECT_EQ(at(229, 159), makecol(196, 196, 196));
    EXPECT_EQ(at(237, 167), makecol(196, 196, 196));  // the 6 by 6 start
    EXPECT_EQ(at(240, 170), background());
    EXPECT_EQ(count(makecol(255, 255, 255)), 0);
    // Three steps bring the box to 261 by 27, one pixel short of its final width, and the text
    // must still be hidden. The fourth step completes it.
    for (int i = 0; i < 3; i++)
        ProcessTextboxes(*t);
    clear();
    g.dtextbox(0, *t);
    EXPECT_EQ(count(makecol(255, 255, 255)), 0);
    ProcessTextboxes(*t);
    clear();
    g.dtextbox(0, *t);
    EXPECT_GT(count(makecol(255, 255, 255)), 0);
}

TEST_F(TextboxDrawing, NothingForAnInactiveBoxOrASlotOutsideTheStack)
{
    atrest(true, 0, 0, {"hidden"}, 0);
    t->boxes[0].active = false;
    g.dtextbox(0, *t);
    // -1 and 100 lie just past either end of the 100 slots.
    g.dtextbox(-1, *t);
    g.dtextbox(100, *t);
    EXPECT_TRUE(untouched());
}

TEST_F(TextboxDrawing, HugeBoxesDrawOnlyWhatCanShow)
{
    t->addline("line");
    // Two billion rows would take far longer than the limit if each were visited, so the work must
    // depend on the rows in view.
    t->create(false, 0, -2000000000, 2000000000, 0, 0, instant, 0, 0);
    // -1e12 does not fit an int, so it must be bounded before it is converted. With y at 0 the box
    // starts in view and runs on far below the screen.
    t->boxes[0].y = -1e12;
    auto start = std::chrono::steady_clock::now();
    g.dtextbox(0, *t);
    t->boxes[0].y = 0;
    g.dtextbox(0, *t);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(TextboxDrawing, CursorAndScrollMarksAtTheFinalRectangle)
{
    for (int i = 0; i < 6; i++)
        t->addline("  item " + std::to_string(i));
    t->create(false, 50, 100, 4, 0, 0, slideright, 0, 0);  // 82 by 84, still sliding at x -83
    t->createmenu("list", 6, 1);
    t->boxes[0].firstline++;
    t->boxes[0].lastline++;
    drawcur(g, *t);
    EXPECT_EQ(at(46, 104), cellcolour(cursorsheet, 1));
    EXPECT_EQ(at(46 + 14, 104 + 14), cellcolour(cursorsheet, 1));
    // The pixels just left of and just above each mark stay background, which fixes its corner
    // exactly.
    EXPECT_EQ(at(85, 95), cellcolour(cursorsheet, 3));
    EXPECT_EQ(at(84, 95), background());
    EXPECT_EQ(at(85, 94), background());
    EXPECT_EQ(at(85, 175), cellcolour(cursorsheet, 2));
    EXPECT_EQ(at(84, 175), background());
    EXPECT_EQ(at(85, 174), background());

    // at the top of the window only the lower mark shows; as many items as rows shows neither
    clear();
    t->boxes[0].firstline--;
    t->boxes[0].lastline--;
    drawcur(g, *t);
    EXPECT_EQ(at(85, 95), background());
    EXPECT_EQ(at(85, 175), cellcolour(cursorsheet, 2));
    clear();
    // With four items in four rows nothing is hidden. Cursor kind 0 stands at 50 + 82 - 4 = 128.
    t->createmenu("list", 4, 0);
    drawcur(g, *t);
    EXPECT_EQ(at(85, 175), background());
    EXPECT_EQ(at(128, 104), cellcolour(cursorsheet, 0));
}

TEST_F(TextboxDrawing, NoCursorWithoutAMenu)
{
    atrest(false, 50, 100, {"a", "b"}, 0);
    t->createmenu("m", 4, 1);  // marks would show
    // The menu stays set up, so controltype alone decides whether anything is drawn.
    controltype = herocontrol;
    drawcur(g, *t);
    EXPECT_TRUE(untouched());
    controltype = menucontrol;
    // A menubox beyond the 100 slots must not stop the cursor from showing.
    t->menubox = 1000;
    drawcur(g, *t);
    EXPECT_EQ(at(46, 104), cellcolour(cursorsheet, 1));
}

} // namespace
