// Item icons (items.pcx), menu cursors (cursors.pcx) and the four pictures
// that scripts show over the map (cut0.pcx to cut3.pcx).
#include <cmath>

#include "paint.h"
#include "sheets.h"

namespace {

const double pi = 3.14159265358979;

// A thick line of lit pixels: light on the side facing the top left.
void bar(picture& p, double x1, double y1, double x2, double y2, double halfwidth, const ramp& r) {
    // The two ends must differ, since the direction is divided by their distance, and halfwidth
    // must not be zero. (nx, ny) is the direction turned by a quarter, used to step across the
    // bar.
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    for (double t = 0; t <= len; t += 0.25)
        for (double k = -halfwidth; k <= halfwidth; k += 0.25) {
            double lit = -(nx * -0.55 + ny * -0.62) * (k / halfwidth);
            colour c = lit > 0.35 ? r[3] : lit > -0.2 ? r[2] : r[1];
            p.set(int(std::floor(x1 + ux * t + nx * k)), int(std::floor(y1 + uy * t + ny * k)), c);
        }
}

// Parts overwrite each other in call order. The stopper is one column wider on each side than the
// neck below it, and the outline comes last because it traces whatever is opaque by then.
picture potion(const ramp& liquid) {
    picture p(40, 40);
    const ramp glass = {{{120, 140, 160}, {170, 190, 206}, {210, 224, 234}, {246, 250, 252}}};
    blob(p, 20, 26, 11, 10, liquid);
    p.rectfill(16, 9, 23, 16, glass[1]);
    p.vline(16, 9, 16, glass[3]);
    p.rectfill(15, 5, 24, 8, mat::wood[2]);
    p.hline(15, 24, 5, mat::wood[3]);
    // Glass shine.
    p.set(14, 20, glass[3]);
    p.set(13, 21, glass[3]);
    p.set(13, 22, glass[2]);
    p.set(15, 19, glass[2]);
    p.outline();
    return p;
}

// The parts sit on the diagonal x + y = 40: the blade from (12, 28) to (33, 7), the grip from (6,
// 34) to (12, 28) and the gold end at (5.5, 34.5). The guard crosses it at right angles at (13,
// 27), so moving one part means moving the others along.
picture swordicon() {
    picture p(40, 40);
    const ramp steel = {{{90, 98, 118}, {150, 160, 180}, {206, 214, 228}, {246, 250, 255}}};
    bar(p, 12, 28, 33, 7, 2.0, steel);
    bar(p, 8, 22, 18, 32, 1.5, mat::gold);  // guard
    bar(p, 6, 34, 12, 28, 1.4, mat::wood);  // grip
    blob(p, 5.5, 34.5, 2.2, 2.2, mat::gold, 0);
    p.outline();
    return p;
}

picture shield() {
    picture p(40, 40);
    for (int y = 4; y <= 35; y++)
        for (int x = 6; x <= 33; x++) {
            double dx = (x + 0.5 - 20) / 14.0, v = (y - 4) / 31.0;
            // The sides are straight down to v = 0.55, then follow a quarter ellipse that closes
            // at v = 1, since 0.2025 is 0.45 squared. At v = 0.775 half is the square root of
            // 0.75, about 0.87. The max keeps rounding from handing sqrt a negative number.
            double half = v < 0.55 ? 1.0 : std::sqrt(std::max(0.0, 1 - (v - 0.55) * (v - 0.55) / 0.2025));
            if (std::fabs(dx) > half) continue;
            bool rim = std::fabs(dx) > half - 0.16 || y < 6;
            colour c = rim ? (dx < 0 ? mat::iron[3] : mat::iron[1]) : (dx < -0.1 ? mat::cloth[2] : mat::cloth[1]);
            if (!rim && std::fabs(x + 0.5 - 20) < 2) c = mat::gold[2];
            if (!rim && y >= 15 && y <= 18) c = mat::gold[y == 15 ? 3 : 1];
            p.set(x, y, c);
        }
    p.outline();
    return p;
}

picture key() {
    picture p(40, 40);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            double d = std::hypot(x + 0.5 - 12, y + 0.5 - 14);
            if (d < 8 && d > 3.5) p.set(x, y, shadepick(mat::gold, 0.2 + lightat((x - 12) / 8.0, (y - 14) / 8.0), x, y));
        }
    // The shaft starts 7.1 pixels from the ring's centre, within its band of 3.5 to 8, so the two
    // join without a gap. The short bars below start close to the shaft's line and must move with
    // it.
    bar(p, 17, 19, 32, 32, 1.6, mat::gold);
    bar(p, 26, 27, 23, 31, 1.2, mat::gold);
    bar(p, 30, 31, 27, 35, 1.2, mat::gold);
    p.outline();
    return p;
}

