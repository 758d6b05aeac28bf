// The burn blender's arithmetic is the library's own: the burn colour from the
// 8-bit channel values, then the translucent mix of that colour over the
// destination in the spread 5-6-5 form. The library works in unsigned long;
// every bit that survives its final mask comes from the low 32 bits of its
// sums, so 32-bit arithmetic gives the same pixels.
#include "display/fastdraw.h"

#include <allegro/internal/aintern.h>

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool memory16(BITMAP* b)
{
    return is_memory_bitmap(b) && bitmap_color_depth(b) == 16;
}

// The rectangle a draw may touch: the clip rectangle, or the whole bitmap
// when clipping is off (the library would write outside it then).
void drawarea(BITMAP* target, int& left, int& top, int& right, int& bottom)
{
    left = target->clip ? target->cl : 0;
    top = target->clip ? target->ct : 0;
    right = target->clip ? target->cr : target->w;
    bottom = target->clip ? target->cb : target->h;
}

// The part of a sprite at (x, y) that the draw area keeps, as the library's
// sprite routines work it out: false when nothing is left. A script may put a
// picture at any int, so the differences are taken in 64 bits.
struct spritepart
{
    int x, y;     // its top-left corner on the target
    int sx, sy;   // and in the sprite
    int w, h;
};

bool clipsprite(BITMAP* target, BITMAP* sprite, int x, int y, spritepart& part)
{
    int left, top, right, bottom;
    drawarea(target, left, top, right, bottom);
    long long sx = (long long)left - x > 0 ? (long long)left - x : 0;
    long long sy = (long long)top - y > 0 ? (long long)top - y : 0;
    long long w = ((long long)right - x < sprite->w ? (long long)right - x : sprite->w) - sx;
    long long h = ((long long)bottom - y < sprite->h ? (long long)bottom - y : sprite->h) - sy;
    if (w <= 0 || h <= 0)
        return false;
    part = {(int)(x + sx), (int)(y + sy), (int)sx, (int)sy, (int)w, (int)h};
    return true;
}

bool burnactive()
{
    return _blender_func16 == _blender_burn16;
}

bool fast(BITMAP* b)
{
    return memory16(b) && burnactive();
}

class burn16
{
public:
    explicit burn16(int alpha)
        : n(alpha ? (unsigned)(alpha + 1) / 8 : 0), rs(_rgb_r_shift_16), gs(_rgb_g_shift_16), bs(_rgb_b_shift_16)
    {
    }

    unsigned blend(unsigned x, unsigned y) const
    {
        int r = _rgb_scale_5[(x >> rs) & 0x1f] - _rgb_scale_5[(y >> rs) & 0x1f];
        int g = _rgb_scale_6[(x >> gs) & 0x3f] - _rgb_scale_6[(y >> gs) & 0x3f];
        int b = _rgb_scale_5[(x >> bs) & 0x1f] - _rgb_scale_5[(y >> bs) & 0x1f];
        unsigned burn = ((unsigned)(r < 0 ? 0 : r) >> 3 << rs) | ((unsigned)(g < 0 ? 0 : g) >> 2 << gs) |
                        ((unsigned)(b < 0 ? 0 : b) >> 3 << bs);
        return mix(burn, y);
    }

private:
    unsigned mix(unsigned x, unsigned y) const
    {
        uint32_t xs = (x | x << 16) & 0x7e0f81f;
        uint32_t ys = (y | y << 16) & 0x7e0f81f;
        uint32_t result = ((xs - ys) * n / 32 + ys) & 0x7e0f81f;
        return (result & 0xffff) | (result >> 16);
    }

    unsigned n;
    int rs, gs, bs;
};

// A fill mixes one colour over every pixel, so its result depends on the
// destination pixel alone: one table of the 65536 results per colour and
// strength. The frame uses a handful (the rain, the box panel, the help band,
// the fade's level), kept in a few slots, the oldest replaced first.
const int fillslots = 6;

struct filltable
{
    bool made = false;
    unsigned colour = 0;
    unsigned strength = 0;
    int shifts = 0;   // the pixel format the table was made for
    uint16_t result[65536];
};

filltable filltables[fillslots];
int nextslot = 0;

