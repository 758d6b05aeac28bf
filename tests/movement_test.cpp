/*
 * Checks how objects move, start, carry effects and animate. A position on each axis is a tile and
 * an offset from -31 to 0, meaning tile * 32 + offset pixels. move() works out a target in the new
 * fields and takes it over as the position only when asked to commit. The animation tests depend
 * on calculatecornercoor() coming before npcanimation() in each tick, because it clears the flag
 * that limits an object to one step.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "map/mapclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

struct movecase
{
    // The start position and the arguments for move().
    int x, xoffset, y, yoffset, dir, pixels;
    // The expected target and facing.
    int newx, newxoffset, newy, newyoffset, facing;
};

TEST(Movement, MoveTargets)
{
    // Down 8 from y 5 is 160 + 8 = 168 pixels, written as tile 6 with offset -24, because an
    // offset is never positive. Right by -40 from x 4 is 128 - 40 = 88, or tile 3 with offset -8.
    const movecase cases[] = {
        {0, 0, 5, 0, down, 8, 0, 0, 6, -24, down},
        {0, 0, 5, 0, up, 8, 0, 0, 5, -8, up},
        {0, 0, 5, 0, up, 32, 0, 0, 4, 0, up},
        {0, 0, 5, -31, up, 1, 0, 0, 4, 0, up},
        {0, 0, 5, -24, down, 24, 0, 0, 5, 0, down},
        {0, 0, 5, -24, down, 25, 0, 0, 6, -31, down},
        {4, 0, 0, 0, right, 8, 5, -24, 0, 0, right},
        {4, -8, 0, 0, left, 24, 3, 0, 0, 0, left},
        {4, -8, 0, 0, left, 25, 3, -1, 0, 0, left},
        {4, 0, 0, 0, right, 100, 8, -28, 0, 0, right},
        {4, 0, 5, 0, 7, 8, 4, 0, 5, 0, up},       // no such direction: nothing changes
        {4, 0, 5, 0, -1, 8, 4, 0, 5, 0, up},
        {4, 0, 5, 0, left, 0, 4, 0, 5, 0, left},  // no distance, but the facing
        {4, 0, 5, 0, down, -8, 4, 0, 5, -8, down}, // negative distance goes the other way
        {4, 0, 5, 0, right, -40, 3, -8, 5, 0, right},
        {4, 5, 5, -40, 7, 0, 5, -27, 4, -8, up},   // a position out of form is brought into it
    };
    for (const movecase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << "/" << c.xoffset << "," << c.y << "/" << c.yoffset
                                        << " dir " << c.dir << " by " << c.pixels);
        fieldobject o;
        o.x = c.x;
        o.xoffset = c.xoffset;
        o.y = c.y;
        o.yoffset = c.yoffset;
        // A known facing at the start shows that an invalid direction leaves it alone.
        o.dir = up;
        o.move(c.dir, c.pixels, false);
        EXPECT_EQ(o.newx, c.newx);
        EXPECT_EQ(o.newxoffset, c.newxoffset);
        EXPECT_EQ(o.newy, c.newy);
        EXPECT_EQ(o.newyoffset, c.newyoffset);
        EXPECT_EQ(o.dir, c.facing);
        EXPECT_EQ(o.x, c.x); // without commit the position stays
        EXPECT_EQ(o.yoffset, c.yoffset);
    }
}

TEST(Movement, CommitTakesTheTarget)
{
    fieldobject o;
    o.x = 3;
    o.y = 3;
    // 3 * 32 - 40 = 56 pixels, which is tile 2 with offset -8.
    o.move(left, 40, true);
    EXPECT_EQ(o.x, 2);
    EXPECT_EQ(o.xoffset, -8);
    EXPECT_EQ(o.newx, 2);
    EXPECT_EQ(o.y, 3);
}

// A script's huge distance carries in one step and stops far outside any map,
// where tile * 32 still fits an int.
TEST(Movement, HugeDistancesStopFarOutsideAnyMap)
{
    fieldobject o;
    o.y = 5;
    o.yoffset = -31;
    // Up by a negative distance means down, so the target is at the positive limit. INT_MIN has no
    // positive counterpart in an int, so negating it there would overflow.
    o.move(up, INT_MIN, false);
    EXPECT_EQ(o.newy, farthesttile);
    EXPECT_GE(o.newyoffset, -31);
    EXPECT_LE(o.newyoffset, 0);
    // Without commit x stays 0, so each of these moves starts from the same place.
    o.move(right, INT_MAX, false);
    EXPECT_EQ(o.newx, farthesttile);
    o.move(left, INT_MAX, false);
    EXPECT_EQ(o.newx, -farthesttile);
    // An ordinary long distance is not clamped: 32008 pixels are tile 1001 with offset -24.
    o.move(right, 32 * 1000 + 8, false);
    EXPECT_EQ((long long)o.newx * 32 + o.newxoffset, 32 * 1000 + 8);
}

TEST(Movement, InitSetsItsFieldsAndLeavesTheRest)
{
    fieldobject o;
    // Everything gets a non-zero value first, so that a reset by init() can be told from a
    // default.
    o.xoffset = o.yoffset = -4;
    o.dir = o.frame = o.animcounter = o.contact = o.walkcounter = o.effectcount = o.hurttimer = 3;
    o.height = o.tempheight = 2.0;
    o.spareflag = o.jumping = o.animated = true;
    o.solidtype = pushable;
    o.thickness = 3.625;
    o.hp = o.maxhp = 15;
    o.newx = o.contactobject = o.jumppower = 7;
    o.init(9, 0, 12, wander, bump, "Orvent");
    EXPECT_EQ(o.x, 9);
    EXPECT_EQ(o.y, 0);
    EXPECT_EQ(o.sprite, 12);
    EXPECT_EQ(o.walktype, wander);
    EXPECT_EQ(o.triggertype, bump);
    EXPECT_EQ(o.name, "Orvent");
    for (int v : {o.xoffset, o.yoffset, o.dir, o.frame, o.animcounter, o.contact, o.walkcounter, o.effectcount,
                  o.hurttimer})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(o.height, 0.0);
    EXPECT_EQ(o.tempheight, 0.0);
    EXPECT_FALSE(o.spareflag);
    EXPECT_FALSE(o.jumping);
    // untouched
    EXPECT_TRUE(o.animated);
    EXPECT_EQ(o.solidtype, pushable);
    EXPECT_EQ(o.thickness, 3.625);
    EXPECT_EQ(o.hp, 15);
    EXPECT_EQ(o.maxhp, 15);
    EXPECT_EQ(o.newx, 7);
    EXPECT_EQ(o.contactobject, 7);
    EXPECT_EQ(o.jumppower, 7);
}

TEST(Movement, AddeffectFillsTheTopSlot)
{
    fieldobject o;
    // A new effect starts at frame 0 with its delay loaded from framedelay, here 3.
    o.addeffect(-4, 6, 1, 20, 2, 3, 5, false);
    EXPECT_EQ(o.effectcount, 1);
    const smalleffectsclass& e = o.effect[0];
    EXPECT_EQ(e.xoffset, -4);
    EXPECT_EQ(e.yoffset, 6);
    EXPECT_EQ(e.type, 1);
    EXPECT_EQ(e.firstframe, 20);
    EXPECT_EQ(e.lastframe, 2);
    EXPECT_EQ(e.framedelay, 3);
    EXPECT_EQ(e.lastdelay, 5);
    EXPECT_FALSE(e.front);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.delay, 3);
}

TEST(Movement, EffectCountWrapsAtTenAndDeleteDropsTheTop)
{
    fieldobject o;
    for (int n = 0; n < 9; n++)
        o.addeffect(0, 0, 0, n, 0, 0, 0, true);
    EXPECT_EQ(o.effectcount, 9);
    // The tenth effect is stored in slot 9, but the count wraps to 0, so the list then counts as
    // empty.
    o.addeffect(0, 0, 0, 99, 0, 0, 0, true);
    EXPECT_EQ(o.effect[9].firstframe, 99);
    EXPECT_EQ(o.effectcount, 0);

    o.addeffect(0, 0, 0, 1, 0, 0, 0, true);
    // The argument does not pick an effect: with one in the list, 5 still removes it.
    o.deleteeffect(5);
    EXPECT_EQ(o.effectcount, 0);
    o.deleteeffect(0); // an empty list stays empty
    EXPECT_EQ(o.effectcount, 0);
    o.effectcount = -3; // from outside: the next effect starts a fresh list
    // A negative count is treated as 0, which keeps the write inside the array.
    o.addeffect(0, 0, 0, 7, 0, 0, 0, true);
    EXPECT_EQ(o.effectcount, 1);
    EXPECT_EQ(o.effect[0].firstframe, 7);
}

TEST(Movement, BoxesOfTheTick)
{
    auto map = std::make_unique<mapclass>();
    map->npccount = 2;
    map->npc[0].x = 3;
    map->npc[0].xoffset = -8;
    map->npc[0].y = 2;
    map->npc[0].yoffset = -31;
    map->npc[0].animated = true;
    map->npc[1].animated = true;
    // Slots at or past npccount are skipped, so this one keeps its flag and its zero corners.
    map->npc[2].x = 5; // beyond the count
    map->npc[2].animated = true;
    map->calculatecornercoor();
    const fieldobject& o = map->npc[0];
    // 3 * 32 - 8 = 88 and 2 * 32 - 31 = 33; the opposite corner is 31 further on each axis, as the
    // box includes its last pixel.
    EXPECT_EQ(o.cornerx1, 88);
    EXPECT_EQ(o.cornery1, 33);
    EXPECT_EQ(o.cornerx2, 119);
    EXPECT_EQ(o.cornery2, 64);
    EXPECT_FALSE(o.animated);
    EXPECT_FALSE(map->npc[1].animated);
    EXPECT_TRUE(map->npc[2].animated);
    EXPECT_EQ(map->npc[2].cornerx1, 0);
}

TEST(Movement, WalkingCycleStepsOncePerTick)
{
    auto map = std::make_unique<mapclass>();
    map->npccount = 1;
    std::vector<int> frames;
    for (int t = 0; t < 13; t++) {
        map->calculatecornercoor();
        map->npcanimation(0);
        // The second call is ignored because the first set animated. Otherwise the cycle would run
        // at double speed.
        map->npcanimation(0);
        frames.push_back(map->npc[0].frame);
    }
    // Each pose spans three ticks, in the order 0, 1, 0, 2. The first change shows on the third
    // tick, and the twelfth completes the cycle, so the thirteenth leaves animcounter at 1.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, 0, 0}));
    EXPECT_EQ(map->npc[0].animcounter, 1);
    EXPECT_TRUE(map->npc[0].animated);
}

TEST(Movement, AnimationOfABadIndexDoesNothing)
{
    auto map = std::make_unique<mapclass>();
    // The nearest invalid indexes on either side; the test passes if both calls return.
    map->npcanimation(-1);
    map->npcanimation(maxnpcs);
    SUCCEED();
}

} // namespace