picture bow() {
    picture p(40, 40);
    for (double a = -70; a <= 70; a += 0.5) {
        // The arc runs from about (13, 5) through (24, 20) to (13, 35), so its tips meet the
        // string at column 14. Half a degree moves about 0.14 pixels, which leaves no gaps.
        double r = a * pi / 180, x = 12 + std::cos(r) * 16 - 4, y = 20 + std::sin(r) * 16;
        for (int k = -1; k <= 1; k++) p.set(int(x + k * 0.7), int(y), k < 0 ? mat::wood[3] : mat::wood[1]);
    }
    p.line(14, 5, 14, 35, rgb(230, 230, 220));
    bar(p, 8, 20, 34, 20, 0.8, mat::wood);
    p.rectfill(33, 19, 35, 21, mat::iron[2]);
    p.set(8, 18, mat::cloth[2]);
    p.set(8, 22, mat::cloth[2]);
    p.outline();
    return p;
}

picture herb() {
    picture p(40, 40);
    bar(p, 20, 35, 20, 14, 0.9, mat::leaves);
    const double leaves[4][3] = {{13, 14, -30}, {27, 18, 30}, {14, 25, -20}, {26, 28, 25}};
    for (auto& l : leaves) blob(p, l[0], l[1], 6, 3.2, mat::leaves);
    blob(p, 20, 9, 3.5, 4.5, mat::leaves);
    p.outline();
    return p;
}

picture bomb() {
    picture p(40, 40);
    blob(p, 19, 24, 12, 12, mat::iron);
    p.rectfill(16, 9, 22, 13, mat::iron[1]);
    p.hline(16, 22, 9, mat::iron[3]);
    p.line(19, 8, 23, 3, mat::wood[3]);
    p.line(20, 8, 24, 3, mat::wood[1]);
    p.set(25, 2, rgb(255, 240, 120));
    p.set(26, 1, rgb(255, 180, 60));
    p.set(24, 1, rgb(255, 200, 80));
    p.outline();
    // Set after the outline, so this highlight overwrites whatever is there and gets no edge of
    // its own.
    p.set(14, 18, rgb(250, 252, 255));
    return p;
}

picture ring() {
    picture p(40, 40);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++) {
            double dx = (x + 0.5 - 20) / 12.0, dy = (y + 0.5 - 24) / 9.0, d = dx * dx + dy * dy;
            // The hole is an ellipse centred one row lower than the outer one, which makes the
            // band uneven: 4.5 pixels thick at the top, where the stone goes, 4 at the sides and
            // 2.5 at the bottom.
            double inner = (x + 0.5 - 20) / 8.0 * (x + 0.5 - 20) / 8.0 + (y + 0.5 - 25) / 5.5 * (y + 0.5 - 25) / 5.5;
            if (d <= 1 && inner > 1) p.set(x, y, shadepick(mat::gold, 0.2 + lightat(dx * 0.8, dy * 0.8), x, y));
        }
    blob(p, 20, 13, 5, 4.5, {{{30, 60, 140}, {50, 100, 200}, {100, 160, 240}, {210, 236, 255}}});
    p.outline();
    return p;
}

picture scroll() {
    picture p(40, 40);
    const ramp paper = {{{170, 150, 110}, {212, 194, 150}, {236, 224, 188}, {250, 244, 222}}};
    for (int y = 9; y <= 30; y++)
        for (int x = 8; x <= 31; x++) p.set(x, y, x < 11 ? paper[3] : paper[2]);
    for (int y = 13; y <= 27; y += 3)
        for (int x = 12; x < 28; x++)
            if ((x * 5 + y) % 7 != 0) p.set(x, y, paper[0]);
    for (int end = 0; end < 2; end++) {
        int y = end ? 31 : 6;
        for (int x = 5; x <= 34; x++)
            for (int k = 0; k < 4; k++) p.set(x, y + k, k == 0 ? paper[3] : k == 3 ? paper[0] : paper[1]);
    }
    p.rectfill(17, 18, 22, 23, mat::cloth[1]);
    p.set(17, 18, mat::cloth[3]);
    p.outline();
    return p;
}

