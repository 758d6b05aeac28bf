/*
 * Turns shapes and four-shade ramps into pixels. Rounded shapes derive a surface direction for
 * each pixel, get a brightness from lightat and let shadepick choose the ramp shade, while bevels,
 * posts and planks take their shades straight from the pixel's position. The seeded painters draw
 * their details from a generator started with the caller's seed, so adding or reordering a random
 * draw changes what follows it in the picture. Painting covers what was there before, so base
 * fills come first and highlights last.
 */
#include "paint.h"

#include <cmath>

namespace mat {
// A ramp runs from darkest at index 0 to lightest at index 3; shadepick, bevel and the textures
// rely on that order.
const ramp grass = {{{34, 76, 40}, {58, 112, 50}, {84, 142, 60}, {124, 176, 78}}};
const ramp dirt = {{{94, 66, 42}, {132, 98, 62}, {162, 128, 84}, {192, 162, 112}}};
const ramp sand = {{{160, 132, 84}, {204, 178, 118}, {226, 206, 148}, {242, 230, 182}}};
const ramp water = {{{30, 58, 110}, {42, 86, 156}, {60, 118, 192}, {134, 190, 236}}};
const ramp stone = {{{68, 68, 80}, {102, 102, 116}, {138, 138, 150}, {180, 180, 190}}};
const ramp wood = {{{74, 44, 28}, {112, 72, 42}, {146, 100, 58}, {180, 134, 80}}};
const ramp plaster = {{{156, 136, 110}, {196, 178, 146}, {222, 208, 180}, {240, 232, 212}}};
const ramp roofred = {{{96, 32, 30}, {140, 52, 42}, {178, 78, 56}, {210, 114, 82}}};
const ramp roofslate = {{{42, 50, 74}, {62, 76, 106}, {88, 104, 138}, {126, 142, 174}}};
const ramp rock = {{{72, 60, 56}, {104, 90, 78}, {138, 120, 100}, {172, 156, 130}}};
const ramp leaves = {{{22, 62, 40}, {36, 92, 46}, {60, 126, 56}, {102, 162, 72}}};
const ramp leavesautumn = {{{110, 48, 24}, {162, 82, 30}, {206, 126, 42}, {236, 176, 70}}};
const ramp pine = {{{16, 50, 44}, {26, 76, 58}, {42, 104, 70}, {74, 136, 86}}};
const ramp bark = {{{52, 34, 26}, {82, 56, 36}, {112, 78, 48}, {142, 104, 64}}};
const ramp iron = {{{54, 58, 68}, {92, 98, 110}, {140, 146, 158}, {200, 206, 214}}};
const ramp gold = {{{126, 80, 20}, {184, 128, 30}, {226, 182, 52}, {250, 228, 120}}};
const ramp ice = {{{70, 120, 170}, {120, 176, 220}, {170, 214, 240}, {226, 244, 252}}};
const ramp cloth = {{{110, 30, 40}, {156, 46, 52}, {196, 72, 64}, {226, 118, 96}}};
const ramp skin = {{{150, 90, 64}, {200, 134, 96}, {232, 174, 130}, {248, 206, 166}}};
}  // namespace mat

// The brightness is the dot product of the surface normal and a light direction of length about 1,
// so it stays within about 0 to 1. Screen y grows downwards, so the negative ly puts the light
// above. A surface facing the viewer, (0, 0), gets 0.56.
double lightat(double nx, double ny) {
    double nz2 = 1.0 - nx * nx - ny * ny;
    // Outside the unit circle nz2 is negative; using 0 there keeps sqrt from returning NaN.
    double nz = nz2 > 0 ? std::sqrt(nz2) : 0.0;
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    double d = nx * lx + ny * ly + nz * lz;
    return d < 0 ? 0 : d;
}

// Holds 0 to 15 once each, so the thresholds are spread evenly over a 4 by 4 block.
static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

colour shadepick(const ramp& r, double v, int x, int y, double dither) {
    // t runs from -0.47 to 0.47, so the dither shifts v by almost its own size either way. The & 3
    // also gives a valid index for negative coordinates.
    double t = (bayer[y & 3][x & 3] + 0.5) / 16.0 - 0.5;
    v += t * dither * 2;
    int i = v < 0.30 ? 0 : v < 0.55 ? 1 : v < 0.80 ? 2 : 3;
    return r[i];
}

