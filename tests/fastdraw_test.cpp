// The burn blender's fast fill and shadow draw against the library's own
// drawing: every destination colour, for every colour and alpha the game
// draws with, with clipping, and the library's path for anything else.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "display/fastdraw.h"
#include "graphicsfixture.h"

namespace {

// 256 by 256 pixels holding every 16-bit value once.
BITMAP* everycolour()
{
    BITMAP* b = create_bitmap_ex(16, 256, 256);
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++)
            ((uint16_t*)b->line[y])[x] = (uint16_t)(y * 256 + x);
    return b;
}

// The position of the first pixel where a and b differ, or "" when none does.
std::string firstdifference(BITMAP* a, BITMAP* b)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(getpixel(a, x, y)) +
                       " against " + std::to_string(getpixel(b, x, y));
    return "";
}

// Unclipped, the library writes wherever it is told; the fast paths keep to
// the bitmap, as the library does with the clip rectangle on the whole bitmap.
void clipwhole(BITMAP* b)
{
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
    set_clip_state(b, true);
}

// A sprite drawn by the library and by the fast path at each place, on
// bitmaps of every colour with the clip rectangle (10, 20) to (229, 239) on
// and off.
template <class library, class fastpath>
void compareatplaces(BITMAP* sprite, const std::vector<std::pair<int, int>>& places, library drawlibrary,
                     fastpath drawfast)
{
    for (bool clipped : {true, false})
        for (auto [x, y] : places) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + (clipped ? " clipped" : ""));
            BITMAP* expected = everycolour();
            BITMAP* actual = everycolour();
            for (BITMAP* b : {expected, actual}) {
                set_clip_rect(b, 10, 20, 230, 240);
                set_clip_state(b, clipped);
            }
            if (!clipped)
                clipwhole(expected);
            drawlibrary(expected, sprite, x, y);
            drawfast(actual, sprite, x, y);
            EXPECT_EQ(firstdifference(expected, actual), "");
            destroy_bitmap(expected);
            destroy_bitmap(actual);
        }
}

struct fill
{
    int r, g, b, alpha;
};

// The fills of the game: the fade at every level, the rain wash, the box
// panel and the help band.
std::vector<fill> gamefills()
{
    std::vector<fill> fills;
    for (int level = 0; level < 256; level++)
        fills.push_back({0, 0, 0, level});
    fills.push_back({0, 0, 64, 64});
    fills.push_back({6, 80, 160, 96});
    fills.push_back({0, 0, 128, 128});
    return fills;
}

void libraryfill(BITMAP* b, int x1, int y1, int x2, int y2, const fill& f)
{
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_burn_blender(0, 0, 0, f.alpha);
    rectfill(b, x1, y1, x2, y2, makecol16(f.r, f.g, f.b));
    solid_mode();
}

void fastfill(BITMAP* b, int x1, int y1, int x2, int y2, const fill& f)
{
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_burn_blender(0, 0, 0, f.alpha);
    transfill(b, x1, y1, x2, y2, makecol16(f.r, f.g, f.b));
    solid_mode();
}

// The colours of the shadow picture the game draws: the game's own when it
// is built, else the test sheet's.
std::set<int> shadowcolours()
{
    BITMAP* light = load_pcx("graphics/lights.pcx", nullptr);
    std::set<int> colours;
    if (!light)
        colours = {cellcolour(lightsheet, 0)};
    for (int y = 0; light && y < light->h; y++)
        for (int x = 0; x < light->w; x++)
            if (getpixel(light, x, y) != MASK_COLOR_16)
                colours.insert(getpixel(light, x, y));
    if (light)
        destroy_bitmap(light);
    return colours;
}

}  // namespace

TEST(FastDraw, FillsMatchTheLibraryForEveryDestinationColour)
{
    for (const fill& f : gamefills()) {
        SCOPED_TRACE(std::to_string(f.r) + " " + std::to_string(f.g) + " " + std::to_string(f.b) + " alpha " +
                     std::to_string(f.alpha));
        BITMAP* expected = everycolour();
        BITMAP* actual = everycolour();
        libraryfill(expected, 0, 0, 255, 255, f);
        fastfill(actual, 0, 0, 255, 255, f);
        EXPECT_EQ(firstdifference(expected, actual), "");
        destroy_bitmap(expected);
        destroy_bitmap(actual);
    }
}

