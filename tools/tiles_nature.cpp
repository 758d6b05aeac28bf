// Tiles of the land: rocks, plants, water features, raised ground, the
// cliff face and trees.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "tilepaint.h"

namespace {

void boulderongrass(picture& t) {
    shadowongrass(t, 19, 24, 12, 5, 0.62);
    picture o(T, T);
    boulder(o, 15.5, 16.5, 12, 10);
    place(t, o);
}

void smallrocks(picture& t) {
    t = plaingrass();
    const double at[3][4] = {{9, 11, 4.5, 3.5}, {22, 9, 3.5, 2.8}, {17, 22, 5.5, 4.0}};
    for (auto& a : at) castshadow(t, a[0] + 2, a[1] + 2, a[2] + 1, a[3], 0.65);
    picture o(T, T);
    for (auto& a : at) blob(o, a[0], a[1], a[2], a[3], mat::stone);
    place(t, o);
}

void stump(picture& t) {
    shadowongrass(t, 19, 25, 11, 4, 0.62);
    picture o(T, T);
    const ramp& b = mat::bark;
    for (int x = 9; x <= 22; x++) {
        double nx = (x - 15.5) / 7.0;
        for (int y = 14; y <= 24; y++) o.set(x, y, shadepick(b, 0.2 + lightat(nx, 0.1), x, y));
    }
    // Roots spreading over the grass.
    o.rectfill(6, 23, 9, 25, b[1]);
    o.rectfill(22, 23, 25, 25, b[0]);
    o.rectfill(14, 24, 17, 26, b[1]);
    o.ellipsefill(15.5, 14, 7, 3.5, mat::wood[3]);
    o.ellipsefill(15.5, 14, 5, 2.4, mat::wood[2]);
    o.ellipsefill(15.5, 14, 2.6, 1.2, mat::wood[3]);
    o.set(15, 14, mat::wood[1]);
    place(t, o);
}

void bush(picture& t, bool berries) {
    shadowongrass(t, 19, 24, 13, 6, 0.62);
    picture o(T, T);
    foliage(o, 16, 16, 13, 11, mat::leaves, berries ? 71 : 70);
    if (berries) {
        const int at[6][2] = {{10, 12}, {18, 9}, {22, 16}, {13, 19}, {19, 21}, {8, 17}};
        for (auto& a : at) {
            o.set(a[0], a[1], rgb(190, 36, 56));
            o.set(a[0] + 1, a[1], rgb(130, 20, 40));
            o.set(a[0], a[1] - 1, rgb(246, 120, 130));
        }
    }
    place(t, o);
}

void lilypads(picture& t) {
    watertexture(t, waterseed, 1);
    const double at[3][3] = {{9, 9, 5}, {22, 14, 4}, {12, 23, 4.5}};
    picture o(T, T);
    for (auto& a : at) {
        blob(o, a[0], a[1], a[2], a[2] * 0.7, mat::leaves, 0);
        // The notch of each pad.
        for (int k = 0; k < int(a[2]); k++) o.set(int(a[0]) + k, int(a[1]) - k / 2, maskcolour);
    }
    o.set(21, 13, rgb(246, 176, 200));
    o.set(22, 13, rgb(230, 120, 160));
    o.set(21, 12, rgb(252, 220, 232));
    o.outline(mix(mat::water[0], outlinecolour, 0.5));
    t.draw(o, 0, 0);
}

void reeds(picture& t) {
    watertexture(t, waterseed, 0);
    const ramp& g = mat::grass;
    rng r(72);
    for (int i = 0; i < 11; i++) {
        int x = 3 + i * 5 / 2 + r.range(2), top = r.between(4, 12), bottom = r.between(25, 30);
        for (int y = top; y <= bottom; y++) {
            t.set(x, y, y < top + 3 ? g[3] : g[1]);
            t.set(x + 1, y, g[0]);
        }
        t.set(x, bottom + 1, mat::water[0]);
        if (i % 3 == 0) {
            t.rectfill(x, top - 4, x + 1, top, rgb(110, 66, 36));
            t.set(x, top - 4, rgb(150, 98, 56));
        }
    }
}

// side 0: a bridge one cell wide; 1, 3 and 2: the west column, the middle
// columns and the east column of a wider north-south bridge, whose planks
// run on from one to the next.
void bridge(picture& t, bool westeast, int side) {
    watertexture(t, waterseed, 0);
    const ramp& w = mat::wood;
    // Work on a west-east bridge, then turn it for north-south; its upper
    // side becomes the west.
    bool upper = side == 0 || side == 1, lower = side == 0 || side == 2;
    picture b(T, T);
    planks(b, 0, upper ? 6 : 0, T - 1, lower ? 25 : T - 1, 5, w);
    // The rails: lit on top, dark underneath.
    const int lit[3] = {3, 2, 0};
    for (int k = 0; k < 3; k++) {
        if (upper) b.hline(0, T - 1, 3 + k, w[lit[k]]);
        if (lower) b.hline(0, T - 1, 26 + k, w[2 - k]);
    }
    for (int x : {2, 18}) {
        if (upper) {
            b.rectfill(x, 1, x + 2, 5, w[1]);
            b.vline(x, 1, 5, w[3]);
        }
        if (lower) {
            b.rectfill(x, 26, x + 2, 30, w[1]);
            b.vline(x, 26, 30, w[2]);
        }
    }
    if (lower) {
        b.hline(0, T - 1, 25, w[0]);
        b.hline(0, T - 1, 29, mix(mat::water[0], outlinecolour, 0.4));
    }
    if (upper) b.hline(0, T - 1, 2, outlinecolour);
    if (!westeast) {
        picture r(T, T);
        for (int y = 0; y < T; y++)
            for (int x = 0; x < T; x++) r.set(x, y, b.get(y, x));
        b = r;
    }
    t.draw(b, 0, 0);
}

// Raised ground: a grass top with a lit rim on the north and west and a
// dark lip on the south and east, for the cells that stand above others.
void plateau(picture& t, const std::string& part) {
    t = plaingrass();
    const ramp& g = mat::grass;
    bool n = part.find('n') != std::string::npos, s = part.find('s') != std::string::npos;
    bool w = part.find('w') != std::string::npos, e = part.find('e') != std::string::npos;
    if (n) {
        t.hline(0, T - 1, 0, g[3]);
        t.hline(0, T - 1, 1, mix(g[2], g[3], 0.5));
    }
    if (w) {
        t.vline(0, 0, T - 1, g[3]);
        t.vline(1, n ? 1 : 0, T - 1, mix(g[2], g[3], 0.4));
    }
    if (e) {
        t.vline(T - 1, 0, T - 1, g[0]);
        t.vline(T - 2, 0, T - 1, mix(g[1], g[0], 0.5));
    }
    if (s) {
        // The lip hangs a little over the cliff face below.
        for (int x = 0; x < T; x++) {
            int d = (x % 6 == 2) ? 1 : 0;
            t.set(x, T - 4 - d, mix(g[1], g[0], 0.4));
            t.set(x, T - 3, g[0]);
            t.set(x, T - 2, g[0]);
            t.set(x, T - 1, outlinecolour);
        }
    }
}

// The edge of a sunken garden, seen from the ground beside it: a stone
// coping along each side where the ground drops (n, w, e; cnw and cne for
// a drop only at that corner). What stands below the drop is hidden behind
// the coping, as behind a low wall.
void rim(picture& t, const std::string& sides) {
    t = plaingrass();
    const ramp& s = mat::stone;
    bool n = false, w = false, e = false, cnw = false, cne = false;
    std::stringstream ss(sides);
    for (std::string part; std::getline(ss, part, '+');) {
        n = n || part == "n";
        w = w || part == "w";
        e = e || part == "e";
        cnw = cnw || part == "cnw";
        cne = cne || part == "cne";
    }
    const int depth = 7;  // the coping's width on the ground
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            // v: how far in from the drop; u: along the coping, for its joints.
            int v = T, u = 0;
            if (n && y < depth) v = y, u = x;
            if (w && x < depth && x < v) v = x, u = y;
            if (e && T - 1 - x < depth && T - 1 - x < v) v = T - 1 - x, u = y;
            if (cnw && x < depth && y < depth) v = std::max(x, y), u = x + y;
            if (cne && T - 1 - x < depth && y < depth) v = std::max(T - 1 - x, y), u = x + y;
            if (v < depth) {
                colour c = v == 0 ? outlinecolour : v == 1 ? s[3] : v == depth - 1 ? s[0] : s[2];
                if (v > 1 && v < depth - 1 && u % 10 == 9) c = s[0];
                if (v > 1 && v < depth - 1 && (u * 7 + v * 3) % 11 == 0) c = s[1];
                t.set(x, y, c);
            } else if (v == depth) {
                // A thin shadow on the grass along the coping's inner edge.
                t.set(x, y, mix(t.get(x, y), outlinecolour, 0.45));
            }
        }
}

