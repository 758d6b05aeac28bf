// The TrueType text layer: when the size is set, FreeType renders every glyph
// that a character of the font maps to, once, one-bit, into an 8-bit Allegro
// bitmap; drawing a string is then one draw_character_ex per glyph, and
// nothing is rendered or allocated while drawing. On a 16-bit memory bitmap,
// the game's back buffer, a glyph is written as its runs of set pixels
// instead: the same pixels as draw_character_ex, a row's run at a time.
// A character the font does not map is drawn as the font's missing glyph, as
// FreeType itself would.
#include "display/alfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Set pixels x0 to before x1 of row y of a glyph's bitmap.
struct run
{
    int y, x0, x1;
};

struct glyph
{
    BITMAP* bits = nullptr;   // 8-bit, non-zero where the glyph is set; null for an empty glyph
    std::vector<run> runs;    // the set pixels of bits, row by row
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
    // (character, glyph index) for every character the font maps, by character
    std::vector<std::pair<unsigned, unsigned>> characters;
    unsigned latin[256];   // the glyph index of each Latin-1 character, looked up at once
    // by glyph index; index 0 is the missing glyph
    std::vector<glyph> glyphs;
    const glyph* ascii[128];   // the glyph of each ASCII character, for the walk along a line
    // Where the ink of any glyph can lie, from its pen position on the baseline:
    // columns from inkleft on, rows from inktop to before inkbottom (down is positive).
    int inkleft;
    int inktop, inkbottom;
    bool forward;   // no glyph moves the pen back, so a line's glyphs never come back leftwards
};

namespace {

std::vector<ALFONT_FONT*> fonts;

void clearglyphs(ALFONT_FONT* f)
{
    for (glyph& g : f->glyphs)
        if (g.bits)
            destroy_bitmap(g.bits);
    f->glyphs.clear();
}

void renderglyph(FT_Face face, unsigned index, glyph& g)
{
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return;
    FT_GlyphSlot slot = face->glyph;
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
        for (int x = 0; x < (int)src.width;) {
            int end = x;
            while (end < (int)src.width && g.bits->line[y][end])
                end++;
            if (end > x)
                g.runs.push_back({y, x, end});
            x = end + 1;
        }
    }
}

const glyph& glyphof(const ALFONT_FONT* f, unsigned code)
{
    static const glyph none;
    unsigned index = 0;
    if (code < 256) {
        index = f->latin[code];
    } else {
        auto c = std::lower_bound(f->characters.begin(), f->characters.end(), std::make_pair(code, 0u));
        if (c != f->characters.end() && c->first == code)
            index = c->second;
    }
    return index < f->glyphs.size() ? f->glyphs[index] : none;
}

// The font's characters, read once when it loads; FreeType gives them in rising order.
void readcharacters(ALFONT_FONT* f)
{
    FT_UInt index;
    FT_ULong code = FT_Get_First_Char(f->face, &index);
    while (index != 0) {
        f->characters.emplace_back((unsigned)code, (unsigned)index);
        if (code < 256)
            f->latin[code] = index;
        code = FT_Get_Next_Char(f->face, code, &index);
    }
}

// The bounds of every glyph's ink, and whether any glyph moves the pen back.
void inkextent(ALFONT_FONT* f)
{
    f->inkleft = INT_MAX;
    f->inktop = INT_MAX;
    f->inkbottom = INT_MIN;
    f->forward = true;
    for (const glyph& g : f->glyphs) {
        f->forward = f->forward && g.advance >= 0;
        if (!g.bits)
            continue;
        f->inkleft = std::min(f->inkleft, g.left);
        f->inktop = std::min(f->inktop, -g.top);
        f->inkbottom = std::max(f->inkbottom, g.bits->h - g.top);
    }
}