const uint16_t* tablefor(unsigned colour, int alpha)
{
    unsigned strength = alpha ? (unsigned)(alpha + 1) / 8 : 0;
    int shifts = _rgb_r_shift_16 << 16 | _rgb_g_shift_16 << 8 | _rgb_b_shift_16;
    for (filltable& t : filltables)
        if (t.made && t.colour == colour && t.strength == strength && t.shifts == shifts)
            return t.result;
    filltable& t = filltables[nextslot];
    nextslot = (nextslot + 1) % fillslots;
    const burn16 k(alpha);
    for (unsigned y = 0; y < 65536; y++)
        t.result[y] = (uint16_t)k.blend(colour, y);
    t.made = true;
    t.colour = colour;
    t.strength = strength;
    t.shifts = shifts;
    return t.result;
}

// One row of a masked draw: every sprite pixel but the mask colour is copied.
// Eight at a time where the processor can; a masked pixel is written back
// with the value it had.
void maskedrow(uint16_t* d, const uint16_t* s, int w)
{
    int c = 0;
#if defined(__SSE2__)
    const __m128i maskcolour = _mm_set1_epi16((short)MASK_COLOR_16);
    for (; c + 8 <= w; c += 8) {
        __m128i sprite = _mm_loadu_si128((const __m128i*)(s + c));
        __m128i target = _mm_loadu_si128((const __m128i*)(d + c));
        __m128i masked = _mm_cmpeq_epi16(sprite, maskcolour);
        __m128i result = _mm_or_si128(_mm_and_si128(masked, target), _mm_andnot_si128(masked, sprite));
        _mm_storeu_si128((__m128i*)(d + c), result);
    }
#endif
    for (; c < w; c++)
        if (s[c] != MASK_COLOR_16)
            d[c] = s[c];
}

// Each row of the part of a sprite at (x, y) that the draw area keeps:
// row(target pixels, sprite pixels, width).
template <class rowfunction>
void eachrow(const spritepart& p, BITMAP* target, BITMAP* sprite, rowfunction row)
{
    for (int r = 0; r < p.h; r++)
        row((uint16_t*)target->line[p.y + r] + p.x, (const uint16_t*)sprite->line[p.sy + r] + p.sx, p.w);
}

}  // namespace

// A sprite wholly outside the draw area goes to nobody, not even to the
// library, whose own clipping is worked out in int.
void maskedsprite(BITMAP* target, BITMAP* sprite, int x, int y)
{
    spritepart p;
    if (!clipsprite(target, sprite, x, y, p))
        return;
    if (!memory16(target) || !memory16(sprite)) {
        draw_sprite(target, sprite, x, y);
        return;
    }
    eachrow(p, target, sprite, maskedrow);
}

void transfill(BITMAP* target, int x1, int y1, int x2, int y2, int color)
{
    if (_drawing_mode != DRAW_MODE_TRANS || !fast(target)) {
        rectfill(target, x1, y1, x2, y2, color);
        return;
    }
    if (x2 < x1) {
        int t = x1;
        x1 = x2;
        x2 = t;
    }
    if (y2 < y1) {
        int t = y1;
        y1 = y2;
        y2 = t;
    }
    int left, top, right, bottom;
    drawarea(target, left, top, right, bottom);
    if (x1 < left)
        x1 = left;
    if (x2 >= right)
        x2 = right - 1;
    if (y1 < top)
        y1 = top;
    if (y2 >= bottom)
        y2 = bottom - 1;
    if (x2 < x1 || y2 < y1)
        return;

    const uint16_t* table = tablefor((unsigned)color & 0xffff, _blender_alpha);
    for (int y = y1; y <= y2; y++) {
        uint16_t* row = (uint16_t*)target->line[y];
        for (int i = x1; i <= x2; i++)
            row[i] = table[row[i]];
    }
}

void transsprite(BITMAP* target, BITMAP* sprite, int x, int y)
{
    spritepart p;
    if (!clipsprite(target, sprite, x, y, p))
        return;
    if (!fast(target) || !memory16(sprite)) {
        draw_trans_sprite(target, sprite, x, y);
        return;
    }
    const burn16 k(_blender_alpha);
    eachrow(p, target, sprite, [&k](uint16_t* d, const uint16_t* s, int w) {
        for (int c = 0; c < w; c++)
            if (s[c] != MASK_COLOR_16)
                d[c] = (uint16_t)k.blend(s[c], d[c]);
    });
}
