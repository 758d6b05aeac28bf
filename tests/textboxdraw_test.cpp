#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/textboxclass.h"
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

struct AnimationCase {
    const char* name;
    bool fixed;
    int x, y, count, length, opentype;
    std::vector<Rect> steps;  // the rectangle after each step; at rest after the last
};

TEST_F(TextboxAnimation, OpeningStepsArriveExactlyOnTheFinalRectangle)
{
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
            EXPECT_NE(b.animstate, 0);
            ProcessTextboxes(*t);
            EXPECT_EQ(b.x, c.steps[s].x);
            EXPECT_EQ(b.y, c.steps[s].y);
            EXPECT_EQ(b.w, c.steps[s].w);
            EXPECT_EQ(b.h, c.steps[s].h);
        }
        EXPECT_EQ(b.animstate, 0);
        ProcessTextboxes(*t);
        EXPECT_EQ(b.x, c.steps.back().x);
        EXPECT_EQ(b.y, c.steps.back().y);
    }
}

TEST_F(TextboxAnimation, ZeroSpeedNeverRests)
{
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
    t->destroy(-1);  // slot 2 leaves the stack with its opening unfinished
    ProcessTextboxes(*t);
    EXPECT_EQ(t->boxes[0].x, 50);
    EXPECT_EQ(t->boxes[0].animstate, 0);
    EXPECT_EQ(t->boxes[1].y, 458);
    EXPECT_EQ(t->boxes[2].y, 480);
}

} // namespace
