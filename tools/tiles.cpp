// The tile sheet: 20 by 15 tiles of 32 by 32. data/tiles.txt names every
// tile and gives the key that says what to draw; unlisted cells stay in the
// mask colour, so a map that uses one shows it at once.
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "sheets.h"
#include "tabletext.h"
#include "tilepaint.h"

// Paints the tiles named in a table, each on its own 32 by 32 picture, and copies them into their
// numbered cells of one sheet. painttile chooses the painter from the key: a ground and a list of
// grassy sides go to transition, other keys to a painter here, and what is left to paintnaturetile
// and then paintbuildingtile. Painters lay the ground first and objects over it. Their random
// numbers come from fixed seeds, so an extra or dropped draw changes whatever that painter draws
// afterwards. Tiles that share a ground seed share its pattern.
picture plaingrass() {
    picture t(T, T);
    grasstexture(t, grassseed, 4);
    return t;
}

// Replaces all of t, so call it before drawing the object that casts the shadow.
void shadowongrass(picture& t, double cx, double cy, double rx, double ry, double strength) {
    t = plaingrass();
    castshadow(t, cx, cy, rx, ry, strength);
}

// fn runs once per offset, so callers take their random numbers before the call. Drawn inside fn,
// they would differ between the copies and the edges would no longer meet.
void wrapped(const std::function<void(int, int)>& fn) {
    for (int oy = -T; oy <= T; oy += T)
        for (int ox = -T; ox <= T; ox += T) fn(ox, oy);
}

// obj is a copy, so outlining it leaves the caller's picture alone. It is drawn at (0, 0), so
// objects are laid out in tile coordinates.
void place(picture& t, picture obj, bool withoutline) {
    if (withoutline) obj.outline();
    t.draw(obj, 0, 0);
}

