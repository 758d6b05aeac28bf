/*
 * Checks how an object's height follows the ground and the objects under it. A tick has three
 * stages that depend on each other: corner coordinates first, then the ground height of each
 * object, then a pass that takes other objects into account and moves the object up or down. The
 * stages share tempheight, the height an object should rest at, and the pass for one object may
 * raise that of another. The tests call the stages directly, without the rest of the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map/mapclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class Heights : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        map->mapwidth = 20;
        map->mapheight = 15;
        map->npccount = 1;
        map->npc[0].x = 5;
        map->npc[0].y = 5;
        map->npc[0].thickness = 3.625;
    }
    fieldobject& o(int i) { return map->npc[i]; }
    // One tick's height steps for every object (the jump step left out).
    void tick()
    {
        map->calculatecornercoor();
        // All ground heights are set before the first pass, because a pass can raise the
        // tempheight of a later object and setting it afterwards would wipe that out.
        for (int i = 0; i < map->npccount; i++)
            map->gettempheight(i);
        for (int i = 0; i < map->npccount; i++)
            map->heightpass(i);
    }
    std::unique_ptr<mapclass> map = std::make_unique<mapclass>();
};

TEST_F(Heights, GroundIsTheHighestCellUnderTheBox)
{
    // Tiles are 32 pixels wide. An offset of -1 already puts the box into the left column, but the
    // row above counts only from -9, so (-1, -8) ignores the 3 at the upper left and (-1, -9)
    // takes it.
    struct { int xoffset, yoffset; int here, left, above, leftabove; double ground; } cases[] = {
        {0, 0, 1, 5, 5, 5, 1},
        {-1, 0, 0, 2, 0, 0, 2},    // the left column counts from its first pixel
        {0, -8, 0, 0, 2, 0, 0},    // the row above only from its ninth
        {0, -9, 0, 0, 2, 0, 2},
        {-1, -8, 0, 0, 0, 3, 0},
        {-1, -9, 0, 0, 0, 3, 3},
        {-1, -9, 4, 1, 2, 3, 4},
        {-31, -31, 0, 1, 2, 0, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.xoffset << "," << c.yoffset);
        map->setheight(5, 5, c.here);
        map->setheight(4, 5, c.left);
        map->setheight(5, 4, c.above);
        map->setheight(4, 4, c.leftabove);
        o(0).xoffset = c.xoffset;
        o(0).yoffset = c.yoffset;
        map->gettempheight(0);
        EXPECT_EQ(o(0).tempheight, c.ground);
    }
}

TEST_F(Heights, CellsOutsideTheMapAreAtZero)
{
    map->setheight(0, 0, 2);
    o(0).x = 0;
    o(0).y = 0;
    o(0).xoffset = -4;
    o(0).yoffset = -20;
    map->tileheight[99][99] = 9; // storage outside the map is never read
    // The old value 7 is higher than any cell here, so a result of 2 shows that tempheight is set
    // anew and not merely raised.
    o(0).tempheight = 7;
    map->gettempheight(0);
    EXPECT_EQ(o(0).tempheight, 2);
}

std::vector<double> fall(mapclass& map, double from, int ticks)
{
    map.npc[0].height = from;
    std::vector<double> heights;
    for (int t = 0; t < ticks; t++) {
        // Cleared on each tick so that a 2 afterwards must come from this tick's fall.
        map.npc[0].frame = 0;
        map.calculatecornercoor();
        map.gettempheight(0);
        map.heightpass(0);
        heights.push_back(map.npc[0].height);
        if (map.npc[0].height > 0) {
            EXPECT_EQ(map.npc[0].frame, 2);
        }
    }
    return heights;
}

TEST_F(Heights, FallsHalfAUnitPerTickOntoTheGround)
{
    EXPECT_EQ(fall(*map, 3.0, 7), (std::vector<double>{2.5, 2.0, 1.5, 1.0, 0.5, 0.0, 0.0}));
    EXPECT_EQ(o(0).frame, 0); // standing on the ground: no falling pose
    // The last step starts from 0.125, less than half a unit, and must stop at 0.0 instead of
    // going below the ground.
    EXPECT_EQ(fall(*map, 3.625, 9), (std::vector<double>{3.125, 2.625, 2.125, 1.625, 1.125, 0.625, 0.125, 0.0, 0.0}));
}

TEST_F(Heights, LiftedAtOnceOntoHigherGround)
{
    map->setheight(5, 5, 3);
    tick();
    EXPECT_EQ(o(0).height, 3.0);
    EXPECT_EQ(o(0).frame, 0);
}

TEST_F(Heights, AJumpIsNotPulledDownButStillLifted)
{
    o(0).jumping = true;
    o(0).height = 2.0;
    tick();
    EXPECT_EQ(o(0).height, 2.0);
    map->setheight(5, 5, 4);
    tick();
    EXPECT_EQ(o(0).height, 4.0);
}

TEST_F(Heights, StandsOnAnOverlappingObject)
{
    map->npccount = 2;
    // The copy shares the hero's place, and an offset of -10 pixels still leaves the boxes
    // overlapping. The object is passthrough, so being walked through doesn't keep it from
    // carrying the hero.
    o(1) = o(0);
    o(1).xoffset = -10;
    o(1).solidtype = passthrough;
    tick();
    // Equal heights: the hero is the upper one in its own pass.
    EXPECT_EQ(o(0).tempheight, 3.625);
    EXPECT_EQ(o(0).height, 3.625);
    EXPECT_EQ(o(1).height, 0.0);
    tick();
    EXPECT_EQ(o(0).height, 3.625);

    // The boxes part: the hero falls to the cell.
    o(1).x = 7;
    tick();
    EXPECT_EQ(o(0).height, 3.125);
}

TEST_F(Heights, ASteponOfThicknessZeroRaisesNothing)
{
    map->npccount = 2;
    o(1) = o(0);
    o(1).triggertype = stepon;
    o(1).thickness = 0.0;
    tick();
    EXPECT_EQ(o(0).height, 0.0);
    // In its own pass the stepon is the upper one and stands on the hero.
    EXPECT_EQ(o(1).height, 3.625);
    tick();
    EXPECT_EQ(o(0).height, 0.0);
}

TEST_F(Heights, AnEarlierObjectsPassCanRaiseALaterOne)
{
    map->npccount = 2;
    o(1) = o(0);
    // The later object already stands at 3.625, the hero's thickness, so the hero's pass raises
    // its tempheight to that. Its own pass then finds it supported.
    o(1).height = 3.625;
    map->calculatecornercoor();
    map->gettempheight(0);
    map->gettempheight(1);
    map->heightpass(0);
    EXPECT_EQ(o(1).tempheight, 3.625);
    EXPECT_EQ(o(0).tempheight, 0.0);
    map->heightpass(1);
    EXPECT_EQ(o(1).height, 3.625); // stands, no fall
}

TEST_F(Heights, TheNearListHoldsObjectsWithinOneTile)
{
    map->npccount = 6;
    // Both distances must be at most 1. Objects 3 and 4 are two tiles away along one axis and drop
    // out, while object 0 itself stays in, which gives 0, 1, 2 and 5.
    const int tiles[][2] = {{5, 5}, {4, 4}, {6, 6}, {7, 5}, {5, 3}, {6, 4}};
    for (int i = 0; i < 6; i++) {
        o(i).x = tiles[i][0];
        o(i).y = tiles[i][1];
    }
    map->calculatecornercoor();
    map->heightpass(0);
    EXPECT_EQ(map->nearcount, 4);
    EXPECT_EQ(std::vector<int>(map->nearlist, map->nearlist + map->nearcount), (std::vector<int>{0, 1, 2, 5}));
}

TEST_F(Heights, BadIndexesDoNothing)
{
    // Tries the first index on each side of the valid range, 0 to maxnpcs - 1; the near list must
    // stay empty.
    map->gettempheight(-1);
    map->gettempheight(maxnpcs);
    map->heightpass(-1);
    map->heightpass(maxnpcs);
    EXPECT_EQ(map->nearcount, 0);
}

} // namespace
