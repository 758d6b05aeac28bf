// The demo world as a player meets it. The hero walks 8 pixels a tick and is
// never lined up with the grid for him, so every door, chest, gate and way
// through that the adventure needs must work from wherever he stands in
// front of it: the map's cells are tested before any object, and a wall
// cell beside a door would stop him before he reached the door.
#include <unistd.h>

#include <functional>

#include "fieldfixture.h"

namespace {

const std::vector<int> besidetile = {-24, -16, -8, 0, 8, 16, 24};

struct approach {
    const char* what;
    const char* mapname;
    std::vector<int> flags;  // story flags set before the map loads
    int x, y;                // the tile in front
    int dir;                 // the arrow held: facing 0 down, 1 up, 2 left, 3 right
    const char* script;      // the script it starts; none for a way through
    int goal;                // a way through: the row or column the hero gets to
    std::vector<int> shifts; // the hero's positions across his way, in pixels from the tile
    std::function<void(mapclass&)> setup;
};

int objectnamed(const mapclass& map, const std::string& name)
{
    for (int i = 1; i < map.npccount; i++)
        if (map.npc[i].name == name)
            return i;
    return -1;
}

void moveobject(mapclass& map, const std::string& name, int x, int y)
{
    int i = objectnamed(map, name);
    ASSERT_GE(i, 0) << name;
    map.npc[i].x = x;
    map.npc[i].y = y;
}

// The shades as the fight leaves them: never to be born.
void noshades(mapclass& map)
{
    for (int i = 1; i < map.npccount; i++)
        if (map.npc[i].name == "shade") {
            map.npc[i].walktype = nomove;
            map.npc[i].sprite = -2;
        }
}

// The hollow after the puzzle: the rock pushed up beside the chest, the ice
// slid away east.
void puzzlesolved(mapclass& map)
{
    moveobject(map, "rock", 20, 12);
    moveobject(map, "ice", 22, 13);
}

const approach approaches[] = {
    {"Aldric's door", "map00", {}, 14, 8, 1, "housedoor", 0, besidetile, nullptr},
    {"Tobin from the square", "map00", {}, 19, 14, 0, "tobin", 0, besidetile, nullptr},
    // On the bank beside Tobin the river lies below: only offsets away from it.
    {"Tobin from the bridge site", "map00", {}, 20, 15, 2, "tobin", 0, {-24, -16, -8, 0}, nullptr},
    {"the forest trail, north lane", "map00", {3}, 32, 21, 3, "toforest", 0, besidetile, nullptr},
    {"the forest trail, south lane", "map00", {3}, 32, 22, 3, "toforest", 0, besidetile, nullptr},
    {"the raised bridge", "map00", {3}, 21, 15, 0, nullptr, 19, {-32, -24, -16, -8, 0}, nullptr},
    {"Aldric's chest", "house", {}, 15, 2, 1, "chest", 0, besidetile, nullptr},
    {"the house's door mat", "house", {}, 9, 12, 0, "exitmat", 0, besidetile, nullptr},
    {"the hollow's way in", "forest", {4}, 20, 16, 1, nullptr, 14, {-32, -24, -16, -8, 0}, nullptr},
    {"the key's chest", "forest", {4}, 19, 13, 1, "keychest", 0, besidetile, puzzlesolved},
    {"the shrine gate, west", "forest", {4, 6}, 23, 10, 1, "gate", 0, besidetile, nullptr},
    {"the shrine gate, middle", "forest", {4, 6}, 24, 10, 1, "gate", 0, besidetile, nullptr},
    {"the shrine gate, east", "forest", {4, 6}, 25, 10, 1, "gate", 0, besidetile, nullptr},
    {"the open gateway", "forest", {4, 6, 7}, 24, 10, 1, nullptr, 6, {-32, -24, -16, -8, 0, 8, 16, 24, 32},
     noshades},
    {"the Stormstone", "forest", {4, 6, 7}, 24, 3, 1, "stormstone", 0, besidetile, noshades},
    {"the way back to Brookvale", "forest", {4}, 12, 27, 0, "tovillage", 0, besidetile, nullptr},
};

class World : public fieldtest
{
protected:
    void SetUp() override
    {
        fieldtest::SetUp();
        if (access("maps/map00.map", R_OK) != 0)
            GTEST_SKIP() << "the demo maps are not in the game folder";
    }

    void load(const char* name, const std::vector<int>& flags)
    {
        resetgame();
        killscript();
        map.reset(new mapclass());
        map->autoscript = "NULL";
        for (int f : flags)
            map->flag[f] = 1;
        map->loadmap(std::string("maps/") + name, *textboxes, *images, sounds());
        map->npc[0].init(0, 0, 0, nomove, talk, "Orvent");
        map->npc[0].thickness = 3.625;
        map->npc[0].hp = map->npc[0].maxhp = 15;
    }

    // The hero at a pixel position standing on its ground.
    void standat(int x, int y)
    {
        atpixel(0, x, y);
        fieldobject& o = map->npc[0];
        map->gettempheight(0);
        o.height = o.tempheight;
    }
};

const int arrowkey[4] = {KEY_DOWN, KEY_UP, KEY_LEFT, KEY_RIGHT};

TEST_F(World, EveryWayTheAdventureNeedsWorksFromEveryOffset)
{
    for (const approach& a : approaches)
        for (int shift : a.shifts) {
            load(a.mapname, a.flags);
            if (a.setup)
                a.setup(*map);
            bool across = a.dir < 2;  // walking up or down: shifted along the row
            standat(a.x * 32 + (across ? shift : 0), a.y * 32 + (across ? 0 : shift));
            std::string started = "NULL";
            bool through = false;
            for (int t = 0; t < 24 && started == "NULL" && !through; t++) {
                tick({arrowkey[a.dir]});
                started = scriptname;
                const fieldobject& o = map->npc[0];
                int along = across ? o.y : o.x;
                through = !a.script && (a.dir == 0 || a.dir == 3 ? along >= a.goal : along <= a.goal);
            }
            if (a.script)
                EXPECT_EQ(started, a.script) << a.what << ", the hero " << shift << " pixels off the tile";
            else
                EXPECT_TRUE(through) << a.what << ", the hero " << shift << " pixels off the tile, stopped at "
                                     << px(0) << "," << py(0);
        }
}

// The shades come out of the open gate to a hero who waits in front of it,
// from whichever column of the courtyard they start.
TEST_F(World, TheShadesChaseReachesTheHeroThroughTheGate)
{
    for (int column = 17; column <= 31; column++) {
        load("forest", {4, 6, 7});
        noshades(*map);
        int shade = objectnamed(*map, "shade");
        ASSERT_GE(shade, 0);
        fieldobject& s = map->npc[shade];
        s.walktype = enemy;
        s.sprite = -1;
        s.x = column;
        s.y = 4;
        standat(24 * 32, 9 * 32);
        int t = 0;
        for (; t < 600 && map->npc[0].hp == 15; t++)
            tick({});
        EXPECT_LT(t, 600) << "a shade from column " << column << " never reached the hero";
    }
}

}  // namespace