namespace {

// ---- ground ----

void flower(picture& t, int x, int y, colour petal, colour petallit, colour heart) {
    // The left and top petals take the lit colour and the right and bottom ones the plain colour,
    // with dark grass to the lower right as a shadow.
    const ramp& g = mat::grass;
    t.set(x + 1, y + 2, g[0]);
    t.set(x, y + 2, g[2]);
    t.set(x - 1, y + 1, petal);
    t.set(x + 1, y + 1, g[0]);
    t.set(x - 1, y, petallit);
    t.set(x + 1, y, petal);
    t.set(x, y - 1, petallit);
    t.set(x, y + 1, petal);
    t.set(x, y, heart);
    t.set(x + 2, y + 1, g[0]);
}

// kind must be red, yellow, white or mixed: any other leaves blooms empty, and its size is the
// divisor below.
void flowers(picture& t, const std::string& kind, uint32_t seed) {
    grasstexture(t, grassseed, 3);
    rng g(seed);
    struct bloom {
        colour petal, lit;
    };
    std::vector<bloom> blooms;
    if (kind == "red" || kind == "mixed") blooms.push_back({rgb(200, 40, 52), rgb(240, 96, 96)});
    if (kind == "yellow" || kind == "mixed") blooms.push_back({rgb(222, 170, 30), rgb(252, 226, 90)});
    if (kind == "white" || kind == "mixed") blooms.push_back({rgb(196, 200, 214), rgb(250, 250, 250)});
    if (kind == "mixed") blooms.push_back({rgb(96, 92, 200), rgb(150, 150, 240)});
    // Each spot moves by 0 to 2 pixels, so a flower stays inside the tile and needs no wrapping:
    // the rightmost centre is 28 and its shadow ends at 30.
    const int spots[6][2] = {{6, 6}, {20, 4}, {13, 14}, {26, 15}, {5, 23}, {19, 25}};
    for (int i = 0; i < 6; i++) {
        const bloom& b = blooms[size_t(i) % blooms.size()];
        int x = spots[i][0] + g.range(3), y = spots[i][1] + g.range(3);
        flower(t, x, y, b.petal, b.lit, i % 2 ? rgb(250, 220, 80) : rgb(230, 150, 40));
    }
}

// Tall grass in fanned clumps; the overlay keeps only the lowest clumps,
// which hide the feet of whoever stands in the grass.
void tallgrass(picture& t, uint32_t seed, bool overlay) {
    rng g(seed);
    const ramp& r = mat::grass;
    if (!overlay) grasstexture(t, grassseed, 0);
    for (int row = 0; row < 4; row++) {
        // Skipped rows take no random numbers, and the overlay draws one more per clump below, so
        // its blades are not copies of the full tile's even with the same seed.
        if (overlay && row < 2) continue;
        for (int col = 0; col < 4; col++) {
            int bx = col * 8 + (row % 2) * 4 + g.range(2), by = row * 8 + 7 + g.range(2);
            // Overlay roots lie at rows 22 to 23 and 29 to 30. The tallest blade has 8 pixels, so
            // nothing is drawn above row 15.
            if (overlay) by = 22 + (row - 2) * 7 + g.range(2);
            for (int blade = -2; blade <= 2; blade++) {
                int h = 6 + g.range(3) - std::abs(blade);
                for (int k = 0; k < h; k++) {
                    // The lean grows with height, and the division truncates towards zero, so left
                    // and right blades fan out evenly: blade 2 at k = 5 is shifted by 2 more,
                    // blade -2 by -2.
                    int x = bx + blade + (blade * k) / 4;
                    // Dark root, two bright pixels at the tip, and between them a lighter tone on
                    // the blades leaning left.
                    colour c = k == 0 ? r[0] : k < h - 2 ? r[blade < 0 ? 2 : 1] : r[3];
                    if (overlay) t.set(x, by - k, c);
                    else wrapped([&](int ox, int oy) { t.set(x + ox, by - k + oy, c); });
                }
            }
        }
    }
}

void soilrows(picture& t, uint32_t seed) {
    const ramp& d = mat::dirt;
    const ramp& g = mat::grass;
    rng r(seed);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            // One ridge takes 8 rows, from its lit crest to the dark furrow. T is a multiple of 8,
            // so ridges carry on across stacked tiles.
            int k = y % 8;
            colour c = k < 2 ? d[3] : k < 4 ? d[2] : k < 6 ? d[1] : d[0];
            // Specks are dark on the upper half of a ridge and lighter on the lower half, so they
            // stand out on both.
            if (r.chance(0.06)) c = d[k < 4 ? 1 : 2];
            t.set(x, y, c);
        }
    // Sprouts on each ridge.
    for (int row = 0; row < 4; row++)
        for (int x = 3; x < T; x += 8) {
            int y = row * 8 + 2;
            t.set(x, y, g[2]);
            t.set(x - 1, y - 1, g[3]);
            t.set(x + 1, y - 1, g[2]);
            t.set(x, y + 1, g[0]);
        }
}

// Warm sandstone, for the paving that must stand out from grey stone walls.
const ramp sandstone = {{{112, 84, 60}, {160, 126, 88}, {190, 158, 112}, {218, 194, 148}}};