TEST(FastDraw, FillsClipAsTheLibraryDoes)
{
    const fill f = {6, 80, 160, 96};
    struct corners
    {
        int x1, y1, x2, y2;
    };
    const corners cases[] = {{-40, -40, 50, 60}, {250, 250, 300, 280}, {90, 80, 10, 20}, {-5, 10, -1, 20},
                             {300, 0, 400, 10}, {0, 0, 0, 0},         {100, 5, 100, 5}, {40, 300, 10, -300},
                             {150, 100, 250, 150}, {100, 150, 150, 250}, {195, 185, 205, 195}, {15, 25, 25, 35},
                             {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 40, INT_MIN, 50},
                             {INT_MIN, 0, INT_MIN + 5, 10}, {0, INT_MAX - 5, 10, INT_MAX}};
    for (bool clipped : {false, true})
        for (const corners& c : cases) {
            SCOPED_TRACE(std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + std::to_string(c.x2) + " " +
                         std::to_string(c.y2) + (clipped ? " clipped" : ""));
            BITMAP* expected = everycolour();
            BITMAP* actual = everycolour();
            for (BITMAP* b : {expected, actual}) {
                set_clip_rect(b, 20, 30, 200, 190);
                set_clip_state(b, clipped);
            }
            if (!clipped)
                clipwhole(expected);
            libraryfill(expected, c.x1, c.y1, c.x2, c.y2, f);
            fastfill(actual, c.x1, c.y1, c.x2, c.y2, f);
            EXPECT_EQ(firstdifference(expected, actual), "");
            destroy_bitmap(expected);
            destroy_bitmap(actual);
        }
}

// A sprite of one colour (with mask pixels) over every destination colour,
// for every colour of the game's shadow at the game's alpha, and a few others.
TEST(FastDraw, ShadowsMatchTheLibraryForEveryDestinationColour)
{
    BITMAP* sprite = create_bitmap_ex(16, 256, 256);
    BITMAP* expected = create_bitmap_ex(16, 256, 256);
    BITMAP* actual = create_bitmap_ex(16, 256, 256);
    std::vector<std::pair<int, int>> draws;
    for (int colour : shadowcolours())
        draws.push_back({colour, 128});
    for (int colour : {0, 0xffff, 0x1234, 0xf81e, 0x07e0})
        for (int alpha : {0, 7, 8, 96, 255})
            draws.push_back({colour, alpha});
    for (auto [colour, alpha] : draws) {
        SCOPED_TRACE("colour " + std::to_string(colour) + " alpha " + std::to_string(alpha));
        clear_to_color(sprite, colour);
        for (int i = 0; i < 256; i++)
            putpixel(sprite, i, (i * 7) % 256, MASK_COLOR_16);
        BITMAP* start = everycolour();
        blit(start, expected, 0, 0, 0, 0, 256, 256);
        blit(start, actual, 0, 0, 0, 0, 256, 256);
        destroy_bitmap(start);
        set_burn_blender(0, 0, 0, alpha);
        draw_trans_sprite(expected, sprite, 0, 0);
        transsprite(actual, sprite, 0, 0);
        ASSERT_EQ(firstdifference(expected, actual), "");
    }
    destroy_bitmap(sprite);
    destroy_bitmap(expected);
    destroy_bitmap(actual);
}

TEST(FastDraw, ShadowsClipAsTheLibraryDoes)
{
    BITMAP* sprite = create_bitmap_ex(16, 32, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++)
            putpixel(sprite, x, y, (x + y) % 5 == 0 ? MASK_COLOR_16 : makecol16(8 * x, 4 * y, 100));
    // Around the bitmap's edges and the clip rectangle's (10, 20) to (229, 239).
    // Around the bitmap's edges and the clip rectangle's.
    const std::vector<std::pair<int, int>> places = {
        {-20, -20}, {-31, 5},  {-32, 5},   {240, 250}, {250, 200}, {255, 255}, {256, 0},   {10, 300},
        {100, 100}, {5, -31},  {9, 19},    {10, 20},   {11, 21},   {-22, 40},  {-21, 40},  {40, -12},
        {40, -11},  {198, 208}, {199, 209}, {229, 239}, {230, 240}, {-1000000, 5}, {1000000, 1000000}};
    set_burn_blender(0, 0, 0, 128);
    compareatplaces(sprite, places, draw_trans_sprite, transsprite);
    destroy_bitmap(sprite);
}

