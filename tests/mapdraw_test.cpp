#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "display/graphicsclass.h"
#include "graphicsfixture.h"
#include "map/mapclass.h"
#include "shell/globals.h"

namespace {

// Every tile, sprite, effect and rain cell gets one colour of its own; the side tile
// (127) a colour per row, so the order of overlapping sides shows.
int tilecol(int k) { return makecol(8 * (k % 32), 4 * (k / 32), 200); }
int spritecol(int k) { return makecol(8 * (k % 32), 4 * (k / 32), 40); }
int smallcol(int k) { return makecol(8 * (k % 32), 4 * (k / 32), 120); }
int raincol(int k) { return makecol(248, 8 * k, 8); }
int siderow(int r) { return makecol(248, 252, 8 * r); }

class Mapdraw : public ::testing::Test
{
protected:
    static graphicsclass* g;
    std::unique_ptr<mapclass> map;

    static void SetUpTestSuite()
    {
        if (g)
            return;
        std::string dir = writegraphicsdir();
        g = loadgraphics(dir);
        std::filesystem::remove_all(dir);
        for (int k = 0; k < 300; k++)
            clear_to_color(g->tiles[k], tilecol(k));
        for (int r = 0; r < 32; r++)
            hline(g->tiles[vergetile], 0, r, 31, siderow(r));
        for (int k = 0; k < 216; k++)
            clear_to_color(g->npcsprites[k], spritecol(k));
        for (int k = 0; k < 100; k++)
            clear_to_color(g->smallsprites[k], smallcol(k));
        for (int k = 0; k < 8; k++)
            clear_to_color(g->rainsprites[k], raincol(k));
        clear_to_color(g->lightsprite, makecol(255, 255, 255));
    }

    void SetUp() override
    {
        resetgame();
        clear_bitmap(g->buffer);
        newmap(5, 5);
    }
    void TearDown() override { resetgame(); }

    // A w by h map of passable tile 2 at height 0 with no top layer; the camera at (0, 0).
    void newmap(int w, int h)
    {
        map.reset(new mapclass());
        map->mapwidth = w;
        map->mapheight = h;
        for (int x = 0; x < w; x++)
            for (int y = 0; y < h; y++) {
                map->setnormal(x, y, 2);
                map->settop(x, y, -1);
                map->setheight(x, y, 0);
            }
    }

    fieldobject& place(int k, int x, int y, int sprite)
    {
        fieldobject& o = map->npc[k];
        o.x = x;
        o.y = y;
        o.sprite = sprite;
        if (map->npccount <= k)
            map->npccount = k + 1;
        return o;
    }

    int at(int x, int y) { return getpixel(g->buffer, x, y); }

