// The world's steps in a real tick: boxes, contact reset, heights, stacking
// and the camera.
#include "fieldfixture.h"

namespace {

class WorldTick : public fieldtest
{
};

TEST_F(WorldTick, ObjectsFallAndStackInFieldMode)
{
    int block = place(8, 5, "block", nomove, passthrough);
    map->npc[block].height = 3.0;
    map->npc[block].contact = objectcontact;
    tick();
    EXPECT_EQ(map->npc[block].height, 2.5);
    EXPECT_EQ(map->npc[block].frame, 2);
    EXPECT_EQ(map->npc[block].contact, nocontact);
    EXPECT_EQ(map->npc[block].cornerx1, 8 * 32);

    // The hero standing in the block's box is lifted onto it at once.
    atpixel(0, 8 * 32 - 10, 5 * 32);
    map->npc[block].height = 0.0;
    tick();
    EXPECT_EQ(map->npc[0].height, 3.625);
}

TEST_F(WorldTick, NoHeightsInMenuMode)
{
    gametype = menumode;
    map->npc[0].height = 3.0;
    tick();
    EXPECT_EQ(map->npc[0].height, 3.0);
}

TEST_F(WorldTick, TheCameraFollowsTheHeroInBothModes)
{
    field(100, 100);
    map->npc[0].x = 10;
    map->npc[0].y = 8;
    tick();
    EXPECT_EQ(map->camerax, 1);
    EXPECT_EQ(map->cameray, 1);
    gametype = menumode;
    map->npc[0].x = 20;
    tick();
    EXPECT_EQ(map->camerax, 11);
}

} // namespace