// Every glyph some character maps to, and the missing glyph, at the face's current size.
void renderglyphs(ALFONT_FONT* f)
{
    clearglyphs(f);
    f->glyphs.resize(f->face->num_glyphs > 0 ? (size_t)f->face->num_glyphs : 1);
    std::vector<bool> wanted(f->glyphs.size());
    wanted[0] = true;
    for (const auto& c : f->characters)
        if (c.second < wanted.size())
            wanted[c.second] = true;
    for (unsigned index = 0; index < wanted.size(); index++)
        if (wanted[index])
            renderglyph(f->face, index, f->glyphs[index]);
    inkextent(f);
    for (unsigned c = 0; c < 128; c++)
        f->ascii[c] = &glyphof(f, c);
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
    // Fonts keep the glyphs they have rendered and can still draw them.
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
    readcharacters(f);
    fonts.push_back(f);
    alfont_set_font_size(f, 8);
    return f;
}

void alfont_destroy_font(ALFONT_FONT* f)
{
    if (!f)
        return;
    clearglyphs(f);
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
    f->ascender = (int)((f->face->size->metrics.ascender + 63) >> 6);
    f->descender = (int)((-f->face->size->metrics.descender + 63) >> 6);
    renderglyphs(f);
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

namespace {

// The clip rectangle of a bitmap, right and bottom exclusive. With clipping off
// the library would draw a glyph that crosses an edge past the bitmap, so text
// is then drawn with the whole bitmap as its clip, and the clip put back after.
class textclip
{
public:
    explicit textclip(BITMAP* b) : bmp(b), wasoff(!get_clip_state(b))
    {
        if (wasoff) {
            get_clip_rect(b, &saved[0], &saved[1], &saved[2], &saved[3]);
            set_clip_rect(b, 0, 0, b->w - 1, b->h - 1);
            set_clip_state(b, TRUE);
        }
        left = b->cl;
        top = b->ct;
        right = b->cr;
        bottom = b->cb;
    }
    ~textclip()
    {
        if (wasoff) {
            set_clip_rect(bmp, saved[0], saved[1], saved[2], saved[3]);
            set_clip_state(bmp, FALSE);
        }
    }
    textclip(const textclip&) = delete;
    textclip& operator=(const textclip&) = delete;

    int left, top, right, bottom;

private:
    BITMAP* bmp;
    bool wasoff;
    int saved[4] = {0, 0, 0, 0};
};

// What draw_character_ex does on a 16-bit memory bitmap: the colour, cut to
// 16 bits, on every set pixel inside the clip.
void drawruns(BITMAP* bmp, const glyph& g, int x, int y, const textclip& clip, int color)
{
    uint16_t c = (uint16_t)color;
    for (const run& r : g.runs) {
        int row = y + r.y;
        if (row < clip.top || row >= clip.bottom)
            continue;
        int x0 = std::max(x + r.x0, clip.left), x1 = std::min(x + r.x1, clip.right);
        if (x0 < x1) {
            uint16_t* line = (uint16_t*)bmp->line[row];
            std::fill(line + x0, line + x1, c);
        }
    }
}

}

// Only glyphs that reach into the clip are drawn; a glyph wholly outside it
// would draw nothing. So a line above or below the clip costs nothing, and a
// line stops once no glyph further on can reach back into the clip. Positions
// are taken in 64 bits: a line may start anywhere an int can say.
void alfont_textout(BITMAP* bmp, ALFONT_FONT* f, const char* text, int x, int y, int color)
{
    if (!bmp || !f || !text)
        return;
    textclip clip(bmp);
    if (textmode >= 0)
        rectfill(bmp, x, y, x + alfont_text_length(f, text) - 1, y + alfont_text_height(f) - 1, textmode);
    long long baseline = (long long)y + f->ascender;
    if (baseline + f->inkbottom <= clip.top || baseline + f->inktop >= clip.bottom)
        return;
    bool runs = is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 16;
    long long pen = x;
    const unsigned char* s = (const unsigned char*)text;
    while (*s) {
        if (f->forward && pen + f->inkleft >= clip.right)
            break;
        const glyph& g = *s < 0x80 ? *f->ascii[*s++] : glyphof(f, nextchar(s));
        if (g.bits) {
            long long gx = pen + g.left, gy = baseline - g.top;
            if (gx < clip.right && gx + g.bits->w > clip.left && gy < clip.bottom && gy + g.bits->h > clip.top) {
                if (runs)
                    drawruns(bmp, g, (int)gx, (int)gy, clip, color);
                else
                    draw_character_ex(bmp, g.bits, (int)gx, (int)gy, color, -1);
            }
        }
        pen += g.advance;
    }
}