picture gem() {
    picture p(40, 40);
    const ramp g = {{{20, 90, 70}, {40, 150, 110}, {90, 210, 160}, {210, 255, 230}}};
    for (int y = 8; y <= 33; y++)
        for (int x = 6; x <= 33; x++) {
            double dx = x + 0.5 - 20;
            // The top widens from 8 to 13.25 pixels on each side of the middle, and the bottom
            // narrows from 14 to nothing at row 33, so the last row with pixels is 32, two wide.
            // Moving the split at row 16 means changing both slopes.
            bool top = y < 16 && std::fabs(dx) <= 8 + (y - 8) * 0.75;
            bool bottom = y >= 16 && std::fabs(dx) <= 14 - (y - 16) * 14.0 / 17.0;
            if (!top && !bottom) continue;
            int facet = y < 16 ? (dx < -4 ? 3 : dx < 4 ? 2 : 1) : (dx < -3 ? 2 : dx < 3 ? 1 : 0);
            p.set(x, y, g[facet]);
        }
    p.hline(8, 31, 16, g[3]);
    p.outline();
    return p;
}

picture coinbag() {
    picture p(40, 40);
    const ramp sack = {{{110, 74, 40}, {150, 106, 62}, {186, 142, 90}, {214, 178, 122}}};
    blob(p, 20, 26, 13, 11, sack);
    p.rectfill(16, 11, 24, 15, sack[1]);
    blob(p, 20, 9, 6, 3.5, sack);
    p.hline(15, 25, 15, mat::cloth[1]);
    p.hline(15, 25, 16, mat::cloth[0]);
    blob(p, 26, 34, 4, 2.5, mat::gold, 0);
    blob(p, 31, 32, 3.5, 2.5, mat::gold, 0);
    p.set(17, 24, mat::gold[3]);
    p.set(18, 24, mat::gold[2]);
    p.set(17, 25, mat::gold[1]);
    p.outline();
    return p;
}

// A tiny upper-case pixel font for the title card, 7 by 9 each.
const char* const* glyph(char c) {
    // The tables are static because the caller keeps a pointer to them. A new letter needs a case
    // below and nine rows of seven characters, as titletext reads that many without checking.
    static const char* const o[9] = {".#####.", "##...##", "##...##", "##...##", "##...##",
                                     "##...##", "##...##", "##...##", ".#####."};
    static const char* const r[9] = {"######.", "##...##", "##...##", "##...##", "######.",
                                     "##.##..", "##..##.", "##...##", "##...##"};
    static const char* const v[9] = {"##...##", "##...##", "##...##", "##...##", "##...##",
                                     ".##.##.", ".##.##.", "..###..", "...#..."};
    static const char* const e[9] = {"#######", "##.....", "##.....", "##.....", "######.",
                                     "##.....", "##.....", "##.....", "#######"};
    static const char* const n[9] = {"##...##", "###..##", "####.##", "##.####", "##..###",
                                     "##...##", "##...##", "##...##", "##...##"};
    static const char* const t[9] = {"#######", "..###..", "..###..", "..###..", "..###..",
                                     "..###..", "..###..", "..###..", "..###.."};
    switch (c) {
    case 'O': return o;
    case 'R': return r;
    case 'V': return v;
    case 'E': return e;
    case 'N': return n;
    case 'T': return t;
    default: return nullptr;
    }
}

}  // namespace

picture makeitemsheet() {
    picture sheet(480, 40);
    const ramp red = {{{110, 20, 30}, {170, 36, 46}, {216, 70, 70}, {250, 150, 140}}};
    const ramp blue = {{{20, 40, 110}, {40, 80, 180}, {80, 130, 230}, {170, 210, 255}}};
    // An icon's place in this list decides its column: the key is fourth, so it starts at x = 120.
    // One more icon needs a longer list, a wider sheet and a higher loop limit.
    picture icons[12] = {potion(red), swordicon(), shield(), key(),   bow(),   potion(blue),
                         herb(),      bomb(),      ring(),   scroll(), gem(),   coinbag()};
    for (int i = 0; i < 12; i++) sheet.draw(icons[i], i * 40, 0, false);
    return sheet;
}

