/*
 * Checks the map model's start values, its tile layers and its object array by calling mapclass
 * directly and reading its public fields. The fixture resets the global game state and gives each
 * test a new map. The object tests first write distinct values into the records, then call
 * copynpc, clearnpc or removenpc, so that a kept value can be told from a copied or cleared one.
 * Removal builds on the same fixture with five numbered objects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "map/mapclass.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

class MapModel : public ::testing::Test
{
protected:
    void SetUp() override { resetgame(); }
    // Built with the fixture, so the map already exists when SetUp calls resetgame.
    std::unique_ptr<mapclass> map = std::make_unique<mapclass>();
};

TEST_F(MapModel, StartValues)
{
    EXPECT_EQ(map->mapwidth, 100);
    EXPECT_EQ(map->mapheight, 100);
    EXPECT_EQ(map->camerax, 0.0);
    EXPECT_EQ(map->cameray, 0.0);
    EXPECT_EQ(map->cameraxoff, 0.0);
    EXPECT_EQ(map->camerayoff, 0.0);
    EXPECT_FALSE(map->camerapan);
    EXPECT_EQ(map->nearcount, 0);
    EXPECT_EQ(map->npccount, 0);
    EXPECT_EQ(map->autoscript, "");
    EXPECT_EQ(map->scriptline[1999], "");
    EXPECT_EQ(map->flag[999], 0);
    EXPECT_EQ(map->nearlist[102], 0);
    EXPECT_EQ(map->npc[102].name, "");
    EXPECT_EQ(map->npc[102].solidtype, solid);
    EXPECT_EQ(map->npc[102].thickness, 0.0);
    EXPECT_TRUE(map->npc[102].effect[9].front);
    EXPECT_EQ(map->npc[102].effect[9].firstframe, 0);
    EXPECT_EQ(map->tileheight[99][99], 0);
}

TEST_F(MapModel, LayersAreColumnMajorSixteenBitCells)
{
    static_assert(sizeof(map->normaltile) == 100 * 100 * 2, "16-bit cells");
    map->setnormal(3, 4, 7);
    // The cells are read as one flat run: x picks the column of 100 cells and y the cell in it, so
    // (3, 4) is cell 304.
    EXPECT_EQ((&map->normaltile[0][0])[3 * 100 + 4], 7);
    map->setnormal(3, 4, 40000);
    // A cell is signed, so 40000 does not fit and reads back as -25536.
    EXPECT_EQ(map->atpos(3, 4), 40000 - 65536);
    map->settop(3, 4, -1);
    EXPECT_EQ(map->attop(3, 4), -1);
    // Only the low 16 bits are kept: 65538 becomes 2.
    map->setheight(3, 4, 65536 + 2);
    EXPECT_EQ(map->atheight(3, 4), 2);
}

TEST_F(MapModel, OutsideTheMapReadsAsImpassableWithNoTopAtHeightZero)
{
    // The whole array gets values that differ from the outside answers -1, -1 and 0, so a read
    // that ignored the map's size would show up.
    for (int x = 0; x < 100; x++)
        for (int y = 0; y < 100; y++) {
            map->normaltile[x][y] = 5;
            map->toptile[x][y] = 6;
            map->tileheight[x][y] = 7;
        }
    map->mapwidth = 20;
    map->mapheight = 15;
    // The bounds are the current width and height, not the array's 100 by 100: (25, 5) is a real
    // array cell but lies outside a map 20 wide. (20, 0) and (0, 15) are the first cells past each
    // edge.
    const int cells[][2] = {{25, 5}, {-1, 0}, {0, 15}, {20, 0}, {0, -1}, {1000, 1000}};
    for (auto& c : cells) {
        SCOPED_TRACE(testing::Message() << c[0] << "," << c[1]);
        EXPECT_EQ(map->atpos(c[0], c[1]), -1);
        EXPECT_EQ(map->attop(c[0], c[1]), -1);
        EXPECT_EQ(map->atheight(c[0], c[1]), 0);
    }
    EXPECT_EQ(map->atpos(19, 14), 5);
    EXPECT_EQ(map->attop(19, 14), 6);
    EXPECT_EQ(map->atheight(19, 14), 7);

    // Writes outside the map are dropped too, even where the array has a cell, so the 5 and the 7
    // from the fill must survive.
    map->setnormal(25, 5, 1);
    map->settop(-1, 0, 1);
    map->setheight(0, 15, 1);
    EXPECT_EQ(map->normaltile[25][5], 5);
    EXPECT_EQ(map->tileheight[0][15], 7);
}

// Gives every copied field of object i a value of its own from base.
void fill(fieldobject& o, int base)
{
    o.name = "obj" + std::to_string(base);
    // The position in this list fixes the expected values below: cornery2 is entry 11 and
    // jumppower entry 24, so base 200 gives them 211 and 224. A new field belongs at the end, with
    // the loop count of 25 raised to match.
    int* ints[] = {&o.x, &o.y, &o.xoffset, &o.yoffset, &o.newx, &o.newy, &o.newxoffset, &o.newyoffset,
                   &o.cornerx1, &o.cornery1, &o.cornerx2, &o.cornery2, &o.spareint, &o.walkcounter, &o.dir,
                   &o.frame, &o.animcounter, &o.jumpdelay, &o.triggertype, &o.sprite, &o.contact,
                   &o.contactobject, &o.walktype, &o.solidtype, &o.jumppower};
    for (int n = 0; n < 25; n++)
        *ints[n] = base + n;
    // Quarters and halves are exact in binary, so the tests can compare these doubles with plain
    // equality.
    o.height = base + 0.25;
    o.tempheight = base + 0.5;
    o.thickness = base + 0.75;
    o.animated = o.spareflag = o.jumping = true;
    o.hp = base + 30;
    // Bases 100 and 200 give 1 and 2, which stay different and within the ten effect slots.
    o.effectcount = base % 9;
    o.effect[0].firstframe = base + 40;
    o.hurttimer = base + 50;
    o.maxhp = base + 60;
}

TEST_F(MapModel, CopynpcCopiesTheRecordButLeavesEffectsHurtTimerAndMaximum)
{
    fill(map->npc[1], 100);
    fill(map->npc[2], 200);
    // fill sets these flags to true in both records; clearing them in the source makes a copy
    // visible.
    map->npc[2].animated = map->npc[2].spareflag = map->npc[2].jumping = false;
    // The first argument is the target and the second the source: slot 1 takes over slot 2.
    map->copynpc(1, 2);
    const fieldobject& d = map->npc[1];
    EXPECT_EQ(d.name, "obj200");
    EXPECT_EQ(d.x, 200);
    EXPECT_EQ(d.cornery2, 211);
    EXPECT_EQ(d.jumppower, 224);
    EXPECT_EQ(d.height, 200.25);
    EXPECT_EQ(d.tempheight, 200.5);
    EXPECT_EQ(d.thickness, 200.75);
    EXPECT_FALSE(d.animated);
    EXPECT_FALSE(d.spareflag);
    EXPECT_FALSE(d.jumping);
    EXPECT_EQ(d.hp, 230);
    // These stay with the slot.
    EXPECT_EQ(d.effectcount, 100 % 9);
    EXPECT_EQ(d.effect[0].firstframe, 140);
    EXPECT_EQ(d.hurttimer, 150);
    EXPECT_EQ(d.maxhp, 160);
}

TEST_F(MapModel, ClearnpcZeroesTheRecordButKeepsEffectsHurtTimerAndHitPoints)
{
    fill(map->npc[3], 100);
    map->clearnpc(3);
    const fieldobject& o = map->npc[3];
    // A cleared name is the text NULL, not an empty string as in a new map.
    EXPECT_EQ(o.name, "NULL");
    EXPECT_EQ(o.x, 0);
    EXPECT_EQ(o.cornerx2, 0);
    EXPECT_EQ(o.solidtype, 0);
    EXPECT_EQ(o.jumppower, 0);
    EXPECT_EQ(o.height, 0.0);
    EXPECT_EQ(o.tempheight, 0.0);
    EXPECT_EQ(o.thickness, 0.0);
    EXPECT_FALSE(o.animated || o.spareflag || o.jumping);
    // Hit points stay here, whereas copynpc overwrites them.
    EXPECT_EQ(o.hp, 130);
    EXPECT_EQ(o.effectcount, 100 % 9);
    EXPECT_EQ(o.effect[0].firstframe, 140);
    EXPECT_EQ(o.hurttimer, 150);
    EXPECT_EQ(o.maxhp, 160);
}

class Removal : public MapModel
{
protected:
    void SetUp() override
    {
        MapModel::SetUp();
        map->npccount = 5;
        for (int i = 0; i < 5; i++) {
            map->npc[i].name = "n" + std::to_string(i);
            // Timers and effect counts follow the slot number, so after a removal they show
            // whether they moved with the object or stayed.
            map->npc[i].hurttimer = 10 * i;
            map->npc[i].effectcount = i;
        }
    }
    std::string names()
    {
        std::string s;
        // Reads all five slots whatever npccount says, so a record left beyond the count is seen
        // as well.
        for (int i = 0; i < 5; i++)
            s += map->npc[i].name.str() + " ";
        return s;
    }
};

TEST_F(Removal, ShiftsLaterObjectsDownAndLeavesTheLastRecordBeyondTheCount)
{
    map->removenpc(2);
    EXPECT_EQ(map->npccount, 4);
    // Slot 2 takes n3 and slot 3 takes n4; slot 4 is not cleared, which is why n4 appears twice.
    EXPECT_EQ(names(), "n0 n1 n3 n4 n4 ");
    // Hurt timers and effects stay with the slots.
    EXPECT_EQ(map->npc[2].hurttimer, 20);
    EXPECT_EQ(map->npc[2].effectcount, 2);
    EXPECT_EQ(map->npc[3].hurttimer, 30);
}

TEST_F(Removal, AtOrBeyondTheLastObjectOnlyTheCountDrops)
{
    map->removenpc(4);
    EXPECT_EQ(map->npccount, 4);
    // An index far past the end still lowers the count from 4 to 3, but no record moves.
    map->removenpc(50);
    EXPECT_EQ(map->npccount, 3);
    EXPECT_EQ(names(), "n0 n1 n2 n3 n4 ");
}

TEST_F(Removal, NegativeIndexOrEmptyArrayChangesNothing)
{
    map->removenpc(-1);
    EXPECT_EQ(map->npccount, 5);
    EXPECT_EQ(names(), "n0 n1 n2 n3 n4 ");
    // With the count at zero, index 0 must not push it to -1.
    map->npccount = 0;
    map->removenpc(0);
    EXPECT_EQ(map->npccount, 0);
}

TEST_F(Removal, AFullArrayShiftsWithinItsSlots)
{
    // With every slot in use the last move is 102 to 101; a shift that went one step further would
    // read past the slots.
    map->npccount = maxnpcs;
    map->npc[102].name = "last";
    map->removenpc(0);
    EXPECT_EQ(map->npccount, 102);
    EXPECT_EQ(map->npc[101].name, "last");
    EXPECT_EQ(map->npc[102].name, "last");
}

} // namespace