// Masked sprites of odd sizes (the fast loop's ends), with mask pixels
// scattered over them, at the edges of the bitmap and of its clip rectangle.
TEST(FastDraw, MaskedSpritesMatchTheLibrary)
{
    BITMAP* sprite = create_bitmap_ex(16, 37, 23);
    for (int y = 0; y < sprite->h; y++)
        for (int x = 0; x < sprite->w; x++)
            putpixel(sprite, x, y, (x * y + x) % 3 == 0 ? MASK_COLOR_16 : (x * 1777 + y * 91) & 0xffff);
    const std::vector<std::pair<int, int>> places = {
        {-20, -10}, {-36, 5},  {-37, 5},   {0, 0},     {219, 233}, {220, 234}, {240, 250}, {9, 19},  {10, 20},
        {11, 21},   {193, 217}, {194, 218}, {229, 239}, {230, 240}, {5, -22},   {5, -23},   {-1000000, 3}, {3, 1000000}};
    compareatplaces(sprite, places, draw_sprite, maskedsprite);
    destroy_bitmap(sprite);
}

// Where the clipping's differences pass the end of int (a script can put a
// picture at any int): nothing is drawn, by the fast paths or by the library
// for the sprites it draws itself.
TEST(FastDraw, SpritesAtTheEndsOfIntDrawNothing)
{
    BITMAP* sprite = create_bitmap_ex(16, 37, 23);
    clear_to_color(sprite, makecol16(10, 200, 30));
    BITMAP* paletted = create_bitmap_ex(8, 30, 20);
    clear_to_color(paletted, 7);
    const int far[] = {INT_MIN, INT_MIN + 1, -2147483600, -2147483300, -2147483009, INT_MAX - 600, INT_MAX};
    const int near[] = {-5, 0, 100};
    std::vector<std::pair<int, int>> places;
    for (int a : far) {
        for (int b : near) {
            places.push_back({a, b});
            places.push_back({b, a});
        }
        for (int b : far)
            places.push_back({a, b});
    }
    BITMAP* untouched = everycolour();
    BITMAP* b = everycolour();
    set_clip_rect(b, 10, 20, 230, 240);
    set_burn_blender(0, 0, 0, 128);
    for (bool clipped : {true, false})
        for (auto [x, y] : places) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y) + (clipped ? " clipped" : ""));
            set_clip_state(b, clipped);
            maskedsprite(b, sprite, x, y);
            transsprite(b, sprite, x, y);
            maskedsprite(b, paletted, x, y);
            ASSERT_EQ(firstdifference(untouched, b), "");
        }
    destroy_bitmap(b);
    destroy_bitmap(untouched);
    destroy_bitmap(paletted);
    destroy_bitmap(sprite);
}

// Another blender, or the solid mode, is drawn by the library itself.
TEST(FastDraw, OtherBlendersAndModesGoToTheLibrary)
{
    const fill f = {6, 80, 160, 96};
    BITMAP* expected = everycolour();
    BITMAP* actual = everycolour();
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_trans_blender(0, 0, 0, 96);
    rectfill(expected, 10, 10, 200, 100, makecol16(f.r, f.g, f.b));
    transfill(actual, 10, 10, 200, 100, makecol16(f.r, f.g, f.b));
    solid_mode();
    set_burn_blender(0, 0, 0, 96);
    rectfill(expected, 50, 50, 100, 220, 1234);
    transfill(actual, 50, 50, 100, 220, 1234);
    set_trans_blender(0, 0, 0, 128);
    BITMAP* sprite = create_bitmap_ex(16, 40, 40);
    clear_to_color(sprite, makecol16(200, 10, 90));
    draw_trans_sprite(expected, sprite, 120, 130);
    transsprite(actual, sprite, 120, 130);
    BITMAP* paletted = create_bitmap_ex(8, 30, 20);
    clear_to_color(paletted, 7);
    putpixel(paletted, 3, 3, 0);
    draw_sprite(expected, paletted, 30, 160);
    maskedsprite(actual, paletted, 30, 160);
    EXPECT_EQ(firstdifference(expected, actual), "");
    destroy_bitmap(paletted);
    destroy_bitmap(sprite);
    destroy_bitmap(expected);
    destroy_bitmap(actual);
}