picture makecursorsheet() {
    picture sheet(60, 15);
    // 0: a gold arrow pointing at the line; 1: a glowing gem; 2 and 3: the
    // marks for more lines below and above.
    picture a(15, 15);
    for (int y = 1; y <= 13; y++) {
        // half grows from 0 in row 1 to 6 in row 7 and shrinks again. The test x < 14 cuts row 7
        // one pixel short, which leaves the last column free for the outline.
        int half = y <= 7 ? y - 1 : 13 - y;
        for (int x = 2; x <= 2 + half * 2 && x < 14; x++) a.set(x, y, y < 7 ? mat::gold[3] : y == 7 ? mat::gold[2] : mat::gold[1]);
    }
    a.outline();
    picture g(15, 15);
    for (int y = 2; y <= 12; y++)
        for (int x = 2; x <= 12; x++) {
            int d = std::abs(x - 7) + std::abs(y - 7);
            if (d <= 5) g.set(x, y, d <= 1 ? rgb(236, 248, 255) : (x < 7 || y < 7) ? rgb(120, 190, 250) : rgb(50, 110, 210));
        }
    g.outline();
    picture down(15, 15), up(15, 15);
    for (int y = 0; y < 6; y++)
        for (int x = 7 - (5 - y); x <= 7 + (5 - y); x++) {
            colour c = x < 7 ? rgb(255, 255, 255) : rgb(196, 196, 196);
            down.set(x, 5 + y, c);
            up.set(x, 9 - y, c);
        }
    down.outline();
    up.outline();
    sheet.draw(a, 0, 0, false);
    sheet.draw(g, 15, 0, false);
    sheet.draw(down, 30, 0, false);
    sheet.draw(up, 45, 0, false);
    return sheet;
}

namespace {

// A framed picture with rounded corners; the corners outside are masked.
void frame(picture& p, const ramp& r) {
    int w = p.w, h = p.h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int ex = std::min(x, w - 1 - x), ey = std::min(y, h - 1 - y);
            // Cuts five pixels from each corner: (0, 0) gives 32 and (0, 2) gives 20, while (0, 3)
            // gives 17 and (1, 1) exactly 18, so those two stay.
            if (ex < 4 && ey < 4 && (4 - ex) * (4 - ex) + (4 - ey) * (4 - ey) > 18) {
                p.set(x, y, maskcolour);
                continue;
            }
            // e counts rings inwards: 0 is the dark edge, 1 and 2 the bevel, light on the left and
            // top, 3 a middle shade and 4 a dark inner line. From 5 on the picture shows through,
            // so the frame must be drawn last.
            int e = std::min(ex, ey);
            if (e == 0) p.set(x, y, outlinecolour);
            else if (e < 3) p.set(x, y, (x < w / 2 && ex == e) || (y < h / 2 && ey == e) ? r[3] : r[1]);
            else if (e == 3) p.set(x, y, r[2]);
            else if (e == 4) p.set(x, y, outlinecolour);
        }
}

// A sky from top to bottom colour, dithered in bands.
void sky(picture& p, int y1, int y2, colour top, colour bottom) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = y1; y <= y2; y++)
        for (int x = 0; x < p.w; x++) {
            double t = double(y - y1) / std::max(1, y2 - y1) * 6;
            int band = int(t);
            double f = t - band;
            // The fraction sets the share of pixels that move on to the next band: at f = 0.5 the
            // eight entries below 8 pass, which is half of them.
            if (f * 16 > bayer[y & 3][x & 3]) band++;
            p.set(x, y, mix(top, bottom, std::min(1.0, band / 6.0)));
        }
}

void hills(picture& p, int base, double amp, double freq, double phase, colour c, colour lit) {
    for (int x = 0; x < p.w; x++) {
        // The ridge stays between base - 1.3 * amp and base + 0.1 * amp: rows 101 to 143 for base
        // 140 and amp 30. Columns are filled down to the bottom edge, so farther hills must be
        // drawn before nearer ones.
        int top = int(base - amp * (0.6 + 0.4 * std::sin(x * freq + phase)) - amp * 0.3 * std::sin(x * freq * 2.7 + phase * 2));
        for (int y = top; y < p.h; y++) p.set(x, y, y < top + 2 ? lit : c);
    }
}