// The cliff face (tile 127). Only the top 16 rows of it are ever seen under
// a raised cell, and the next face tile covers the lower half, so the face
// repeats every 16 rows: one ledge of rock per unit of height.
void cliffface(picture& t) {
    const ramp& r = mat::rock;
    rng g(127);
    // Rock chunks side by side, drawn three times over so they wrap across
    // the tile's west and east edges.
    picture band(3 * T, 16, r[0]);
    struct chunk {
        double x, w, top, bottom;
    };
    std::vector<chunk> chunks;
    for (double x = 0; x < T;) {
        double w = 6 + g.range(5);
        chunks.push_back({x + w / 2, w / 2 + 0.6, 2.0 + g.range(3), 13.5 + g.range(3)});
        x += w;
    }
    chunks.back().w = (T - (chunks.back().x - chunks.back().w)) / 2 + 0.3;
    for (int copy = 0; copy < 3; copy++)
        for (const chunk& c : chunks) {
            double cx = c.x + copy * T, cy = (c.top + c.bottom) / 2, ry = (c.bottom - c.top) / 2;
            for (int y = int(c.top); y <= int(c.bottom); y++)
                for (int x = int(cx - c.w); x <= int(cx + c.w); x++) {
                    double nx = (x + 0.5 - cx) / c.w, ny = (y + 0.5 - cy) / ry;
                    // Squarish chunks: the corners are cut, not round.
                    if (std::fabs(nx) + std::fabs(ny) > 1.55 || std::fabs(nx) > 1 || std::fabs(ny) > 1) continue;
                    double v = 0.18 + 0.8 * lightat(nx * 0.75, ny * 0.75);
                    band.set(x, y, shadepick(r, v, x, y, 0.1));
                }
        }
    for (int x = 0; x < 3 * T; x++) {
        band.set(x, 0, outlinecolour);
        if ((x * 7) % 5 < 3) band.set(x, 1, outlinecolour);
    }
    picture one = band.crop(T, 0, T, 16);
    t.draw(one, 0, 0, false);
    t.draw(one, 0, 16, false);
}