void flagstones(picture& t, bool worn, uint32_t seed, const ramp& s = mat::stone) {
    rng g(seed);
    // s[0] fills the joints and also marks them: the specks below skip pixels of this colour and
    // the moss grows only on them, so no slab may use it unmixed.
    t.rectfill(0, 0, T - 1, T - 1, s[0]);
    // Two courses of slabs; the lower course is shifted by half a slab.
    struct slab {
        int x, y, w, h;
    };
    const slab slabs[] = {{0, 0, 16, 16}, {16, 0, 16, 16}, {8, 16, 16, 16}, {24, 16, 16, 16}};
    int n = 0;
    for (const slab& sl : slabs) {
        // Gives the tones 1, 0, 2, 1 for the four slabs, so slabs side by side in a course differ.
        int tone = (n++ * 5 + 1) % 3;
        // The last slab spans x = 24 to 39; its right half comes back at the left edge.
        wrapped([&](int ox, int oy) {
            for (int y = 1; y < sl.h - 1; y++)
                for (int x = 1; x < sl.w - 1; x++) {
                    colour c = tone == 0 ? s[1] : tone == 1 ? s[2] : mix(s[1], s[2], 0.5);
                    if (y == 1 || x == 1) c = s[3];
                    // Tested after the lit edge, so the shadow wins in the two corners where both
                    // meet.
                    if (y == sl.h - 2 || x == sl.w - 2) c = mix(s[1], s[0], 0.4);
                    t.set(sl.x + x + ox, sl.y + y + oy, c);
                }
        });
    }
    for (int i = 0; i < 30; i++) {
        int x = g.range(T), y = g.range(T);
        if (t.get(x, y) != s[0]) t.set(x, y, mix(t.get(x, y), s[0], 0.3));
    }
    // Wear comes after all the shared draws, so worn and plain tiles with one seed have the same
    // slabs and specks. The cracks use the joint colour and come before the moss, which can
    // therefore grow in them too.
    if (worn) {
        t.line(4, 5, 9, 9, s[0]);
        t.line(9, 9, 11, 13, s[0]);
        t.line(21, 21, 26, 24, s[0]);
        const colour moss[] = {rgb(70, 110, 52), rgb(96, 138, 62)};
        for (int i = 0; i < 14; i++) {
            int x = g.range(T), y = g.range(T);
            if (t.get(x, y) == s[0]) t.set(x, y, moss[i % 2]);
        }
        t.set(15, 14, moss[0]);
        t.set(16, 15, moss[1]);
    }
}

void cobbles(picture& t, bool mossy, uint32_t seed) {
    rng g(seed);
    const ramp& s = mat::stone;
    t.rectfill(0, 0, T - 1, T - 1, mix(s[0], mat::dirt[0], 0.4));
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++) {
            // Odd rows are shifted by half a stone. Their last centre is at x = 31.5, so that
            // stone crosses the edge and needs the wrapping.
            double cx = col * 8 + (row % 2) * 4 + 3.5, cy = row * 8 + 3.5;
            double rx = 3.6 + g.unit() * 0.5, ry = 3.2 + g.unit() * 0.4;
            wrapped([&](int ox, int oy) { blob(t, cx + ox, cy + oy, rx, ry, s, 0.0); });
        }
    if (mossy)
        for (int i = 0; i < 30; i++) {
            int x = g.range(T), y = g.range(T);
            // Must be the same mix as the fill above, since it is how a gap between stones is
            // recognised. Tries that hit a stone are dropped, so fewer than 30 pixels may turn
            // green.
            if (t.get(x, y) == mix(s[0], mat::dirt[0], 0.4))
                t.set(x, y, i % 2 ? rgb(70, 110, 52) : rgb(96, 138, 62));
        }
}

// A flat stone disc seen from above and the front: its top face, lit from
// the top left, over a darker band of its side.
void stonedisc(picture& o, double cx, double cy, double rx, double ry, int side, const ramp& s) {
    // Drawn from the bottom up: each higher ellipse covers the one below, leaving the darkest
    // shade only as a thin lower rim.
    for (int k = side; k >= 1; k--) o.ellipsefill(cx, cy + k, rx, ry, k == side ? s[0] : s[1]);
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; y++)
        for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; x++) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry, d = dx * dx + dy * dy;
            if (d > 1) continue;
            // The lit rim is tested first. With dx = dy = -0.6, d is 0.72 and the sum -1.2, so the
            // pixel is bright; with dx = dy = 0.65, d is 0.845 and it gets the darker rim.
            o.set(x, y, d > 0.6 && dx + dy < -0.4 ? s[3] : d > 0.75 ? s[1] : s[2]);
        }
}

// A round two-step plinth of the shrine's sandstone on the cobbles, where a
// standing stone belongs.
void plinth(picture& t) {
    cobbles(t, false, 25);
    castshadow(t, 19, 22, 14, 8, 0.6);
    // Both steps share one picture, lower step first, so the outline runs round the whole plinth
    // and not between the steps.
    picture o(T, T);
    stonedisc(o, 16, 19, 14, 7.5, 5, sandstone);
    stonedisc(o, 16, 13, 10, 5, 5, sandstone);
    place(t, o);
}