void cottage(picture& p, int x, int ground, int w, colour wall, colour roof, bool lit) {
    int h = w * 2 / 3;
    p.rectfill(x, ground - h, x + w, ground, wall);
    // Roof rows start three pixels beyond the wall and lose one at each end; for w = 36 the last,
    // k = 21, is a single pixel above the middle. Row k = 0 covers the wall's top row, so the wall
    // goes first.
    for (int k = 0; k <= w / 2 + 3; k++) p.hline(x - 3 + k, x + w + 3 - k, ground - h - k, roof);
    if (lit) {
        p.rectfill(x + w / 4, ground - h / 2 - 2, x + w / 4 + 3, ground - h / 2 + 2, rgb(252, 214, 110));
        p.rectfill(x + w * 3 / 4 - 3, ground - h / 2 - 2, x + w * 3 / 4, ground - h / 2 + 2, rgb(252, 214, 110));
    }
}

// At scale 6 each letter moves cx on by 42 + 6 + 2 = 50 pixels, so a letter 44 wide and its shadow
// 3 further right end before the next begins. A character without a glyph, a space included, is
// skipped and takes no width.
void titletext(picture& p, const char* text, int x, int y, int scale) {
    const int gw = 7, gh = 9;
    int cx = x;
    for (const char* c = text; *c; c++) {
        const char* const* g = glyph(*c);
        if (!g) continue;
        picture letter(gw * scale + 2, gh * scale + 2);
        for (int j = 0; j < gh; j++)
            for (int i = 0; i < gw; i++)
                if (g[j][i] == '#')
                    for (int yy = 0; yy < scale; yy++)
                        for (int xx = 0; xx < scale; xx++) {
                            int py = j * scale + yy;
                            // Gold from light at the top to deep at the bottom.
                            double t = double(py) / (gh * scale);
                            colour k = t < 0.2 ? mat::gold[3] : t < 0.55 ? mat::gold[2] : t < 0.85 ? mat::gold[1] : mat::gold[0];
                            // Lightens the left edge of each stroke; testing i == 0 first keeps i
                            // - 1 from reaching before the row.
                            if (xx == 0 && (i == 0 || g[j][i - 1] != '#')) k = shade(k, 1.25);
                            letter.set(1 + i * scale + xx, 1 + py, k);
                        }
        letter.outline();
        picture shadow = letter;
        for (colour& k : shadow.px)
            if (k != maskcolour) k = rgb(16, 12, 24);
        p.draw(shadow, cx + 3, y + 3);
        p.draw(letter, cx, y);
        cx += gw * scale + scale + 2;
    }
}

}  // namespace

