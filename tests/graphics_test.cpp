#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "graphicsfixture.h"
#include "shell/globals.h"

namespace {

class Graphics : public ::testing::Test
{
protected:
    // The same object serves every test in the process; only the buffer and the globals are put
    // back, so a test must not change the sprites.
    graphicsclass& g = testgraphics();

    void SetUp() override
    {
        resetgame();
        clear_to_color(g.buffer, background());
    }
    void TearDown() override { resetgame(); }

    // Computed on each call because makecol packs a colour for the current colour depth. The grey
    // differs from black and from the mask colour, so a skipped pixel, an outline and a copied
    // mask pixel can be told apart.
    static int background() { return makecol(40, 40, 40); }
    int at(int x, int y) { return getpixel(g.buffer, x, y); }

    // True when nothing on the buffer differs from the background.
    bool untouched()
    {
        // Looks at all 640 by 480 pixels, so a stray drawing far from the expected place is
        // noticed too.
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                if (at(x, y) != background())
                    return false;
        return true;
    }
};

TEST_F(Graphics, SheetsAreCutIntoCellsOfTheirSizeInReadingOrder)
{
    struct sheetcase
    {
        BITMAP** cells;
        int count, sheet, w, h;
        std::set<int> present;   // the cells the tiny sheet reaches
    };
    // The cell numbers follow the full grid and not the tiny sheet. The tile sheet has 3 columns
    // and 2 rows in a grid 20 wide, so its second row starts at cell 20 and the present cells are
    // 0 to 2 and 20 to 22.
    const sheetcase sheets[] = {
        {g.tiles, 300, tilesheet, 32, 32, {0, 1, 2, 20, 21, 22}},
        {g.npcsprites, 216, peoplesheet, 32, 64, {0, 1, 12, 13}},
        {g.smallsprites, 100, smallsheet, 64, 64, {0, 1, 10, 11}},
        {g.rainsprites, 8, rainsheet, 32, 32, {0, 1, 2, 3, 4, 5, 6, 7}},
        {g.itemsprites, 12, itemsheet, 40, 40, {0, 1}},
        {g.cursorsprites, 4, cursorsheet, 15, 15, {0, 1, 2, 3}},
    };
    for (const sheetcase& s : sheets)
        for (int i = 0; i < s.count; i++) {
            // A cell the sheet doesn't reach must still be a bitmap of full size, filled with the
            // mask colour, so that drawing it shows nothing. The two opposite corners prove that
            // the cut starts and ends on the cell's border.
            BITMAP* cell = s.cells[i];
            ASSERT_NE(cell, nullptr) << "sheet " << s.sheet << " cell " << i;
            EXPECT_EQ(cell->w, s.w);
            EXPECT_EQ(cell->h, s.h);
            bool present = s.present.count(i) > 0;
            int fill = present ? cellcolour(s.sheet, i) : maskcolour();
            EXPECT_EQ(getpixel(cell, 0, 0), fill) << "sheet " << s.sheet << " cell " << i;
            EXPECT_EQ(getpixel(cell, s.w - 1, s.h - 1), fill) << "sheet " << s.sheet << " cell " << i;
            if (present) {
                EXPECT_EQ(getpixel(cell, 1, 1), maskcolour());
            }
        }
}

TEST_F(Graphics, WholePicturesBufferAndFontAreLoaded)
{
    ASSERT_NE(g.lightsprite, nullptr);
    EXPECT_EQ(g.lightsprite->w, 32);
    EXPECT_EQ(getpixel(g.lightsprite, 0, 0), cellcolour(lightsheet, 0));
    // The pictures are 20, 21, 22 and 23 pixels wide, so a picture in the wrong slot shows by its
    // width as well as its colour. Slots 4 to 19 have no file and must stay null.
    for (int i = 0; i < 4; i++) {
        ASSERT_NE(g.cutscenes[i], nullptr);
        EXPECT_EQ(g.cutscenes[i]->w, 20 + i);
        EXPECT_EQ(g.cutscenes[i]->h, 10);
        EXPECT_EQ(getpixel(g.cutscenes[i], 0, 0), cellcolour(cutsheet, i));
    }
    for (int i = 4; i < 20; i++)
        EXPECT_EQ(g.cutscenes[i], nullptr);
    ASSERT_NE(g.buffer, nullptr);
    EXPECT_EQ(g.buffer->w, 640);
    EXPECT_EQ(g.buffer->h, 480);
    EXPECT_EQ(bitmap_color_depth(g.buffer), 16);
    EXPECT_NE(g.fontfile, nullptr);
    ASSERT_NE(g.ttffont, nullptr);
    EXPECT_EQ(alfont_text_height(g.ttffont), 24);
}

using GraphicsDeath = Graphics;

// Each file in turn is replaced by junk while the others stay good, so the name in the error
// output must be that of the broken one. Loading has to end the process with exit code 1.
TEST_F(GraphicsDeath, AnUnreadableFileStopsTheGameNamingIt)
{
    const char* const files[] = {
        "tilemap.pcx", "people.pcx", "small.pcx", "lights.pcx", "rain.pcx", "items.pcx", "cursors.pcx",
        "cut0.pcx",    "cut3.pcx",   "font.dat",  "ANTQUAI.ttf",
    };
    std::string dir = writegraphicsdir();
    for (const char* file : files) {
        std::string path = dir + "/graphics/" + file;
        std::filesystem::rename(path, path + ".good");
        writefile(path, "not a picture");
        // The statement runs in a child process, so neither its change of folder nor its exit
        // touches the test itself. If chdir fails the child doesn't exit with code 1, and the
        // expectation fails instead of passing unnoticed.
        EXPECT_EXIT(
            {
                if (chdir(dir.c_str()) == 0)
                    new graphicsclass();
            },
            ::testing::ExitedWithCode(1), std::string("graphics/") + file);
        // The rename replaces the junk file, which leaves the folder whole for the next round.
        std::filesystem::rename(path + ".good", path);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(Graphics, DrawtileCopiesMaskPixelsAndDrawtranstileSkipsThem)
{
    // Tile 21 covers x 100 to 131 and y 50 to 81, so (131, 81) is its last pixel and (132, 82)
    // lies just outside. Pixel (101, 51) is the mask pixel, the one place where the two calls
    // differ.
    g.drawtile(100, 50, 21);
    EXPECT_EQ(at(100, 50), cellcolour(tilesheet, 21));
    EXPECT_EQ(at(101, 51), maskcolour());
    EXPECT_EQ(at(131, 81), cellcolour(tilesheet, 21));
    EXPECT_EQ(at(132, 82), background());

    g.drawtranstile(200, 50, 21);
    EXPECT_EQ(at(200, 50), cellcolour(tilesheet, 21));
    EXPECT_EQ(at(201, 51), background());
    EXPECT_EQ(at(231, 81), cellcolour(tilesheet, 21));
}

// Each masked primitive draws its cell at (x, y); a number outside its sheet draws nothing.
TEST_F(Graphics, MaskedPrimitivesDrawTheirCellAndNothingOutsideTheSheet)
{
    // Wraps each drawing call in one signature so that a single loop can check them all. The
    // sample is a cell that the tiny sheet really holds, since a missing cell would draw nothing
    // even for a valid number.
    struct primitive
    {
        const char* name;
        std::function<void(int, int, int)> draw;
        int sheet, count, sample;
    };
    const primitive primitives[] = {
        {"drawtranstile", [&](int x, int y, int n) { g.drawtranstile(x, y, n); }, tilesheet, 300, 20},
        {"drawnpc", [&](int x, int y, int n) { g.drawnpc(x, y, n); }, peoplesheet, 216, 12},
        {"drawsmall", [&](int x, int y, int n) { g.drawsmall(x, y, n); }, smallsheet, 100, 11},
        {"drawrainfall", [&](int x, int y, int n) { g.drawrainfall(x, y, n); }, rainsheet, 8, 7},
        {"drawcursor", [&](int x, int y, int n) { g.drawcursor(x, y, n); }, cursorsheet, 4, 3},
        {"drawitem", [&](int x, int y, int n) { g.drawitem(x, y, n); }, itemsheet, 12, 1},
        {"drawtile", [&](int x, int y, int n) { g.drawtile(x, y, n); }, tilesheet, 300, 2},
    };
    for (const primitive& p : primitives) {
        SCOPED_TRACE(p.name);
        clear_to_color(g.buffer, background());
        p.draw(300, 200, p.sample);
        EXPECT_EQ(at(300, 200), cellcolour(p.sheet, p.sample));
        EXPECT_EQ(at(299, 199), background());
        // Tries both sides of the range: for the tile sheet the last two are 300, the first number
        // past the end, and 800. The buffer is cleared each time so that an earlier drawing can't
        // be taken for a new one.
        for (int bad : {-1, -24, p.count, p.count + 500}) {
            clear_to_color(g.buffer, background());
            p.draw(300, 200, bad);
            EXPECT_TRUE(untouched()) << bad;
        }
    }
}

TEST_F(Graphics, DimageDrawsThePictureOfListEntryIAtItsPlace)
{
    // Entry 0 shows picture 2, which is 22 by 10 pixels; placed at (10, 20) it ends at x 31 and y
    // 29, so x 32 is still background.
    imageclass images;
    images.create(10, 20, 2);
    images.create(0, 0, 4);    // an empty slot
    images.create(0, 0, 25);   // beyond the slots
    images.create(0, 0, -1);
    g.dimage(0, images);
    EXPECT_EQ(at(10, 20), cellcolour(cutsheet, 2));
    EXPECT_EQ(at(11, 21), background());
    EXPECT_EQ(at(10 + 21, 29), cellcolour(cutsheet, 2));
    EXPECT_EQ(at(10 + 22, 29), background());

    clear_to_color(g.buffer, background());
    // Entries 1 to 3 exist but name no loaded picture, while -1, 10 and 1000 were never created in
    // the list. Both kinds must leave the buffer as it was.
    for (int i : {1, 2, 3, -1, 10, 1000})
        g.dimage(i, images);
    EXPECT_TRUE(untouched());
}

TEST_F(Graphics, FadeZeroLeavesTheFrameAndFullFadeMakesItBlack)
{
    g.drawtile(0, 0, 1);
    g.fade(0);
    EXPECT_EQ(at(0, 0), cellcolour(tilesheet, 1));
    EXPECT_EQ(at(320, 240), background());

    g.fade(255);
    // Two corners and the middle stand for the whole frame; the first had a tile on it, so black
    // there shows that the fade covers drawings as well as background.
    for (int p : {at(0, 0), at(320, 240), at(639, 479)})
        EXPECT_EQ(p, makecol(0, 0, 0));

    // Back in the solid mode: a filled rectangle is drawn as it is.
    rectfill(g.buffer, 0, 0, 3, 3, makecol(200, 100, 40));
    EXPECT_EQ(at(1, 1), makecol(200, 100, 40));
}

TEST_F(Graphics, HalfFadeDarkensEveryPixel)
{
    // Level 128 of 255 keeps about half, so 200 should end near 100. The wide bounds leave room
    // for the rounding of 16-bit colours, and equal corners show that the fade is even.
    clear_to_color(g.buffer, makecol(200, 200, 200));
    g.fade(128);
    int p = at(639, 479);
    EXPECT_GT(getr(p), 60);
    EXPECT_LT(getr(p), 140);
    EXPECT_EQ(at(0, 0), p);
}

TEST_F(Graphics, RainCoversTheWholeBufferWithTheFrameAndAWash)
{
    // Cell 3 is a valid rain frame. The buffer holds 20 by 15 cells of 32 pixels, exactly 640 by
    // 480, so the pixels read at (5, 5) and (1, 1) must repeat at the same offsets in each cell.
    rainframe = 3;
    g.rain();
    int sprite = at(5, 5);
    int hole = at(1, 1);   // the mask pixel of the rain picture: the wash alone
    EXPECT_NE(sprite, cellcolour(rainsheet, 3));   // washed over
    EXPECT_NE(hole, background());
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 20; c++) {
            EXPECT_EQ(at(32 * c + 5, 32 * r + 5), sprite);
            EXPECT_EQ(at(32 * c + 31, 32 * r + 31), sprite);
            EXPECT_EQ(at(32 * c + 1, 32 * r + 1), hole);
        }
    rectfill(g.buffer, 0, 0, 3, 3, makecol(200, 100, 40));
    EXPECT_EQ(at(1, 1), makecol(200, 100, 40));

    // A frame outside the sheet still washes the frame, without pictures.
    clear_to_color(g.buffer, background());
    rainframe = 9;
    g.rain();
    // With no picture drawn, even a pixel that a sprite would cover gets the plain wash over the
    // background, the same colour as the mask hole measured before.
    EXPECT_EQ(at(5, 5), hole);
}

TEST_F(Graphics, EmptyBoxIsFiveByFivePixels)
{
    clear_to_color(g.buffer, makecol(255, 255, 255));
    g.box(100, 100, 0, 0);
    int black = makecol(0, 0, 0), grey = makecol(196, 196, 196), white = makecol(255, 255, 255);
    for (int y = 95; y <= 105; y++)
        for (int x = 95; x <= 105; x++) {
            // The ring is the larger of the two distances from (100, 100). Rings 0 and 2 are
            // black, 1 is grey and 3 or more is still white, so the box covers 98 to 102 both
            // ways.
            int ring = std::max(std::abs(x - 100), std::abs(y - 100));
            int expected = ring >= 3 ? white : ring == 1 ? grey : black;
            EXPECT_EQ(at(x, y), expected) << x << "," << y;
        }
}

TEST_F(Graphics, BoxFillsTranslucentBlueInsideAThreePixelFrameAndEndsSolid)
{
    clear_to_color(g.buffer, makecol(0, 0, 0));
    // The inside runs from 101 to 119 and from 101 to 109. Outside it the frame goes black, grey,
    // black, which at the right edge means x 120, 121 and 122.
    g.box(100, 100, 20, 10);
    int fill = at(110, 105);
    EXPECT_GT(getb(fill), getg(fill));
    EXPECT_GT(getg(fill), getr(fill));
    EXPECT_LT(getb(fill), 160);   // translucent over black
    EXPECT_EQ(at(101, 101), fill);
    EXPECT_EQ(at(119, 109), fill);
    EXPECT_EQ(at(100, 105), makecol(0, 0, 0));
    EXPECT_EQ(at(120, 105), makecol(0, 0, 0));
    EXPECT_EQ(at(121, 111), makecol(196, 196, 196));
    EXPECT_EQ(at(122, 112), makecol(0, 0, 0));
    EXPECT_EQ(at(123, 113), makecol(0, 0, 0));   // the old black, untouched

    rectfill(g.buffer, 0, 0, 3, 3, makecol(200, 100, 40));
    EXPECT_EQ(at(1, 1), makecol(200, 100, 40));
}

// The shadow is drawn with the blender the last translucent drawing left behind.
TEST_F(Graphics, DrawlightUsesTheBlenderLeftBehind)
{
    // Draws the light over the same background with a burn blender of known strength and returns
    // the pixel that lies at (5, 5) in the light. It sets the global blender itself, so it must
    // run before the box and the fade whose leftover is tested.
    auto reference = [&](int alpha) {
        BITMAP* b = create_bitmap(32, 32);
        clear_to_color(b, background());
        set_burn_blender(0, 0, 0, alpha);
        draw_trans_sprite(b, g.lightsprite, 0, 0);
        int p = getpixel(b, 5, 5);
        destroy_bitmap(b);
        return p;
    };
    int afterbox = reference(96), afterfade = reference(200);
    // If both strengths gave the same colour, the checks below couldn't tell which blender was in
    // use.
    ASSERT_NE(afterbox, afterfade);

    // The box stands far from the 32 by 32 area read below, so it affects the shadow only through
    // the blender it leaves.
    g.box(600, 400, 2, 2);
    g.drawlight(100, 100);
    EXPECT_EQ(at(105, 105), afterbox);
    EXPECT_EQ(at(101, 101), background());   // mask pixel skipped

    clear_to_color(g.buffer, background());
    g.fade(200);
    // The fade has darkened the buffer, and the reference was drawn over plain background.
    // Clearing restores the colour but leaves the blender alone.
    clear_to_color(g.buffer, background());
    g.drawlight(100, 100);
    EXPECT_EQ(at(105, 105), afterfade);
}

TEST_F(Graphics, ClsWhiteAndRender)
{
    g.white();
    EXPECT_EQ(at(0, 0), makecol(255, 255, 255));
    EXPECT_EQ(at(639, 479), makecol(255, 255, 255));
    g.cls();
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(639, 479), 0);
    g.render();   // headless: no screen, nothing to do
}

// print: four black copies one pixel left, right, up and down, then the text in the
// style's colour over them, so the outline never covers the text.
TEST_F(Graphics, PrintLeavesTheColouredTextOnTopOfItsOutline)
{
    const int colours[6][3] = {{255, 255, 255}, {255, 255, 32}, {160, 31, 6},
                               {0, 128, 255},   {24, 160, 6},   {80, 160, 120}};
    const std::string text = "Hag, 1";
    // The text is drawn once without an outline on black, so every pixel that isn't 0 belongs to a
    // letter. This serves as the map of where colour and outline are due.
    BITMAP* plain = create_bitmap(640, 480);
    clear_bitmap(plain);
    alfont_textout(plain, g.ttffont, text.c_str(), 50, 60, makecol(255, 255, 255));
    auto ink = [&](int x, int y) { return getpixel(plain, x, y) != 0; };

    // Styles -1 and 6 lie just outside the table and must come out in the white of style 0.
    for (int style = -1; style <= 6; style++) {
        SCOPED_TRACE(style);
        const int* c = colours[style >= 0 && style <= 5 ? style : 0];
        int colour = makecol(c[0], c[1], c[2]);
        clear_to_color(g.buffer, background());
        g.print(50, 60, text, style);
        int inked = 0, outlined = 0;
        for (int y = 40; y < 110; y++)
            for (int x = 30; x < 200; x++) {
                // A pixel is outline when a direct neighbour is ink and it isn't ink itself.
                // Diagonal neighbours don't count, because the black copies are moved along one
                // axis only.
                bool edge = ink(x - 1, y) || ink(x + 1, y) || ink(x, y - 1) || ink(x, y + 1);
                int expected = ink(x, y) ? colour : edge ? makecol(0, 0, 0) : background();
                ASSERT_EQ(at(x, y), expected) << x << "," << y;
                inked += ink(x, y);
                outlined += !ink(x, y) && edge;
            }
        // Without these counts a font that draws nothing would pass every comparison above.
        EXPECT_GT(inked, 50);
        EXPECT_GT(outlined, 50);
    }
    destroy_bitmap(plain);
}

// A line longer than the screen, printed across each edge of the buffer, shows
// exactly what the same print shows where nothing of it is cut: on a buffer
// that holds the whole line. The positions put the line's start, its end and its
// top and bottom rows of ink just inside, on and just outside each edge, where
// one outline pass shows and the next does not.
TEST_F(Graphics, ALongLinePrintedAcrossTheEdgesShowsWhatTheWholeLineShows)
{
    std::string text;
    for (int i = 0; (int)text.size() < 1000; i++)
        text += "Jaunty fjords, quill & ink " + std::to_string(i) + ". ";
    text.resize(1000);
    const int margin = 40;
    int length = alfont_text_length(g.ttffont, text.c_str());
    BITMAP* screenbuffer = g.buffer;
    BITMAP* whole = create_bitmap(length + 2 * margin, 24 + 2 * margin);
    clear_to_color(whole, background());
    g.buffer = whole;
    g.print(margin, margin, text, 5);
    g.buffer = screenbuffer;

    // The ink of the whole line, from its top-left corner, right and bottom exclusive.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = 0; y < whole->h; y++)
        for (int x = 0; x < whole->w; x++)
            if (getpixel(whole, x, y) != background()) {
                left = std::min(left, x - margin);
                top = std::min(top, y - margin);
                right = std::max(right, x + 1 - margin);
                bottom = std::max(bottom, y + 1 - margin);
            }
    ASSERT_GT(left, -margin / 2);
    ASSERT_GT(top, -margin / 2);
    ASSERT_LT(bottom, 24 + margin / 2);

    // (x, y, whether some of it shows): the outermost ink of the print, outline
    // and all, lands one pixel outside, on, and one pixel inside the edge.
    std::vector<std::tuple<int, int, bool>> places;
    for (int d = -1; d <= 1; d++) {
        places.emplace_back(-left + d - length / 2, -top + d, true);   // the middle across the left edge, the top ink across row 0
        places.emplace_back(640 - left - d - 1, 480 - bottom + d, d >= 0);   // from column 639 on, to row 479
        places.emplace_back(-right + d + 1, 200, d >= 0);   // the end on column 0
        places.emplace_back(100, -bottom + d + 1, d >= 0);   // the lowest ink on row 0
        places.emplace_back(100, 480 - top - d - 1, d >= 0);   // the top ink on row 479
    }
    for (const auto& p : places) {
        int px = std::get<0>(p), py = std::get<1>(p);
        SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
        clear_to_color(g.buffer, background());
        g.print(px, py, text, 5);
        bool shown = false;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int wx = x - px + margin, wy = y - py + margin;
                bool inwhole = wx >= 0 && wy >= 0 && wx < whole->w && wy < whole->h;
                int expected = inwhole ? getpixel(whole, wx, wy) : background();
                ASSERT_EQ(at(x, y), expected) << x << "," << y;
                shown = shown || expected != background();
            }
        EXPECT_EQ(shown, std::get<2>(p));
    }
    destroy_bitmap(whole);
}

}
