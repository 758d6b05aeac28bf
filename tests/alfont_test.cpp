#include <allegro.h>
#include <gtest/gtest.h>

#include "display/alfont.h"

#include <malloc.h>

#include <ctime>
#include <string>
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

    static int paper() { return makecol(0, 0, 128); }
    static int ink() { return makecol(255, 255, 0); }

    // The bounding box of the pixels that are not paper: x1, y1, x2, y2 (inclusive).
    struct area
    {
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
    EXPECT_GT(g.y2, h.y2);
    EXPECT_LT(g.y2, 10 + 24);
}

TEST_F(Alfont, AdvancesByWholePixelsWithoutKerning)
{
    int a = alfont_text_length(font, "A"), v = alfont_text_length(font, "V");
    EXPECT_GT(a, 0);
    EXPECT_EQ(alfont_text_length(font, "AVAV"), 2 * (a + v));
    EXPECT_EQ(alfont_text_length(font, ""), 0);

    // The second "V" of "VV" is the first one moved on by exactly one advance.
    alfont_textout(b, font, "V", 10, 10, ink());
    BITMAP* one = create_bitmap(200, 60);
    blit(b, one, 0, 0, 0, 0, 200, 60);
    clear_to_color(b, paper());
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
    ASSERT_GE(a.x2, 0);
    EXPECT_GE(a.x1, 50);
    EXPECT_LE(a.x2, 80);
    EXPECT_GE(a.y1, 20);
    EXPECT_LE(a.y2, 40);
    set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
    for (int x : {-500, -30, 190, 100000})
        for (int y : {-500, -20, 55, 100000})
            alfont_textout(b, font, "Wg", x, y, ink());
}

TEST_F(Alfont, AVeryLongLineStopsAtTheClipEdge)
{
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
    EXPECT_EQ(a.x1, 10);
    EXPECT_EQ(a.y1, 10);
    EXPECT_EQ(a.x2, 10 + w - 1);
    EXPECT_EQ(a.y2, 10 + 24 - 1);
}

// Text is read as UTF-8; a byte that starts no valid sequence stands for itself.
TEST_F(Alfont, Utf8AndStrayBytes)
{
    EXPECT_EQ(alfont_text_length(font, "\xc3\xa9"), alfont_text_length(font, "\xe9"));
    EXPECT_EQ(alfont_text_length(font, "\xc3"), alfont_text_length(font, "\xc3\x41") - alfont_text_length(font, "A"));
    alfont_textout(b, font, "\xe2\x82", 10, 10, ink());
    alfont_textout(b, font, "\xf0", 10, 10, ink());
}

TEST_F(Alfont, ChangingTheSizeRendersAnew)
{
    int small = alfont_text_length(font, "Mm");
    alfont_set_font_size(font, 48);
    EXPECT_GT(alfont_text_length(font, "Mm"), small * 3 / 2);
    alfont_textout(b, font, "M", 0, 0, ink());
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

}