    // The shadow as drawn over a pixel of the given colour.
    int shadowover(int colour)
    {
        BITMAP* b = create_bitmap(32, 32);
        clear_to_color(b, colour);
        set_burn_blender(0, 0, 0, 128);
        draw_trans_sprite(b, g->lightsprite, 0, 0);
        int p = getpixel(b, 5, 5);
        destroy_bitmap(b);
        return p;
    }
};

graphicsclass* Mapdraw::g = nullptr;

// Cell (1, 1) of height 2 sits at screen (32, 32); the cell below lies lower, so every side shows.
TEST_F(Mapdraw, RaisedCellLiftsItsBaseAndDrawsItsSidesDownwards)
{
    newmap(3, 5);
    map->setnormal(1, 1, 5);
    map->setheight(1, 1, 2);
    map->setheight(1, 2, -2);
    map->setheight(1, 3, -2);
    map->setnormal(1, 4, 6);
    map->drawmap(*g);
    const int x = 37;
    for (int y = 0; y < 32; y++)
        EXPECT_EQ(at(x, y), tilecol(5)) << y;          // base at sy - 32
    for (int y = 32; y < 48; y++)
        EXPECT_EQ(at(x, y), siderow(y - 32)) << y;     // side at sy
    for (int y = 48; y < 64; y++)
        EXPECT_EQ(at(x, y), siderow(y - 48)) << y;     // side at sy + 16, over it
    for (int y = 64; y < 96; y++)
        EXPECT_EQ(at(x, y), siderow(y - 64)) << y;     // side at sy + 32, last
    for (int y = 96; y < 128; y++)
        EXPECT_EQ(at(x, y), tilecol(2)) << y;          // the lower cell: base 32 lower, no side
    EXPECT_EQ(at(x, 128), tilecol(6));
}

TEST_F(Mapdraw, OutsideTheMapIsTileOneWithOneSideAndNoSplash)
{
    newmap(3, 2);
    map->setheight(0, 0, -2);
    map->setnormal(1, 1, -3);
    map->setheight(2, 1, 1);
    raining = true;
    map->drawmap(*g);
    for (int y = 0; y < 32; y++)
        EXPECT_EQ(at(5, y), siderow(y)) << y;   // the side of row -1, above the sunken cell
    EXPECT_EQ(at(101, 5), tilecol(1));          // column 3: outside
    EXPECT_EQ(at(101, 40), tilecol(1));
    EXPECT_EQ(at(37, 37), tilecol(3));          // impassable: its tile's magnitude, no splash
    int splash = at(37, 5);                     // passable: a splash frame on the ground
    EXPECT_TRUE(splash == raincol(6) || splash == raincol(7));
    splash = at(69, 32 - 16 + 5);               // on the raised cell, lifted with it
    EXPECT_TRUE(splash == raincol(6) || splash == raincol(7));
}

TEST_F(Mapdraw, SplashesTakeOneRandomNumberPerPassableCellOnlyWhileItRains)
{
    newmap(3, 2);
    map->setnormal(1, 1, -3);
    std::srand(7);
    int first = std::rand();
    std::srand(7);
    map->drawmap(*g);
    EXPECT_EQ(std::rand(), first);

    std::srand(7);
    for (int i = 0; i < 5; i++)
        std::rand();
    int sixth = std::rand();
    raining = true;
    std::srand(7);
    map->drawmap(*g);
    EXPECT_EQ(std::rand(), sixth);
}

// Both objects stand on cell (2, 2), at screen (64, 64); the sprite reaches from y 32 to 95.
TEST_F(Mapdraw, ObjectsOnOneCellInIndexOrderWithTheHurtBlinkForObjectZero)
{
    fieldobject& a = place(0, 2, 2, 0);
    a.dir = up;
    a.frame = 1;
    fieldobject& b = place(1, 2, 2, 12);
    b.frame = 2;
    b.xoffset = -16;
    place(2, 0, 3, -1).effectcount = 1;
    map->drawmap(*g);
    EXPECT_EQ(at(52, 40), spritecol(14));
    EXPECT_EQ(at(78, 90), spritecol(14));
    EXPECT_EQ(at(90, 40), spritecol(4));
    EXPECT_EQ(at(90, 90), spritecol(4));
    EXPECT_EQ(at(5, 70), tilecol(2));    // object 2, with no sprite, has no shadow, effect or sprite
    EXPECT_EQ(at(40, 80), tilecol(2));

    orventhurt = true;
    hero = 1;
    map->drawmap(*g);
    EXPECT_EQ(at(90, 40), spritecol(4 + 24));
    EXPECT_EQ(at(52, 40), spritecol(14));
}

TEST_F(Mapdraw, AJumpingObjectRisesOverItsShadowOnTheGround)
{
    fieldobject& o = place(0, 2, 2, 3);
    o.height = 1.53;       // 24 pixels
    o.tempheight = 0.53;   // 8 pixels
    set_burn_blender(0, 0, 0, 10);
    map->drawmap(*g);
    EXPECT_EQ(at(70, 8), spritecol(3));    // sprite from 64 - 24 - 32
    EXPECT_EQ(at(70, 71), spritecol(3));
    EXPECT_EQ(at(70, 7), tilecol(2));
    EXPECT_EQ(at(70, 72), shadowover(tilecol(2)));   // shadow from 64 - 8 to 87, at alpha 128
    EXPECT_EQ(at(70, 87), shadowover(tilecol(2)));
    EXPECT_EQ(at(70, 88), tilecol(2));
}

TEST_F(Mapdraw, EffectsBehindAndInFrontOfTheSprite)
{
    fieldobject& o = place(0, 2, 2, 0);
    o.effect[0].firstframe = 10;
    o.effect[0].frame = 1;
    o.effect[0].front = false;   // 64 by 64 from (64, 32)
    o.effect[1].firstframe = 20;
    o.effect[1].xoffset = 16;
    o.effect[1].yoffset = 8;
    o.effect[1].front = true;    // from (80, 40)
    o.effectcount = 2;
    map->drawmap(*g);
    EXPECT_EQ(at(70, 35), spritecol(0));    // the sprite over the effect behind it
    EXPECT_EQ(at(100, 35), smallcol(11));
    EXPECT_EQ(at(85, 45), smallcol(20));    // the effect in front over the sprite
    EXPECT_EQ(at(100, 50), smallcol(20));
    EXPECT_EQ(at(100, 70), tilecol(2));     // the cell to the right is drawn later

    o.effectcount = 50;   // more than the slots: the ten slots are drawn, the last ones over the rest
    map->drawmap(*g);
    EXPECT_EQ(at(85, 45), smallcol(0));
}

// Objects as far off the map as a tile position goes, with the camera on
// them, draw as they would near its corner; lifted or sunk as far as a
// number goes, the sprite and its effects leave the screen and the shadow stays.
TEST_F(Mapdraw, FarOffTheMapAsNearItsCorner)
{
    for (int corner : {farthesttile, -farthesttile}) {
        SCOPED_TRACE(corner);
        newmap(5, 5);
        map->camerax = corner - 9;
        map->cameray = corner - 7;
        map->cameraxoff = -8;
        map->camerayoff = -4;
        fieldobject& o = place(0, corner, corner, 3);
        o.xoffset = -8;
        o.yoffset = -4;
        o.effect[0].firstframe = 20;
        o.effect[0].xoffset = 16;
        o.effect[0].yoffset = 8;
        o.effectcount = 1;
        map->drawmap(*g);   // the box at (288, 224), the sprite from 192, the effect from (304, 200)
        EXPECT_EQ(at(290, 194), spritecol(3));
        EXPECT_EQ(at(290, 250), spritecol(3));
        EXPECT_EQ(at(310, 210), smallcol(20));
        EXPECT_EQ(at(287, 230), tilecol(1));
        EXPECT_EQ(at(290, 262), tilecol(1));

        for (double height : {2147483647.0, -2147483648.0, 1e300}) {
            SCOPED_TRACE(height);
            o.height = height;
            map->drawmap(*g);
            EXPECT_EQ(at(290, 230), shadowover(tilecol(1)));
            EXPECT_EQ(at(290, 194), tilecol(1));
            EXPECT_EQ(at(310, 210), tilecol(1));
        }
    }
}

// The top tile of cell (2, 1) lies at screen (64, 32) to (95, 63).
TEST_F(Mapdraw, TopTileCoversObjectsUpToThreeRowsBelowItAndNoFurther)
{
    struct objectcase
    {
        int x, y, xoffset;
        double height;
        bool covered;
    };
    const objectcase cases[] = {
        {2, 2, 0, 0, true},     // the row below
        {2, 4, 0, 3, true},     // three rows below, lifted into it
        {3, 4, -16, 3, true},   // three rows below, one column right
        {2, 5, 0, 5, false},    // four rows below: drawn after the top tile
    };
    for (const objectcase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        newmap(6, 8);
        map->settop(2, 1, 5);
        fieldobject& o = place(0, c.x, c.y, 0);
        o.xoffset = c.xoffset;
        o.height = c.height;
        map->drawmap(*g);
        EXPECT_EQ(at(86, 55), c.covered ? tilecol(5) : spritecol(0));
    }
}

TEST_F(Mapdraw, TopTileIsLiftedByItsCellsHeight)
{
    map->settop(2, 1, 5);
    map->setheight(2, 1, 1);
    map->drawmap(*g);
    EXPECT_EQ(at(70, 16), tilecol(5));
    EXPECT_EQ(at(70, 47), tilecol(5));
    EXPECT_EQ(at(70, 48), siderow(0));
}

TEST_F(Mapdraw, NothingOfTheLastThreeWindowRowsTopLayerNorObjectsBelowTheWindow)
{
    newmap(25, 25);
    map->settop(2, 15, 5);   // window row 15, lifted into view: drawn
    map->setheight(2, 15, 2);
    map->settop(6, 16, 5);   // window row 16, lifted into view: never drawn
    map->setheight(6, 16, 4);
    place(0, 10, 19, 0).height = 19;   // window row 19: not drawn
    map->drawmap(*g);
    EXPECT_EQ(at(70, 460), tilecol(5));
    EXPECT_EQ(at(6 * 32 + 5, 460), tilecol(2));
    EXPECT_EQ(at(325, 300), tilecol(2));
}

TEST_F(Mapdraw, NumbersOutsideTheSheetsDrawNothing)
{
    newmap(3, 3);
    map->setnormal(0, 0, 300);
    map->setnormal(1, 0, -1000);
    map->settop(1, 0, 5000);
    map->setheight(2, 0, 30000);
    fieldobject& o = place(0, 1, 1, 210);
    o.frame = 20;
    o.effect[0].firstframe = 99;
    o.effect[0].frame = 5;
    o.effectcount = 1;
    place(1, 2, 2, 0).dir = -9;
    for (int k = 2; k < maxnpcs; k++)
        place(k, 0, 0, -1);
    map->npccount = 500;
    map->drawmap(*g);
    EXPECT_EQ(at(5, 5), siderow(5));   // only the side of the row above
    EXPECT_EQ(at(37, 5), siderow(5));
    EXPECT_EQ(at(37, 40), shadowover(tilecol(2)));   // the shadows alone
    EXPECT_EQ(at(70, 70), shadowover(tilecol(2)));
}

TEST_F(Mapdraw, SpriteBasesNearTheSheetsEndOrHugeDrawOnlyWhatIsOnIt)
{
    newmap(3, 3);
    fieldobject& huge = place(0, 1, 1, 2147483647);
    huge.dir = 3;
    huge.frame = 14;
    place(1, 2, 2, 2147483647 - 1);
    map->npccount = 2;
    orventhurt = true;
    map->drawmap(*g);   // no overflow: both are off the sheet
    EXPECT_EQ(at(37, 37), shadowover(tilecol(2)));
    EXPECT_EQ(at(70, 70), shadowover(tilecol(2)));
    orventhurt = false;
}

}
