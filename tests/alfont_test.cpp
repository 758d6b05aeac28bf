#include <allegro.h>
#include <gtest/gtest.h>

#include "display/alfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>
#include "graphicsfixture.h"
#include "testutil.h"

namespace {

class Alfont : public ::testing::Test
{
protected:
    static ALFONT_FONT* font;
    BITMAP* b = nullptr;

    static void SetUpTestSuite()
    {
        alfont_init();
        // The font stays loaded between tests, so a size set by one would reach the next without
        // SetUp().
        if (!font)
            font = alfont_load_font(testfontpath().c_str());
    }

    void SetUp() override
    {
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(alfont_set_font_size(font, 24), 0);
        alfont_text_mode(-1);
        b = create_bitmap(200, 60);
        clear_to_color(b, paper());
    }
    void TearDown() override
    {
        alfont_text_mode(-1);
        destroy_bitmap(b);
    }

    // The colours are made on request because makecol() depends on the colour depth in force at
    // the time.
    static int paper() { return makecol(0, 0, 128); }
    static int ink() { return makecol(255, 255, 0); }

    // The bounding box of the pixels that are not paper: x1, y1, x2, y2 (inclusive).
    struct area
    {
        // The limits start inside out, so the first inked pixel sets all four. With no ink x2
        // stays -1, which a test can check for.
        int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
    };
    area inked()
    {
        area a;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++)
                if (getpixel(b, x, y) != paper()) {
                    a.x1 = std::min(a.x1, x);
                    a.y1 = std::min(a.y1, y);
                    a.x2 = std::max(a.x2, x);
                    a.y2 = std::max(a.y2, y);
                }
        return a;
    }
};

ALFONT_FONT* Alfont::font = nullptr;

TEST_F(Alfont, SizeIsTheLineHeightInPixels)
{
    for (int size : {10, 16, 24, 37, 48}) {
        EXPECT_EQ(alfont_set_font_size(font, size), 0) << size;
        EXPECT_EQ(alfont_text_height(font), size);
    }
    EXPECT_EQ(alfont_load_font("/nonexistent.ttf"), nullptr);
    // A size of 0 must be refused with -1, not accepted as an empty font.
    EXPECT_EQ(alfont_set_font_size(font, 0), -1);
}

TEST_F(Alfont, GlyphsAreOneBitInOneColourWithNoBackground)
{
    alfont_textout(b, font, "Quag", 10, 10, ink());
    int inkpixels = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            int p = getpixel(b, x, y);
            ASSERT_TRUE(p == paper() || p == ink()) << x << "," << y;
            inkpixels += p == ink();
        }
    // Without a minimum of ink, a blank bitmap would pass the colour test above.
    EXPECT_GT(inkpixels, 100);
}

// The line's top-left corner is the given point: the cap of "H" stands below it with
// room for accents, the baseline lies above the descender of "g", all inside the line.
TEST_F(Alfont, TextHangsFromTheTopLeftOfItsLine)
{
    alfont_textout(b, font, "H", 20, 10, ink());
    area h = inked();
    EXPECT_GE(h.x1, 20);
    EXPECT_LE(h.x1, 24);
    EXPECT_GT(h.y1, 10);
    EXPECT_LT(h.y2, 10 + 24);

    clear_to_color(b, paper());
    alfont_textout(b, font, "g", 20, 10, ink());
    area g = inked();
    // The tail of "g" must reach lower than the foot of "H" yet stay above row 34, the end of a
    // 24-pixel line that starts at 10.
    EXPECT_GT(g.y2, h.y2);
    EXPECT_LT(g.y2, 10 + 24);
}

TEST_F(Alfont, AdvancesByWholePixelsWithoutKerning)
{
    int a = alfont_text_length(font, "A"), v = alfont_text_length(font, "V");
    EXPECT_GT(a, 0);
    // "AV" is a pair that kerning would draw together. With advances of 17 and 16 the four letters
    // must measure exactly 66.
    EXPECT_EQ(alfont_text_length(font, "AVAV"), 2 * (a + v));
    EXPECT_EQ(alfont_text_length(font, ""), 0);

    // The second "V" of "VV" is the first one moved on by exactly one advance.
    alfont_textout(b, font, "V", 10, 10, ink());
    BITMAP* one = create_bitmap(200, 60);
    blit(b, one, 0, 0, 0, 0, 200, 60);
    clear_to_color(b, paper());
    // Starting one advance to the left puts the second "V" at column 10, where the single one was
    // drawn.
    alfont_textout(b, font, "VV", 10 - v, 10, ink());
    for (int y = 0; y < 60; y++)
        for (int x = 10; x < 10 + v; x++)
            ASSERT_EQ(getpixel(b, x, y), getpixel(one, x, y)) << x << "," << y;
    destroy_bitmap(one);
}