// The path running on into the shade of a thicket: darker towards the side
// it goes (north or south).
void pathintoshade(picture& t, bool north) {
    dirttexture(t, dirtseed, 3);
    const colour dark = rgb(10, 18, 14);
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            double d = (north ? T - 1 - y : y) / double(T - 1);
            // Dithered, so the fall into the dark shows no bands.
            const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
            // f rises from about 0.55 to 1.1, with the dither adding -0.06 to 0.05. Aiming past 1
            // makes the last rows fully dark despite the dither; the clamp below keeps mix in
            // range.
            double f = 0.55 + 0.55 * d + (bayer[y % 4][x % 4] / 16.0 - 0.5) * 0.12;
            t.set(x, y, mix(t.get(x, y), dark, f > 1 ? 1 : f));
        }
}

// ---- transitions between grass and another ground ----

// Gentle wobble of a border, periodic over a tile so neighbours meet.
double wobble(double t, int side) {
    // Both sines complete whole periods over T pixels, so the border leaves a tile at the height
    // where it enters the next. The result stays within 2 pixels either way.
    const double k = 6.28318 / T;
    return 1.3 * std::sin(k * t + side * 1.7) + 0.7 * std::sin(2 * k * t + side * 0.9);
}

struct edges {
    bool n = false, s = false, w = false, e = false;      // grass along a side
    bool cnw = false, cne = false, csw = false, cse = false;  // grass in a corner only
};

// "n+w" sets n and w, which puts grass along both sides, while "cnw" fills only the corner where
// the two strips cross. Unknown parts are ignored.
edges parseedges(const std::string& spec) {
    edges ed;
    std::stringstream ss(spec);
    std::string part;
    while (std::getline(ss, part, '+')) {
        if (part == "n") ed.n = true;
        if (part == "s") ed.s = true;
        if (part == "w") ed.w = true;
        if (part == "e") ed.e = true;
        if (part == "cnw") ed.cnw = true;
        if (part == "cne") ed.cne = true;
        if (part == "csw") ed.csw = true;
        if (part == "cse") ed.cse = true;
    }
    return ed;
}

// True where a pixel (possibly just outside the tile) is grass.
bool grassat(const edges& ed, int x, int y) {
    // Coordinates are not clamped: the distance searches ask about pixels beyond the tile, and the
    // strips simply continue there. Clamping or refusing them would bend or break the shoreline at
    // tile edges.
    bool north = y < 7 + wobble(x, 0), south = y > 24 + wobble(x, 1);
    bool west = x < 7 + wobble(y, 2), east = x > 24 + wobble(y, 3);
    return (ed.n && north) || (ed.s && south) || (ed.w && west) || (ed.e && east) ||
           (ed.cnw && north && west) || (ed.cne && north && east) ||
           (ed.csw && south && west) || (ed.cse && south && east);
}

// Searches rings of growing |dx| + |dy|, so the first hit is the nearest. maxd + 1 means nothing
// was found within reach. The pixel itself is not tested; the caller has already sorted it.
int distancetograss(const edges& ed, int x, int y, int maxd) {
    for (int d = 1; d <= maxd; d++)
        for (int dy = -d; dy <= d; dy++)
            for (int dx = -d; dx <= d; dx++)
                if (std::abs(dx) + std::abs(dy) == d && grassat(ed, x + dx, y + dy)) return d;
    return maxd + 1;
}

int distancetoground(const edges& ed, int x, int y, int maxd) {
    for (int d = 1; d <= maxd; d++)
        for (int dy = -d; dy <= d; dy++)
            for (int dx = -d; dx <= d; dx++)
                if (std::abs(dx) + std::abs(dy) == d && !grassat(ed, x + dx, y + dy)) return d;
    return maxd + 1;
}