// Both radii must be above zero, since they are divisors.
void blob(picture& p, double cx, double cy, double rx, double ry, const ramp& r, double dither) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); y++)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); x++) {
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny > 1.0) continue;
            // Scaling by 0.9 keeps the rim from turning fully edge-on. The middle gets 0.15 + 0.56
            // = 0.71, which stays in shade 2 even with the default dither.
            p.set(x, y, shadepick(r, 0.15 + lightat(nx * 0.9, ny * 0.9), x, y, dither));
        }
}

void foliage(picture& p, double cx, double cy, double rx, double ry, const ramp& r, uint32_t seed) {
    rng g(seed);
    // A dark core so gaps between the lumps read as depth.
    p.ellipsefill(cx, cy, rx, ry, r[0]);
    // The count grows with the area: radii of 12 and 9 give 12 + 6 = 18 lumps.
    int lumps = int(rx * ry / 9) + 6;
    for (int i = 0; i < lumps; i++) {
        // The square root spreads the lumps evenly over the area; without it they would crowd the
        // centre. The factor 0.78 keeps their centres well inside the ellipse.
        double a = g.unit() * 6.2832, d = std::sqrt(g.unit()) * 0.78;
        double lx = cx + std::cos(a) * d * rx, ly = cy + std::sin(a) * d * ry;
        double rad = 3.0 + g.unit() * 2.5;
        // Lumps on the lit side are brighter; shade each lump on its own.
        double bias = lightat((lx - cx) / rx * 0.8, (ly - cy) / ry * 0.8);
        for (int y = int(ly - rad); y <= int(ly + rad); y++)
            for (int x = int(lx - rad); x <= int(lx + rad); x++) {
                double nx = (x + 0.5 - lx) / rad, ny = (y + 0.5 - ly) / rad;
                if (nx * nx + ny * ny > 1.0) continue;
                double ex = (x + 0.5 - cx) / rx, ey = (y + 0.5 - cy) / ry;
                // Clipping to the big ellipse keeps the outer shape that of the dark core, however
                // far a lump reaches.
                if (ex * ex + ey * ey > 1.0) continue;
                // Adds the lump's own shading to its place on the whole mass, so a lump on the far
                // side stays dark even on its lit face.
                double v = 0.1 + 0.55 * lightat(nx * 0.9, ny * 0.9) + 0.5 * bias;
                p.set(x, y, shadepick(r, v, x, y, 0.04));
            }
    }
}

// Reads back what is already painted, so call it after the ground and before the object that casts
// the shadow, or the object darkens too. The caller supplies the offset to the lower right through
// cx and cy.
void castshadow(picture& p, double cx, double cy, double rx, double ry, double strength) {
    for (int y = int(cy - ry); y <= int(cy + ry); y++)
        for (int x = int(cx - rx); x <= int(cx + rx); x++) {
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny > 1.0 || !p.opaque(x, y)) continue;
            p.set(x, y, shade(p.get(x, y), strength));
        }
}

void bevel(picture& p, int x1, int y1, int x2, int y2, const ramp& r) {
    p.rectfill(x1, y1, x2, y2, r[2]);
    p.hline(x1, x2, y2, r[0]);
    p.vline(x2, y1, y2, r[0]);
    // The lit edges come last, so they own the two corners they share with the dark ones.
    p.hline(x1, x2, y1, r[3]);
    p.vline(x1, y1, y2, r[3]);
}

// A width of 4 gives the shades 3, 2, 1, 0 from left to right. The dark edge is drawn last, so it
// wins when the post is one pixel wide.
void post(picture& p, int x, int y1, int y2, int width, const ramp& r) {
    p.rectfill(x, y1, x + width - 1, y2, r[1]);
    p.vline(x, y1, y2, r[3]);
    if (width > 3) p.vline(x + 1, y1, y2, r[2]);
    p.vline(x + width - 1, y1, y2, r[0]);
}

void planks(picture& p, int x1, int y1, int x2, int y2, int width, const ramp& r) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            // With width 6, column 0 is lit, 1 to 4 carry the plank's tone and 5 is the dark seam.
            // The width must not be zero.
            int k = (x - x1) % width;
            colour c = k == width - 1 ? r[0] : k == 0 ? r[3] : ((x - x1) / width) % 2 ? r[2] : mix(r[2], r[1], 0.45);
            p.set(x, y, c);
        }
}