TEST_F(Alfont, TextIsClippedToTheBitmap)
{
    set_clip_rect(b, 50, 20, 80, 40);
    alfont_textout(b, font, "WWWWWWWWWWWWWWWWWWWW", 0, 10, ink());
    area a = inked();
    // This must come first: an empty area has x1 and y1 at 10000 and x2 and y2 at -1, which would
    // pass the four limits below.
    ASSERT_GE(a.x2, 0);
    EXPECT_GE(a.x1, 50);
    EXPECT_LE(a.x2, 80);
    EXPECT_GE(a.y1, 20);
    EXPECT_LE(a.y2, 40);
    // With the clip back to the whole bitmap, the loops draw across its edges and far beyond them;
    // the test here is that the calls return.
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
    for (int x : {-500, -30, 190, 100000})
        for (int y : {-500, -20, 55, 100000})
            alfont_textout(b, font, "Wg", x, y, ink());
}

TEST_F(Alfont, AVeryLongLineStopsAtTheClipEdge)
{
    // About a million letters, of which only a handful fit in 200 pixels. The limit of 5
    // milliseconds of processor time is there to catch a loop that goes on past the edge.
    std::string line(1 << 20, 'W');
    clock_t start = clock();
    alfont_textout(b, font, line.c_str(), 10, 10, ink());
    double seconds = double(clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 0.005);
    area a = inked();
    EXPECT_GE(a.x2, b->w - 30);   // the visible part is drawn up to the edge
}

TEST_F(Alfont, TextModeFillsTheLineBehindTheText)
{
    alfont_text_mode(makecol(0, 255, 0));
    alfont_textout(b, font, "x", 10, 10, ink());
    int w = alfont_text_length(font, "x");
    area a = inked();
    // The filled box counts as ink, so the area is the full advance wide and the full line high:
    // rows 10 to 33, whatever the shape of the "x".
    EXPECT_EQ(a.x1, 10);
    EXPECT_EQ(a.y1, 10);
    EXPECT_EQ(a.x2, 10 + w - 1);
    EXPECT_EQ(a.y2, 10 + 24 - 1);
}

// Text is read as UTF-8; a byte that starts no valid sequence stands for itself.
TEST_F(Alfont, Utf8AndStrayBytes)
{
    // The two bytes encode U+00E9, and the lone byte E9 stands for the same character, so the
    // widths agree.
    EXPECT_EQ(alfont_text_length(font, "\xc3\xa9"), alfont_text_length(font, "\xe9"));
    // 0x41 cannot continue a sequence, so C3 stands for itself and the "A" keeps its own width.
    EXPECT_EQ(alfont_text_length(font, "\xc3"), alfont_text_length(font, "\xc3\x41") - alfont_text_length(font, "A"));
    // Both strings end in the middle of a sequence, so the decoder must stop at the terminator and
    // not read on for the bytes it expects.
    alfont_textout(b, font, "\xe2\x82", 10, 10, ink());
    alfont_textout(b, font, "\xf0", 10, 10, ink());
}

TEST_F(Alfont, ChangingTheSizeRendersAnew)
{
    int small = alfont_text_length(font, "Mm");
    alfont_set_font_size(font, 48);
    // Doubling the size should about double the width; asking for more than one and a half times
    // leaves room for rounding. A length of 40 at size 24 must grow beyond 60.
    EXPECT_GT(alfont_text_length(font, "Mm"), small * 3 / 2);
    alfont_textout(b, font, "M", 0, 0, ink());
    // Ink below row 24 shows that the glyph itself was rendered anew, since a 24-pixel line drawn
    // from row 0 ends at row 23.
    EXPECT_GT(inked().y2, 24);
}

// UTF-8 of one code point.
std::string utf8(unsigned c)
{
    if (c < 0x80)
        return std::string(1, (char)c);
    if (c < 0x800)
        return {(char)(0xc0 | (c >> 6)), (char)(0x80 | (c & 0x3f))};
    if (c < 0x10000)
        return {(char)(0xe0 | (c >> 12)), (char)(0x80 | ((c >> 6) & 0x3f)), (char)(0x80 | (c & 0x3f))};
    return {(char)(0xf0 | (c >> 18)), (char)(0x80 | ((c >> 12) & 0x3f)), (char)(0x80 | ((c >> 6) & 0x3f)),
            (char)(0x80 | (c & 0x3f))};
}