// ground must be path, sand or water, otherwise inner keeps the mask colour. Each pixel is sorted
// by grassat first, then recoloured by its distance to the other side.
void transition(picture& t, const std::string& ground, const edges& ed) {
    picture grass = plaingrass();
    picture inner(T, T);
    if (ground == "path") dirttexture(inner, dirtseed, 3);
    if (ground == "sand") sandtexture(inner, sandseed);
    if (ground == "water") watertexture(inner, waterseed, 0);
    const ramp& g = mat::grass;
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            if (grassat(ed, x, y)) {
                int d = distancetoground(ed, x, y, 2);
                colour c = grass.get(x, y);
                if (ground == "water") {
                    // A muddy bank under a dark grass lip.
                    if (d == 1) c = mat::dirt[1];
                    else if (d == 2) c = g[0];
                } else if (d == 1) {
                    c = g[0];
                } else if (d == 2 && ground == "path") {
                    c = mix(c, g[0], 0.4);
                }
                t.set(x, y, c);
            } else {
                int d = distancetograss(ed, x, y, 4);
                colour c = inner.get(x, y);
                // Water is darkest right at the bank, then plain, then has a light line at
                // distance 3, broken wherever x + y is a multiple of 4.
                if (ground == "water") {
                    if (d == 1) c = mat::water[0];
                    else if (d == 3 && ((x + y) % 4 != 0)) c = mat::water[2];
                } else if (ground == "path") {
                    if (d == 1) c = mat::dirt[0];
                    else if (d == 2) c = mat::dirt[1];
                } else if (d == 1) {
                    c = mat::sand[1];
                }
                t.set(x, y, c);
            }
        }
}