void signboard(picture& p, int x1, int y1, int x2, int y2, int lines) {
    const ramp& w = mat::wood;
    bevel(p, x1, y1, x2, y2, w);
    // Integer division spaces the lines: from 30 to 46 with 3 lines the gap is 4, putting the
    // writing at rows 34, 38 and 42.
    int gap = (y2 - y1) / (lines + 1);
    // The modulo leaves out one pixel in six as a word gap and moves that gap one pixel right on
    // each following line.
    for (int line = 0; line < lines; line++)
        for (int x = x1 + 3; x < x2 - 2; x++)
            if ((x * 7 + line * 5) % 6 != 0) p.set(x, y1 + gap * (line + 1), w[0]);
}

void boulder(picture& p, double cx, double cy, double rx, double ry) {
    const ramp& s = mat::stone;
    blob(p, cx, cy, rx, ry, s);
    blob(p, cx - rx * 0.4, cy - ry * 0.4, rx * 0.45, ry * 0.38, s);
    p.line(int(cx + rx * 0.15), int(cy - ry * 0.5), int(cx + rx * 0.35), int(cy), s[0]);
    p.line(int(cx + rx * 0.35), int(cy), int(cx + rx * 0.25), int(cy + ry * 0.45), s[0]);
    // A lit pixel at the crack's bend makes the crack look cut in.
    p.set(int(cx + rx * 0.25), int(cy), s[3]);
}

void tint(picture& p, int x1, int y1, int x2, int y2, double f) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (p.opaque(x, y)) p.set(x, y, shade(p.get(x, y), f));
}

// A grass tuft: two dark blades and a lit tip between them.
static void tuft(picture& t, int x, int y, const ramp& r) {
    // Reaches one pixel left, two right and two up without wrapping, so the caller must keep x and
    // y off the tile's edges.
    t.set(x, y, r[0]);
    t.set(x - 1, y - 1, r[0]);
    t.set(x + 1, y - 1, r[0]);
    t.set(x, y - 1, r[2]);
    t.set(x - 1, y - 2, r[3]);
    t.set(x + 1, y - 2, r[2]);
    t.set(x + 2, y - 1, r[1]);
}

// Soft mottling in small patches, one or two pixels wide, keeps a flat
// ground from looking dead; it wraps, so the tile stays seamless.
static void mottle(picture& t, rng& g, int count, colour a, colour b, double pa, double wide) {
    for (int i = 0; i < count; i++) {
        int x = g.range(32), y = g.range(32);
        colour c = g.chance(pa) ? a : b;
        t.setwrap(x, y, c);
        if (g.chance(wide)) t.setwrap(x + 1, y, c);
    }
}

void grasstexture(picture& t, uint32_t seed, int tufts) {
    rng g(seed);
    const ramp& r = mat::grass;
    t.rectfill(0, 0, 31, 31, r[1]);
    mottle(t, g, 46, mix(r[1], r[2], 0.5), mix(r[1], r[0], 0.35), 0.55, 1.0);
    for (int i = 0; i < 26; i++) t.set(g.range(32), g.range(32), g.chance(0.5) ? r[2] : r[0]);
    // Tufts take their random draws last, so changing their number leaves the ground for a seed as
    // it was.
    for (int i = 0; i < tufts; i++) tuft(t, g.between(3, 28), g.between(4, 29), r);
}

void dirttexture(picture& t, uint32_t seed, int stones) {
    rng g(seed);
    const ramp& r = mat::dirt;
    t.rectfill(0, 0, 31, 31, r[2]);
    mottle(t, g, 60, mix(r[2], r[1], 0.5), mix(r[2], r[3], 0.4), 0.5, 0.5);
    for (int i = 0; i < stones; i++) {
        int x = g.between(2, 28), y = g.between(2, 28);
        t.set(x, y, r[3]);
        t.set(x + 1, y, r[2]);
        t.set(x, y + 1, r[1]);
        t.set(x + 1, y + 1, r[0]);
    }
}