// Every glyph is rendered when the size is set: drawing and measuring any text,
// even 200,000 characters never drawn before, allocate nothing.
TEST_F(Alfont, DrawingAllocatesNothingWhateverTheCharacters)
{
    if (sanitized)
        GTEST_SKIP() << "the sanitizer's allocator keeps no count of its own";
    // Lines of 20 characters from U+0100 on, the surrogates left out.
    std::vector<std::string> texts(10000);
    std::string all;
    unsigned c = 0x100;
    for (std::string& text : texts)
        for (int i = 0; i < 20; i++, c++) {
            if (c == 0xd800)
                c = 0xe000;
            text += utf8(c);
        }
    for (const std::string& text : texts)
        all += text;

    struct mallinfo2 before = mallinfo2();
    for (const std::string& text : texts)
        alfont_textout(b, font, text.c_str(), 0, 10, ink());
    int length = alfont_text_length(font, all.c_str());
    struct mallinfo2 after = mallinfo2();
    EXPECT_EQ(after.uordblks, before.uordblks);
    EXPECT_EQ(after.hblkhd, before.hblkhd);
    EXPECT_GT(length, 200000);
}

// The ink of one pixel of an 8-, 16- or 32-bit bitmap, read straight from its line.
bool inkat(BITMAP* b, int x, int y, int ink)
{
    switch (bitmap_color_depth(b)) {
    case 8:
        return b->line[y][x] == (uint8_t)ink;
    case 16:
        return ((uint16_t*)b->line[y])[x] == (uint16_t)ink;
    default:
        return ((uint32_t*)b->line[y])[x] == (uint32_t)ink;
    }
}

// A line drawn where nothing of it is cut: every glyph lands on this 8-bit
// bitmap, with its line's top-left corner at (margin, margin) and room to spare.
struct wholeline
{
    static const int margin = 40, ink = 1;
    BITMAP* bits;

    wholeline(ALFONT_FONT* font, const std::string& text)
        : bits(create_bitmap_ex(8, alfont_text_length(font, text.c_str()) + 2 * margin, 24 + 2 * margin))
    {
        clear_bitmap(bits);
        alfont_textout(bits, font, text.c_str(), margin, margin, ink);
    }
    ~wholeline() { destroy_bitmap(bits); }
    wholeline(const wholeline&) = delete;
    wholeline& operator=(const wholeline&) = delete;

    // Whether the line drawn at (x, y) inks the pixel (px, py).
    bool inked(long long x, long long y, int px, int py) const
    {
        long long wx = px - x + margin, wy = py - y + margin;
        return wx >= 0 && wy >= 0 && wx < bits->w && wy < bits->h && inkat(bits, (int)wx, (int)wy, ink);
    }
    // The inked rectangle from the line's top-left corner, right and bottom
    // exclusive; false when there is no ink or it comes near the edges, so
    // that some might have fallen outside.
    bool inkbox(int& left, int& top, int& right, int& bottom) const
    {
        left = top = INT_MAX;
        right = bottom = INT_MIN;
        for (int y = 0; y < bits->h; y++)
            for (int x = 0; x < bits->w; x++)
                if (inkat(bits, x, y, ink)) {
                    left = std::min(left, x - margin);
                    top = std::min(top, y - margin);
                    right = std::max(right, x + 1 - margin);
                    bottom = std::max(bottom, y + 1 - margin);
                }
        int near = margin / 2;
        return left != INT_MAX && left + margin >= near && top + margin >= near &&
               right + margin <= bits->w - near && bottom + margin <= bits->h - near;
    }
};