bool painttile(picture& t, const std::string& key) {
    // Only the part before the colon decides here: "path:n+w" becomes a transition, while
    // "path-shade:n" has the ground "path-shade" and falls through to the whole-key tests below.
    size_t colon = key.find(':');
    if (colon != std::string::npos) {
        std::string ground = key.substr(0, colon);
        if (ground == "path" || ground == "sand" || ground == "water") {
            transition(t, ground, parseedges(key.substr(colon + 1)));
            return true;
        }
    }
    if (key == "grass") grasstexture(t, grassseed, 4);
    else if (key == "thicket") thickettexture(t, 5);
    else if (key == "grass-tufts") grasstexture(t, 12, 11);
    else if (key == "grass-pebbles") {
        grasstexture(t, 13, 2);
        const int at[2][2] = {{10, 11}, {20, 21}};
        for (auto& a : at) {
            picture o(T, T);
            blob(o, a[0], a[1], 2.6, 1.8, mat::rock, 0);
            // A muted grass tone replaces the usual dark outline, so the pebbles sit in the grass
            // as ground detail.
            o.outline(mix(mat::grass[0], mat::grass[1], 0.3));
            t.draw(o, 0, 0);
            t.set(a[0] + 2, a[1] + 2, mat::grass[0]);
        }
    } else if (key == "grass-clover") {
        grasstexture(t, 14, 2);
        for (int i = 0; i < 7; i++) {
            // The remainders scatter the clovers without random numbers: i = 3 gives x = 5 + 33 %
            // 22 = 16 and y = 5 + 21 = 26.
            int x = 5 + (i * 11) % 22, y = 5 + (i * 7) % 22;
            t.set(x, y, mat::grass[2]);
            t.set(x + 1, y, mat::grass[3]);
            t.set(x, y + 1, mat::grass[0]);
            t.set(x - 1, y, mat::grass[2]);
            t.set(x, y - 1, mat::grass[3]);
        }
    } else if (key == "grass-sunlit") {
        grasstexture(t, 15, 3);
        for (int y = 0; y < T; y++)
            for (int x = 0; x < T; x++) {
                double dx = (x - 15.5) / 12, dy = (y - 15.5) / 9;
                double d = dx * dx + dy * dy;
                // Solid light in the middle, and a checkerboard between d = 0.55 and 1 that
                // softens the rim.
                if (d < 1 && ((x + y) % 2 == 0 || d < 0.55))
                    t.set(x, y, mix(t.get(x, y), mat::grass[3], 0.35));
            }
    } else if (key == "tallgrass") tallgrass(t, 16, false);
    else if (key == "flowers-red") flowers(t, "red", 17);
    else if (key == "flowers-yellow") flowers(t, "yellow", 18);
    else if (key == "flowers-white") flowers(t, "white", 19);
    else if (key == "flowers-mixed") flowers(t, "mixed", 20);
    else if (key == "soil") soilrows(t, 22);
    else if (key == "path") dirttexture(t, dirtseed, 3);
    else if (key == "path-pebbles") dirttexture(t, 23, 12);
    else if (key == "path-shade:n" || key == "path-shade:s") pathintoshade(t, key.back() == 'n');
    else if (key == "sand") sandtexture(t, sandseed);
    else if (key == "sand-shells") {
        sandtexture(t, sandseed);
        // A shell and a starfish.
        picture o(T, T);
        o.ellipsefill(10, 10, 3, 2.5, rgb(238, 214, 200));
        o.set(9, 9, rgb(252, 244, 236));
        o.vline(10, 8, 12, rgb(206, 160, 150));
        o.set(8, 11, rgb(206, 160, 150));
        o.set(12, 11, rgb(206, 160, 150));
        const colour star = rgb(226, 120, 72), starlit = rgb(248, 170, 110);
        for (int k = -3; k <= 3; k++) o.set(22 + k, 22, star);
        for (int k = -3; k <= 2; k++) o.set(22, 22 + k, star);
        o.set(19, 25, star);
        o.set(25, 25, star);
        o.set(20, 24, star);
        o.set(24, 24, star);
        o.set(21, 21, starlit);
        o.set(22, 20, starlit);
        place(t, o);
    } else if (key == "water") watertexture(t, waterseed, 0);
    else if (key == "water-glints") watertexture(t, waterseed, 3);
    else if (key == "flagstones") flagstones(t, false, 24);
    else if (key == "flagstones-worn") flagstones(t, true, 24);
    else if (key == "paving") pavingtexture(t);
    else if (key == "woodfloor") woodfloortexture(t, false);
    else if (key == "woodfloor-knot") woodfloortexture(t, true);
    else if (key == "cobbles") cobbles(t, false, 25);
    else if (key == "plinth") plinth(t);
    else if (key == "cobbles-mossy") cobbles(t, true, 25);
    else return paintnaturetile(t, key) || paintbuildingtile(t, key);
    return true;
}

}  // namespace

// Only blade pixels are written; the rest of t stays as the caller passed it.
void tallgrassoverlay(picture& t) { tallgrass(t, 16, true); }

void pavingtexture(picture& t) { flagstones(t, false, 26, sandstone); }

bool maketilesheet(const std::string& datadir, picture& sheet) {
    std::vector<tableentry> table;
    std::string path = datadir + "/tiles.txt";
    if (!readtable(path, table)) return false;
    // The sheet is replaced only once the table has been read. A bad entry later leaves it partly
    // painted, so use it only when the result is true.
    sheet = picture(20 * T, 15 * T);
    bool used[300] = {};
    for (const tableentry& e : table) {
        // The range tests must come before used is indexed; its 300 entries match the 20 by 15
        // cells.
        if (e.number < 0 || e.number >= 300 || used[e.number]) {
            std::fprintf(stderr, "%s:%d: tile %d is out of range or given twice\n", path.c_str(),
                         e.line, e.number);
            return false;
        }
        used[e.number] = true;
        // A fresh picture in the mask colour for each entry, so nothing carries over from the tile
        // before.
        picture t(T, T);
        if (!painttile(t, e.key)) {
            std::fprintf(stderr, "%s:%d: unknown tile key %s\n", path.c_str(), e.line, e.key.c_str());
            return false;
        }
        // Tile 47 goes to column 7, row 2, which is pixel (224, 64).
        sheet.draw(t, (e.number % 20) * T, (e.number / 20) * T, false);
    }
    return true;
}