void sandtexture(picture& t, uint32_t seed) {
    rng g(seed);
    const ramp& r = mat::sand;
    t.rectfill(0, 0, 31, 31, r[2]);
    for (int i = 0; i < 70; i++) {
        int x = g.range(32), y = g.range(32);
        t.setwrap(x, y, g.chance(0.5) ? r[1] : r[3]);
    }
    // Wind ripples: short lit and shaded dashes.
    for (int i = 0; i < 7; i++) {
        int x = g.range(32), y = g.between(1, 30), n = g.between(3, 6);
        for (int k = 0; k < n; k++) {
            t.setwrap(x + k, y, r[3]);
            // The shaded row lies one pixel lower and one to the right, away from the light.
            t.setwrap(x + k + 1, y + 1, mix(r[2], r[1], 0.6));
        }
    }
}

void watertexture(picture& t, uint32_t seed, int glints) {
    rng g(seed);
    const ramp& r = mat::water;
    t.rectfill(0, 0, 31, 31, r[1]);
    for (int i = 0; i < 40; i++) {
        int x = g.range(32), y = g.range(32);
        t.setwrap(x, y, mix(r[1], r[0], 0.5));
        t.setwrap(x + 1, y, mix(r[1], r[0], 0.5));
    }
    // Ripples: a lit crest over a darker trough.
    for (int i = 0; i < 9; i++) {
        int x = g.range(32), y = g.between(1, 30), n = g.between(3, 6);
        for (int k = 0; k < n; k++) {
            t.setwrap(x + k, y, r[2]);
            // The trough leaves out both ends of the crest, so ripples taper: with n 5 the crest
            // covers k 0 to 4 and the trough 1 to 3.
            if (k > 0 && k < n - 1) t.setwrap(x + k, y + 1, r[0]);
        }
    }
    // Glints come after the other draws, so tiles with the same seed and different glint counts
    // share the same ripples.
    for (int i = 0; i < glints; i++) {
        int x = g.between(3, 28), y = g.between(3, 28);
        t.set(x, y, r[3]);
        t.set(x + 1, y, r[3]);
        t.set(x - 1, y, r[2]);
        t.set(x + 2, y, r[2]);
        t.set(x, y - 1, r[2]);
    }
}

void thickettexture(picture& t, uint32_t seed) {
    rng g(seed);
    const ramp& r = mat::leaves;
    t.rectfill(0, 0, 31, 31, r[0]);
    // Leaf clusters placed on a wrapped grid so the thicket tiles seamlessly.
    for (int i = 0; i < 26; i++) {
        int cx = g.range(32), cy = g.range(32);
        // The radius stays below 6, so the -6 to 6 loops cover the whole cluster.
        double rad = 3.5 + g.unit() * 2.0;
        for (int y = -6; y <= 6; y++)
            for (int x = -6; x <= 6; x++) {
                double nx = (x + 0.5) / rad, ny = (y + 0.5) / rad;
                if (nx * nx + ny * ny > 1.0) continue;
                double v = 0.05 + 0.75 * lightat(nx * 0.9, ny * 0.9);
                // The dither gets unwrapped coordinates, which is fine because 32 is a multiple of
                // 4 and the pattern meets itself at the tile's edge.
                t.setwrap(cx + x, cy + y, shadepick(r, v, cx + x, cy + y, 0.04));
            }
    }
}

void woodfloortexture(picture& t, bool knot) {
    const ramp& w = mat::wood;
    for (int row = 0; row < 4; row++) {
        int y0 = row * 8;
        // Staggers the board ends: rows 0 to 3 get columns 5, 18, 31 and 12.
        int joint = (row * 13 + 5) % 32;
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 32; x++) {
                colour c = (row % 2) ? w[2] : mix(w[2], w[1], 0.35);
                if (y == 0) c = w[3];
                if (y == 7) c = w[0];
                if ((x + row * 7) % 11 == 0 && y > 1 && y < 6) c = mix(c, w[1], 0.6);
                t.set(x, y0 + y, c);
            }
        t.vline(joint, y0, y0 + 6, w[0]);
        // Row 2 has its joint in column 31, so the lit side has to wrap to column 0.
        t.vline((joint + 1) % 32, y0 + 1, y0 + 6, w[3]);
    }
    // The knot lies on the second board and goes on after the loop, which would otherwise paint
    // over it.
    if (knot) {
        t.ellipsefill(20, 11.5, 2.5, 1.6, w[1]);
        t.set(20, 11, w[0]);
        t.set(19, 11, w[0]);
    }
}

