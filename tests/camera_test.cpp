/*
 * Checks where the view stands after following the hero or panning to him. Tests place object 0,
 * set the camera fields or start a pan, call centercam or camerastep, and compare the view's
 * top-left map pixel. Each axis is a whole tile plus a fractional offset, and the followed object
 * is drawn 288 pixels right of and 224 below that corner. A pan takes one step per camerastep
 * until its tick count runs out, after which the same call follows the hero again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "map/mapclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class Camera : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        map->npccount = 1;
    }
    // Puts object i at the map pixel (px, py), in tile-and-offset form.
    void placeat(int i, int px, int py)
    {
        fieldobject& o = map->npc[i];
        // Rounding up keeps the offset between -31 and 0, the form that walking left or up also
        // produces: pixel 1275 becomes tile 40 with offset -5.
        o.x = (int)std::ceil(px / 32.0);
        o.xoffset = px - o.x * 32;
        o.y = (int)std::ceil(py / 32.0);
        o.yoffset = py - o.y * 32;
    }
    // The map pixel at the screen's top-left corner.
    int originx() { return (int)(map->camerax * 32 + std::trunc(map->cameraxoff)); }
    // The offset is cut towards zero before it is added, so a fraction never shifts the view by a
    // whole pixel.
    int originy() { return (int)(map->cameray * 32 + std::trunc(map->camerayoff)); }
    void pan(int ticks)
    {
        // Only arms the pan; the first movement comes with the next camerastep.
        map->camerapan = true;
        map->camerapanticks = ticks;
    }
    std::unique_ptr<mapclass> map = std::make_unique<mapclass>();
};

TEST_F(Camera, FollowBandOnAHundredByHundredMap)
{
    // The axes are decided separately. Columns 10 to 89 give camerax = x - 9 and rows 8 to 92 give
    // cameray = y - 7; outside its band an axis keeps both the tile 5 and the offset -3 set below.
    struct { int x, y; double camx, camy; } cases[] = {
        {10, 8, 1, 1},   {9, 8, 5, 1},   {10, 7, 1, 5},  {0, 0, 5, 5},
        {89, 92, 80, 85}, {90, 92, 5, 85}, {89, 93, 80, 5}, {99, 99, 5, 5},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        map->camerax = map->cameray = 5;
        map->cameraxoff = map->camerayoff = -3;
        map->npc[0].x = c.x;
        map->npc[0].y = c.y;
        map->npc[0].xoffset = map->npc[0].yoffset = 0;
        map->centercam(0);
        EXPECT_EQ(map->camerax, c.camx);
        EXPECT_EQ(map->cameray, c.camy);
        EXPECT_EQ(map->cameraxoff, c.camx == 5 ? -3 : 0);
        EXPECT_EQ(map->camerayoff, c.camy == 5 ? -3 : 0);
    }
    // Inside the band the box is drawn at (288, 224); at column 89 the view's
    // right edge is the map's.
    placeat(0, 10 * 32, 8 * 32);
    map->centercam(0);
    EXPECT_EQ(10 * 32 - originx(), 288);
    EXPECT_EQ(8 * 32 - originy(), 224);
    map->npc[0].x = 89;
    map->centercam(0);
    EXPECT_EQ(originx(), 2560);
}

TEST_F(Camera, WalkingLeftTheViewHoldsAtColumnNine)
{
    placeat(0, 10 * 32, 8 * 32);
    for (int t = 0; t < 8; t++) {
        map->npc[0].move(left, 8, true);
        map->camerastep();
    }
    EXPECT_EQ(map->camerax, 1);
    // The third step puts the hero at pixel 296, tile 10 with offset -24, and the view at 8. The
    // fourth reaches tile 9, outside the band, so the view stops there and never gets to 0.
    EXPECT_EQ(map->cameraxoff, -24);
    EXPECT_EQ(originx(), 8);
    for (int t = 0; t < 20; t++) {
        map->npc[0].move(left, 8, true);
        map->camerastep();
    }
    EXPECT_EQ(originx(), 8);
}

TEST_F(Camera, NarrowMapsAreNotFollowed)
{
    map->mapwidth = 20;
    map->mapheight = 15;
    for (int x = 0; x < 20; x++) {
        map->npc[0].x = x;
        map->npc[0].y = x % 15;
        map->centercam(0);
        EXPECT_EQ(map->camerax, 0);
        EXPECT_EQ(map->cameray, 0);
    }
}

TEST_F(Camera, PanLandsOnTheFollowedPositionInItsLastStep)
{
    placeat(0, 40 * 32 - 5, 30 * 32 - 17);
    pan(4);
    int startx = originx();
    for (int t = 1; t <= 4; t++) {
        map->camerastep();
        EXPECT_EQ(map->camerapan, t < 4);
        // Equal steps along a straight line.
        EXPECT_NEAR(map->camerax * 32 + map->cameraxoff, startx + (40 * 32 - 5 - 288 - startx) * t / 4.0, 1e-9);
        // The offset must stay in this range and the tile whole in the middle of a pan too, not
        // just on arrival.
        EXPECT_GE(map->cameraxoff, -31);
        EXPECT_LT(map->cameraxoff, 1);
        EXPECT_EQ(map->camerax, std::floor(map->camerax));
    }
    EXPECT_EQ(originx(), 40 * 32 - 5 - 288);
    EXPECT_EQ(originy(), 30 * 32 - 17 - 224);
    // Following again: no jump.
    map->camerastep();
    EXPECT_EQ(originx(), 40 * 32 - 5 - 288);
    EXPECT_EQ(originy(), 30 * 32 - 17 - 224);
}

TEST_F(Camera, PanBeyondTheMapsCorner)
{
    map->camerax = 3;
    map->cameray = 2;
    placeat(0, 0, 0);
    pan(3);
    for (int t = 0; t < 3; t++)
        map->camerastep();
    // A pan is not held to the map: with the hero at pixel (0, 0) it ends 288 and 224 pixels
    // beyond the corner.
    EXPECT_EQ(originx(), -288);
    EXPECT_EQ(originy(), -224);
    map->camerastep(); // outside the band the view holds
    EXPECT_EQ(originx(), -288);
}

TEST_F(Camera, PanCarries)
{
    // The third case is halfway to -63, at -31.5: below the lowest offset of -31, so it carries to
    // tile -1 with offset 0.5. Exactly -31 stays in tile 0, and 700 carries over 22 tiles in one
    // step.
    struct { int ticks, target; double tile, offset; } cases[] = {
        {1, 5, 1, -27}, {1, -40, -1, -8}, {2, -63, -1, 0.5}, {1, 32, 1, 0}, {1, -31, 0, -31}, {1, 700, 22, -4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.target);
        map->camerax = map->cameray = 0;
        map->cameraxoff = map->camerayoff = 0;
        // Adding the drawing position back makes both axes aim at the same target, so one expected
        // pair serves for both.
        placeat(0, c.target + 288, c.target + 224);
        pan(c.ticks);
        map->camerastep();
        EXPECT_EQ(map->camerax, c.tile);
        EXPECT_EQ(map->cameraxoff, c.offset);
        EXPECT_EQ(map->cameray, c.tile);
        EXPECT_EQ(map->camerayoff, c.offset);
    }
    // An offset of -0.5 is drawn like 0, -31.9 like -31.
    map->camerax = 2;
    map->cameraxoff = -0.5;
    EXPECT_EQ(originx(), 64);
    map->cameraxoff = -31.9;
    EXPECT_EQ(originx(), 33);
}

// From one far corner of the tile positions to the other, and a pan of as
// many ticks as a number holds: whole tiles, exact arrival.
TEST_F(Camera, PansBetweenTheFarthestTiles)
{
    map->camerax = -farthesttile;
    map->cameray = farthesttile;
    fieldobject& h = map->npc[0];
    h.x = farthesttile;
    h.y = -farthesttile;
    h.xoffset = -7;
    h.yoffset = -31;
    pan(3);
    for (int t = 0; t < 3; t++)
        map->camerastep();
    EXPECT_FALSE(map->camerapan);
    EXPECT_EQ(originx(), farthesttile * 32 - 7 - 288);
    EXPECT_EQ(originy(), -farthesttile * 32 - 31 - 224);

    h.x = -farthesttile;
    h.y = farthesttile;
    // The steps are now tiny against the distance, yet tile and offset must still be split
    // properly and the count must drop by exactly one.
    pan(INT_MAX);
    map->camerastep();
    EXPECT_EQ(map->camerapanticks, INT_MAX - 1);
    EXPECT_EQ(map->camerax, std::floor(map->camerax));
    EXPECT_GE(map->cameraxoff, -31);
    EXPECT_LT(map->cameraxoff, 1);
}

TEST_F(Camera, PanOfOneTickOrFewerArrivesAtOnce)
{
    // Counts of 0 and below must neither divide by zero nor keep the pan running; they end in one
    // step like a count of 1.
    for (int ticks : {1, 0, -3}) {
        SCOPED_TRACE(ticks);
        map->camerax = map->cameray = 0;
        map->cameraxoff = map->camerayoff = 0;
        placeat(0, 50 * 32, 50 * 32);
        pan(ticks);
        map->camerastep();
        EXPECT_FALSE(map->camerapan);
        EXPECT_EQ(originx(), 50 * 32 - 288);
        EXPECT_EQ(originy(), 50 * 32 - 224);
    }
}

TEST_F(Camera, PanFollowsAMovingHero)
{
    placeat(0, 1000, 1000);
    pan(2);
    map->camerastep();
    // The target is read anew in each step: half of 712 gives 356 first, then the last step lands
    // on 812, where the hero has moved to.
    EXPECT_EQ(originx(), (1000 - 288) / 2);
    placeat(0, 1100, 1000);
    map->camerastep();
    EXPECT_EQ(originx(), 1100 - 288);
}

TEST_F(Camera, BadHeroIndexMovesNothingAndThePanStillEnds)
{
    map->camerax = 4;
    // maxnpcs is the first index past the array. With no hero to aim at, the pan still counts down
    // and clears its flag, while the view keeps tile 4.
    hero = maxnpcs;
    map->camerastep();
    hero = -1;
    map->centercam(-1);
    pan(2);
    map->camerastep();
    map->camerastep();
    EXPECT_FALSE(map->camerapan);
    EXPECT_EQ(map->camerax, 4);
    EXPECT_EQ(map->cameraxoff, 0);
}

} // namespace