void cave(picture& t) {
    cliffface(t);
    // A dark opening with a rim of lit stones on its left.
    for (int y = 6; y < T; y++)
        for (int x = 6; x < 26; x++) {
            double dx = (x + 0.5 - 16) / 10.0, dy = (y + 0.5 - 16) / 10.0;
            bool open = y >= 16 ? std::fabs(dx) <= 1.0 : dx * dx + dy * dy <= 1.0;
            if (!open) continue;
            double depth = std::fabs(dx) + (y < 16 ? -dy * 0.5 : 0);
            t.set(x, y, depth > 0.8 ? rgb(40, 30, 30) : rgb(14, 10, 14));
        }
    for (int y = 7; y < T; y++) {
        int x = 6;
        while (x < 26 && t.get(x, y) != rgb(40, 30, 30) && t.get(x, y) != rgb(14, 10, 14)) x++;
        if (x < 26) {
            t.set(x - 1, y, mat::rock[3]);
            t.set(x - 2, y, mat::rock[2]);
        }
    }
}

void vines(picture& t) {
    cliffface(t);
    const ramp& l = mat::leaves;
    const int strands[][2] = {{5, 26}, {12, 18}, {19, 30}, {26, 22}};
    for (auto& s : strands) {
        for (int y = 0; y < s[1]; y++) {
            int x = s[0] + ((y / 4) % 2);
            t.set(x, y, l[1]);
            if (y % 4 == 1) {
                t.set(x - 1, y, l[3]);
                t.set(x + 1, y + 1, l[2]);
                t.set(x - 1, y + 1, l[0]);
            }
        }
    }
}