// Every character the font maps, read with FreeType itself.
std::vector<unsigned> mappedcharacters(const std::string& path)
{
    std::vector<unsigned> codes;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        return codes;
    if (FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        FT_UInt index;
        for (FT_ULong c = FT_Get_First_Char(face, &index); index != 0; c = FT_Get_Next_Char(face, c, &index))
            codes.push_back((unsigned)c);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return codes;
}

// Cutting a long line short may not change a pixel. A line drawn on a small
// clipped bitmap, at positions that put its start, its middle or its end on each
// edge of the clip, and its top or bottom across the clip's, shows exactly the
// part of the whole line inside the clip, and nothing outside it. With clipping
// off the whole bitmap is the clip. The lines hold every Latin-1 character,
// characters the font lacks, and the glyphs whose ink reaches furthest left of
// its pen, highest and lowest of all the font's glyphs: those decide where a line
// can stop.
TEST_F(Alfont, ALineShowsExactlyThePartOfTheWholeLineInsideTheClip)
{
    std::vector<unsigned> mapped = mappedcharacters(testfontpath());
    ASSERT_GT(mapped.size(), 200u);
    unsigned lacking = 0xe000;   // a character the font lacks: the missing glyph
    while (std::binary_search(mapped.begin(), mapped.end(), lacking))
        lacking++;
    mapped.push_back(lacking);

    std::string leftmost, highest, lowest;
    int mostleft = INT_MAX, mosthigh = INT_MAX, mostlow = INT_MIN;
    bool pastadvance = false;
    for (unsigned c : mapped) {
        std::string one = utf8(c);
        int left, top, right, bottom;
        if (!wholeline(font, one).inkbox(left, top, right, bottom))
            continue;
        if (left < mostleft)
            mostleft = left, leftmost = one;
        if (top < mosthigh)
            mosthigh = top, highest = one;
        if (bottom > mostlow)
            mostlow = bottom, lowest = one;
        pastadvance = pastadvance || (c < 0x100 && right > alfont_text_length(font, one.c_str()));
    }
    ASSERT_LT(mostleft, 0);   // ink left of the pen, as in "j"
    ASSERT_TRUE(pastadvance);   // ink past the advance, as in "\xc3\x8e" in the game's font

    std::string all;
    for (unsigned c = 0x20; c < 0x100; c++)
        if (c < 0x7f || c >= 0xa0)
            all += utf8(c);
    std::string longest;   // as long as a box's line can be; its last character is cut in two
    while (longest.size() < 1000)
        longest += all;
    longest.resize(1000);
    std::string extremes;
    for (int i = 0; i < 30; i++)
        extremes += leftmost + "i" + highest + lowest + " " + utf8(lacking);
    const std::string lines[] = {longest, extremes};

    struct clipcase
    {
        const char* name;
        int x1, y1, x2, y2;
        bool on;
    };
    const clipcase clips[] = {
        {"whole bitmap", 0, 0, 159, 49, true},
        {"inside", 25, 10, 120, 35, true},
        {"one pixel", 70, 20, 70, 20, true},
        {"clipping off", 25, 10, 120, 35, false},
    };
    for (const std::string& text : lines) {
        wholeline whole(font, text);
        int x1, y1, x2, y2;
        ASSERT_TRUE(whole.inkbox(x1, y1, x2, y2));
        int length = alfont_text_length(font, text.c_str());
        for (int depth : {16, 32}) {
            BITMAP* bmp = create_bitmap_ex(depth, 160, 50);
            int paper = makecol_depth(depth, 0, 0, 128), ink = makecol_depth(depth, 255, 255, 0);
            for (const clipcase& c : clips) {
                SCOPED_TRACE(std::string(c.name) + ", depth " + std::to_string(depth) + ", " +
                             std::to_string(text.size()) + " bytes");
                int l = c.on ? c.x1 : 0, t = c.on ? c.y1 : 0, r = c.on ? c.x2 + 1 : bmp->w,
                    b = c.on ? c.y2 + 1 : bmp->h;
                std::vector<std::pair<int, int>> at;
                for (int y : {t - 10, (t + b) / 2 - 12, b - 15}) {
                    for (int d = -30; d <= 30; d++)
                        for (int edge : {l, r, l - length, r - length})
                            at.emplace_back(edge + d, y);
                    for (int d = 0; d < 40; d++)
                        at.emplace_back(l - length / 2 + d, y);
                }
                for (int y = t - 40; y <= b + 5; y++)
                    for (int x : {l - 3, l - length / 2})
                        at.emplace_back(x, y);
                at.emplace_back(INT_MIN, 0);
                at.emplace_back(INT_MAX, INT_MAX);
                at.emplace_back(0, INT_MIN);
                for (const auto& p : at) {
                    set_clip_state(bmp, TRUE);
                    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
                    clear_to_color(bmp, paper);
                    set_clip_rect(bmp, c.x1, c.y1, c.x2, c.y2);
                    set_clip_state(bmp, c.on);
                    alfont_textout(bmp, font, text.c_str(), p.first, p.second, ink);
                    // the clip is left as it was
                    ASSERT_EQ(get_clip_state(bmp), c.on ? 1 : 0);
                    get_clip_rect(bmp, &x1, &y1, &x2, &y2);
                    ASSERT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({c.x1, c.y1, c.x2, c.y2}));
                    for (int py = 0; py < bmp->h; py++)
                        for (int px = 0; px < bmp->w; px++) {
                            bool inside = px >= l && px < r && py >= t && py < b;
                            bool expected = inside && whole.inked(p.first, p.second, px, py);
                            ASSERT_EQ(inkat(bmp, px, py, ink), expected)
                                << "line at " << p.first << "," << p.second << ", pixel " << px << "," << py;
                        }
                }
            }
            destroy_bitmap(bmp);
        }
    }
}

}