// 0 gives the title card, 1 the village, 2 the storm, and any other number the hooded figure.
// Scenes are painted from back to front, since later pixels simply replace earlier ones.
picture makecutscene(int n) {
    if (n == 0) {
        // The title card.
        picture p(400, 150);
        sky(p, 0, 149, rgb(20, 26, 60), rgb(70, 40, 90));
        rng g(7);
        for (int i = 0; i < 60; i++) p.set(g.range(400), g.range(110), g.chance(0.3) ? rgb(255, 255, 230) : rgb(170, 170, 210));
        hills(p, 130, 18, 0.02, 1.0, rgb(26, 30, 46), rgb(50, 56, 84));
        titletext(p, "ORVENT", 62, 38, 6);
        // A sword under the name.
        picture sword(400, 150);
        const ramp steel = {{{90, 98, 118}, {150, 160, 180}, {206, 214, 228}, {246, 250, 255}}};
        bar(sword, 120, 116, 300, 116, 1.6, steel);
        bar(sword, 108, 116, 120, 116, 1.6, mat::wood);
        bar(sword, 120, 108, 120, 124, 1.6, mat::gold);
        sword.outline();
        p.draw(sword, 0, 0);
        frame(p, mat::gold);
        return p;
    }
    picture p(320, 200);
    if (n == 1) {
        // The village at dusk.
        sky(p, 0, 199, rgb(40, 50, 110), rgb(230, 140, 90));
        p.ellipsefill(250, 50, 14, 14, rgb(252, 240, 200));
        hills(p, 140, 30, 0.015, 0.4, rgb(60, 70, 90), rgb(90, 100, 120));
        hills(p, 165, 14, 0.03, 2.0, rgb(34, 54, 44), rgb(60, 90, 60));
        cottage(p, 60, 168, 36, rgb(60, 50, 50), rgb(40, 26, 30), true);
        cottage(p, 120, 172, 44, rgb(66, 54, 52), rgb(44, 28, 30), true);
        cottage(p, 200, 170, 30, rgb(58, 48, 48), rgb(38, 24, 28), true);
        p.rectfill(0, 175, 319, 199, rgb(28, 40, 34));
        for (int x = 10; x < 320; x += 23) foliage(p, x, 180, 12, 9, mat::pine, uint32_t(x));
    } else if (n == 2) {
        // The storm over the hill.
        sky(p, 0, 199, rgb(16, 16, 30), rgb(60, 60, 86));
        rng g(2);
        for (int i = 0; i < 14; i++) {
            double x = g.between(0, 320), y = g.between(10, 70);
            foliage(p, x, y, 40, 16, {{{30, 30, 44}, {46, 46, 64}, {66, 66, 88}, {96, 96, 120}}}, uint32_t(i + 40));
        }
        // The bolt.
        int x = 190, y = 60;
        // Each leg drops 10 to 18 rows and shifts up to 12 columns, so the bolt takes five to nine
        // legs and ends between rows 150 and 167. The hill is drawn afterwards and hides whatever
        // lies below its ridge.
        while (y < 150) {
            int nx = x + g.between(-12, 12), ny = y + g.between(10, 18);
            for (int k = -1; k <= 1; k++) p.line(x + k, y, nx + k, ny, k == 0 ? rgb(255, 255, 255) : rgb(200, 210, 255));
            x = nx;
            y = ny;
        }
        hills(p, 170, 30, 0.012, 2.5, rgb(20, 24, 30), rgb(40, 46, 60));
        // A lone tree on the hill.
        p.rectfill(96, 120, 100, 146, rgb(16, 14, 18));
        foliage(p, 98, 116, 18, 12, {{{14, 16, 20}, {20, 24, 30}, {28, 34, 40}, {40, 46, 56}}}, 9);
        // Rain comes after the hill and the tree so that it falls in front of them.
        for (int i = 0; i < 400; i++) {
            int rx = g.range(320), ry = g.range(200);
            p.line(rx, ry, rx - 1, ry + 3, rgb(120, 130, 170));
        }
    } else {
        // The shade, close up: a pointed hood over wide shoulders, nothing
        // inside but two burning eyes.
        sky(p, 0, 199, rgb(10, 6, 20), rgb(50, 24, 70));
        const ramp hood = {{{24, 14, 40}, {46, 28, 72}, {74, 46, 110}, {110, 76, 150}}};
        picture f(320, 200);
        for (int y = 14; y < 200; y++)
            for (int x = 0; x < 320; x++) {
                double dx = x + 0.5 - 160;
                double u = (y - 14) / 120.0;  // 0 at the hood's tip, 1 at the shoulders
                // The square root widens the hood quickly below its tip: at row 44, a quarter of
                // the way down, half is already 47.5. Both formulas give 95 at row 134, so no step
                // shows there.
                double half = y < 134 ? 95 * std::sqrt(u) : 95 + (y - 134) * 1.4;
                if (std::fabs(dx) > half) continue;
                double nx = dx / (half + 1), ny = y < 134 ? -0.5 + u * 0.4 : 0.2;
                double v = 0.12 + lightat(nx * 0.85, ny);
                // Folds of cloth falling from the shoulders.
                if (y > 140 && int(std::fabs(dx) + y * 0.2) % 26 < 4) v -= 0.25;
                f.set(x, y, shadepick(hood, v, x, y));
            }
        f.ellipsefill(160, 112, 46, 54, rgb(8, 4, 12));
        f.ellipsefill(154, 104, 36, 40, rgb(4, 2, 6));
        for (int side = -1; side <= 1; side += 2) {
            f.ellipsefill(160 + side * 19, 104, 9, 4.5, rgb(255, 110, 50));
            f.ellipsefill(160 + side * 19, 104, 5, 2.2, rgb(255, 230, 170));
        }
        // Outlined before it is laid over the sky, for the same reason as the title's sword.
        f.outline();
        p.draw(f, 0, 0);
    }
    frame(p, mat::wood);
    return p;
}