void waterfall(picture& t, bool foot) {
    const ramp& w = mat::water;
    for (int y = 0; y < T; y++)
        for (int x = 0; x < T; x++) {
            int k = (x * 7 + (y / 3) * 3 + (x % 3) * 11) % 13;
            colour c = k < 5 ? w[2] : k < 9 ? w[1] : k < 11 ? w[3] : mix(w[3], rgb(255, 255, 255), 0.5);
            if (x % 5 == 0) c = w[1];
            t.set(x, y, c);
        }
    if (foot) {
        watertexture(t, waterseed, 0);
        rng g(124);
        for (int i = 0; i < 60; i++) {
            int x = g.range(T), y = int(g.unit() * g.unit() * 22);
            colour c = g.chance(0.5) ? rgb(240, 248, 252) : mat::water[3];
            t.set(x, y, c);
            t.set(x + 1, y, c);
        }
        for (int x = 0; x < T; x++) t.set(x, 0, rgb(240, 248, 252));
    }
}

void rockyground(picture& t) {
    dirttexture(t, 126, 0);
    rng g(126);
    for (int i = 0; i < 12; i++) {
        double x = g.between(3, 28), y = g.between(3, 28);
        picture o(T, T);
        blob(o, x, y, 2.0 + g.unit() * 1.5, 1.5 + g.unit(), mat::rock, 0);
        t.draw(o, 0, 0);
        t.set(int(x) + 2, int(y) + 2, mat::dirt[0]);
    }
}

// ---- trees ----

// A broad tree crown over three by two cells; part is the cell, 0 to 5,
// read left to right and top to bottom.
void crown(picture& t, int part, const ramp& leaves, uint32_t seed) {
    picture c(3 * T, 2 * T);
    foliage(c, 48, 32, 45, 29, leaves, seed);
    // A few lit clumps along the upper left make the crown read as round.
    foliage(c, 36, 22, 22, 14, leaves, seed + 1);
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            double dx = (x - 48) / 45.0, dy = (y - 32) / 29.0;
            if (c.opaque(x, y) && dx * dx + dy * dy > 0.55 && (dx + dy) > 0.6)
                c.set(x, y, shade(c.get(x, y), 0.82));
        }
    // The top of the trunk shows under the crown.
    for (int y = 54; y < 64; y++)
        for (int x = 43; x < 53; x++)
            if (!c.opaque(x, y)) c.set(x, y, mat::bark[y < 58 ? 0 : 1]);
    c.outline();
    t = c.crop((part % 3) * T, (part / 3) * T, T, T);
}

void trunk(picture& t, int width) {
    shadowongrass(t, 21, 27, 13, 4, 0.6);
    picture o(T, T);
    const ramp& b = mat::bark;
    int x1 = 16 - width / 2, x2 = x1 + width - 1;
    for (int y = 0; y < 27; y++) {
        int spread = y > 21 ? (y - 21) : 0;
        for (int x = x1 - spread; x <= x2 + spread; x++) {
            double nx = (x - (x1 + x2) / 2.0) / (width / 2.0 + spread);
            colour c = shadepick(b, 0.15 + lightat(nx * 0.95, 0), x, y);
            if (y < 6) c = shade(c, 0.7);  // under the crown
            if ((x * 5 + y / 3) % 9 == 0) c = b[0];
            o.set(x, y, c);
        }
    }
    place(t, o);
}

void smallcrown(picture& t, const ramp& leaves, uint32_t seed, bool fruit) {
    picture c(T, T);
    foliage(c, 16, 16.5, 15, 14.5, leaves, seed);
    if (fruit) {
        const int at[5][2] = {{9, 11}, {19, 8}, {23, 17}, {12, 20}, {17, 15}};
        for (auto& a : at) {
            c.set(a[0], a[1], rgb(210, 40, 40));
            c.set(a[0] + 1, a[1], rgb(150, 24, 30));
            c.set(a[0], a[1] + 1, rgb(150, 24, 30));
            c.set(a[0] + 1, a[1] + 1, rgb(110, 16, 26));
            c.set(a[0], a[1] - 1, rgb(250, 140, 120));
        }
    }
    for (int y = 27; y < T; y++)
        for (int x = 13; x < 19; x++)
            if (!c.opaque(x, y)) c.set(x, y, mat::bark[0]);
    c.outline();
    // The crown meets the cell below: no outline along the bottom edge.
    t = c;
}

