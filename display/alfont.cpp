// The TrueType text layer: FreeType renders each glyph once, one-bit, into an
// 8-bit Allegro bitmap; drawing a string is then one draw_character_ex per glyph.
#include "display/alfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct glyph
{
    bool rendered = false;
    BITMAP* bits = nullptr;   // 8-bit, non-zero where the glyph is set; null for an empty glyph
    int left = 0;             // from the pen to the bitmap's left edge
    int top = 0;              // from the baseline up to the bitmap's top edge
    int advance = 0;          // whole pixels
};

FT_Library library = nullptr;
int textmode = -1;

}

struct ALFONT_FONT
{
    FT_Face face;
    int ascender;
    int descender;   // magnitude
    glyph latin[256];
    std::map<unsigned, glyph> others;
};

namespace {

std::vector<ALFONT_FONT*> fonts;

void clearglyph(glyph& g)
{
    if (g.bits)
        destroy_bitmap(g.bits);
    g = glyph();
}

void clearcache(ALFONT_FONT* f)
{
    for (glyph& g : f->latin)
        clearglyph(g);
    for (auto& entry : f->others)
        clearglyph(entry.second);
    f->others.clear();
}

void renderglyph(ALFONT_FONT* f, unsigned code, glyph& g)
{
    g.rendered = true;
    if (!f->face || FT_Load_Char(f->face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return;
    FT_GlyphSlot slot = f->face->glyph;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.advance = (int)((slot->advance.x + 32) >> 6);
    const FT_Bitmap& src = slot->bitmap;
    if (src.width == 0 || src.rows == 0)
        return;
    g.bits = create_bitmap_ex(8, (int)src.width, (int)src.rows);
    if (!g.bits)
        return;
    for (int y = 0; y < (int)src.rows; y++) {
        const unsigned char* row = src.buffer + y * src.pitch;
        for (int x = 0; x < (int)src.width; x++) {
            bool set = src.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x] >= 128;
            g.bits->line[y][x] = set ? 1 : 0;
        }
    }
}

const glyph& glyphof(ALFONT_FONT* f, unsigned code)
{
    glyph& g = code < 256 ? f->latin[code] : f->others[code];
    if (!g.rendered)
        renderglyph(f, code, g);
    return g;
}

// The next character of a UTF-8 string; a byte that starts no valid sequence stands for itself.
unsigned nextchar(const unsigned char*& s)
{
    unsigned c = *s++;
    int more = c >= 0xf8 ? 0 : c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    unsigned code = c & (0x3f >> more);
    for (int i = 0; i < more; i++)
        if ((s[i] & 0xc0) != 0x80)
            return c;
    for (int i = 0; i < more; i++)
        code = (code << 6) | (*s++ & 0x3f);
    return more ? code : c;
}

int lineheight(FT_Face face)
{
    int ascender = (int)((face->size->metrics.ascender + 63) >> 6);
    int descender = (int)((-face->size->metrics.descender + 63) >> 6);
    return ascender + descender;
}

}

int alfont_init()
{
    if (library)
        return 0;
    return FT_Init_FreeType(&library) == 0 ? 0 : -1;
}

void alfont_exit()
{
    // Fonts keep the glyphs they have rendered; they render no new ones.
    for (ALFONT_FONT* f : fonts) {
        FT_Done_Face(f->face);
        f->face = nullptr;
    }
    fonts.clear();
    if (library)
        FT_Done_FreeType(library);
    library = nullptr;
}

ALFONT_FONT* alfont_load_font(const char* filename)
{
    if (alfont_init() != 0)
        return nullptr;
    FT_Face face;
    if (FT_New_Face(library, filename, 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    ALFONT_FONT* f = new ALFONT_FONT();
    f->face = face;
    fonts.push_back(f);
    alfont_set_font_size(f, 8);
    return f;
}

void alfont_destroy_font(ALFONT_FONT* f)
{
    if (!f)
        return;
    clearcache(f);
    if (f->face)
        FT_Done_Face(f->face);
    fonts.erase(std::remove(fonts.begin(), fonts.end(), f), fonts.end());
    delete f;
}

// Finds the largest character size whose line height does not pass size; the
// line height grows with the character size, so a binary search over 1/64 pixels finds it.
int alfont_set_font_size(ALFONT_FONT* f, int size)
{
    if (!f || !f->face || size < 1)
        return -1;
    FT_F26Dot6 low = 1, high = (FT_F26Dot6)size * 64 * 4;
    while (low < high) {
        FT_F26Dot6 mid = (low + high + 1) / 2;
        if (FT_Set_Char_Size(f->face, 0, mid, 72, 72) == 0 && lineheight(f->face) <= size)
            low = mid;
        else
            high = mid - 1;
    }
    FT_Set_Char_Size(f->face, 0, low, 72, 72);
    clearcache(f);
    f->ascender = (int)((f->face->size->metrics.ascender + 63) >> 6);
    f->descender = (int)((-f->face->size->metrics.descender + 63) >> 6);
    // Latin-1 is rendered now, so that drawing such text never allocates.
    for (unsigned code = 32; code < 256; code++)
        if (code < 127 || code >= 160)
            glyphof(f, code);
    return lineheight(f->face) == size ? 0 : -1;
}

int alfont_text_height(ALFONT_FONT* f)
{
    return f ? f->ascender + f->descender : 0;
}

int alfont_text_length(ALFONT_FONT* f, const char* text)
{
    if (!f || !text)
        return 0;
    int length = 0;
    const unsigned char* s = (const unsigned char*)text;
    while (*s)
        length += glyphof(f, nextchar(s)).advance;
    return length;
}

void alfont_text_mode(int mode)
{
    textmode = mode;
}

void alfont_textout(BITMAP* bmp, ALFONT_FONT* f, const char* text, int x, int y, int color)
{
    if (!bmp || !f || !text)
        return;
    if (textmode >= 0)
        rectfill(bmp, x, y, x + alfont_text_length(f, text) - 1, y + alfont_text_height(f) - 1, textmode);
    int baseline = y + f->ascender;
    const unsigned char* s = (const unsigned char*)text;
    // Advances only grow, so nothing past the clip's right edge can show.
    while (*s && x <= bmp->cr + f->ascender) {
        const glyph& g = glyphof(f, nextchar(s));
        if (g.bits)
            draw_character_ex(bmp, g.bits, x + g.left, baseline - g.top, color, -1);
        x += g.advance;
    }
}