// A pine of three tiers over three cells: part 0 the tip, 1 the middle (both
// top layer), 2 the trunk cell (base, with the lowest tier).
void pinetree(picture& t, int part) {
    picture p(T, 3 * T);
    const ramp& g = mat::pine;
    const int tiers[3][3] = {{4, 36, 9}, {24, 62, 13}, {48, 84, 15}};  // top, bottom, half width
    for (int y = 84; y < 92; y++)
        for (int x = 13; x <= 18; x++) p.set(x, y, shadepick(mat::bark, 0.2 + lightat((x - 15.5) / 3.5, 0), x, y));
    for (int k = 2; k >= 0; k--) {
        int top = tiers[k][0], bottom = tiers[k][1], hw = tiers[k][2];
        for (int y = top; y <= bottom; y++) {
            double f = double(y - top) / (bottom - top);
            int half = int(1 + f * hw);
            for (int x = 16 - half; x < 16 + half; x++) {
                double nx = (x + 0.5 - 16) / (half + 0.5);
                double v = 0.25 + 0.6 * (1 - (nx + 1) / 2) + (y > bottom - 3 ? -0.25 : 0);
                // Boughs: every few rows a lit band sloping down to the sides.
                if ((y - top + int(std::fabs(nx) * 4)) % 6 == 0) v += 0.3;
                p.set(x, y, shadepick(g, v, x, y, 0.05));
            }
        }
    }
    p.outline();
    if (part < 2) {
        t = p.crop(0, part * T, T, T);
    } else {
        shadowongrass(t, 20, 27, 12, 4, 0.6);
        t.draw(p.crop(0, 2 * T, T, T), 0, 0);
    }
}

}  // namespace

bool paintnaturetile(picture& t, const std::string& key) {
    if (key == "boulder") boulderongrass(t);
    else if (key == "rocks") smallrocks(t);
    else if (key == "stump") stump(t);
    else if (key == "bush") bush(t, false);
    else if (key == "bush-berries") bush(t, true);
    else if (key == "lilypads") lilypads(t);
    else if (key == "reeds") reeds(t);
    else if (key == "bridge-we") bridge(t, true, 0);
    else if (key == "bridge-ns") bridge(t, false, 0);
    else if (key == "bridge-ns:w") bridge(t, false, 1);
    else if (key == "bridge-ns:e") bridge(t, false, 2);
    else if (key == "bridge-ns:mid") bridge(t, false, 3);
    else if (key.rfind("rim:", 0) == 0) rim(t, key.substr(4));
    else if (key.rfind("plateau:", 0) == 0) plateau(t, key.substr(8));
    else if (key == "cliff") cliffface(t);
    else if (key == "cave") cave(t);
    else if (key == "cliff-vines") vines(t);
    else if (key == "waterfall") waterfall(t, false);
    else if (key == "waterfall-foot") waterfall(t, true);
    else if (key == "rocky") rockyground(t);
    else if (key.rfind("oak:", 0) == 0) crown(t, std::stoi(key.substr(4)), mat::leaves, 160);
    else if (key.rfind("autumn:", 0) == 0) crown(t, std::stoi(key.substr(7)), mat::leavesautumn, 180);
    else if (key == "trunk") trunk(t, 12);
    else if (key == "trunk-small") trunk(t, 6);
    else if (key == "crown-small") smallcrown(t, mat::leaves, 167, false);
    else if (key == "crown-autumn") smallcrown(t, mat::leavesautumn, 187, false);
    else if (key == "crown-fruit") smallcrown(t, mat::leaves, 188, true);
    else if (key.rfind("pine:", 0) == 0) pinetree(t, std::stoi(key.substr(5)));
    else if (key == "tallgrass-tips") {
        // Blades in the lower half only, so they hide the feet of whoever
        // stands in the tall grass.
        t = picture(T, T);
        tallgrassoverlay(t);
    } else return false;
    return true;
}
