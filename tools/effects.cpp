// Effect and overlay sheets: the sword swing (small.pcx), the shadow under
// objects (lights.pcx) and the rain (rain.pcx).
#include <cmath>

#include "paint.h"
#include "sheets.h"

namespace {

const double pi = 3.14159265358979;

// Where the hero's sword hand is in each swing pose, relative to the top
// left of his 32 by 32 box (from the swing grids of data/art/people.txt),
// and where the blade points (degrees, 0 right, 90 down).
//
// The map drawing covers an effect with every cell drawn after the hero's:
// the cells to his right in his row and every row below. So each swing
// keeps to what stays in view: above him, and his own row up to his cell.
struct swingframe {
    double hx, hy, angle;
};

// One swing per facing, in the order of the sheet: up, right, down, left,
// with the effect's offset from the hero's box.
struct swing {
    int xoffset, yoffset;
    swingframe f[3];
};

const swing swings[4] = {
    {-16, -14, {{6.5, 5.5, 180}, {16.5, 2.5, -90}, {22.5, 4.5, -45}}},    // up, behind him
    {3, 4, {{12.5, 5.5, -120}, {24.5, 10.5, -70}, {24.5, 15.5, -35}}},    // right, overhead
    {-16, 14, {{6.5, 5.5, -125}, {18.5, 14.5, 100}, {20.5, 15.5, 60}}},   // down, across him
    {-32, 0, {{18.5, 5.5, -90}, {6.5, 10.5, 180}, {6.5, 15.5, 140}}},     // left
};

const double bladelength = 21;

void blade(picture& p, double hx, double hy, double angle) {
    double a = angle * pi / 180, dx = std::cos(a), dy = std::sin(a);
    double nx = -dy, ny = dx;  // across the blade
    picture s(p.w, p.h);
    const colour edge = rgb(244, 248, 255), mid = rgb(176, 186, 204), dark = rgb(102, 110, 132);
    for (double t = 3; t <= bladelength; t += 0.25) {
        double w = t > bladelength - 3 ? (bladelength - t) / 3.0 : 1.0;
        for (double k = -1.2 * w; k <= 1.2 * w; k += 0.25) {
            // The edge facing the light is bright.
            double lit = -(nx * -0.55 + ny * -0.62) * k;
            colour c = lit > 0.3 ? edge : lit < -0.3 ? dark : mid;
            s.set(int(std::floor(hx + dx * t + nx * k)), int(std::floor(hy + dy * t + ny * k)), c);
        }
    }
    // Cross guard, grip and pommel.
    for (double k = -3.5; k <= 3.5; k += 0.25)
        for (double t = 1.5; t <= 2.75; t += 0.25)
            s.set(int(std::floor(hx + dx * t + nx * k)), int(std::floor(hy + dy * t + ny * k)),
                  k < 0 ? mat::gold[3] : mat::gold[1]);
    for (double t = -3; t < 1.5; t += 0.25)
        s.set(int(std::floor(hx + dx * t)), int(std::floor(hy + dy * t)), mat::wood[1]);
    s.set(int(std::floor(hx - dx * 3.5)), int(std::floor(hy - dy * 3.5)), mat::gold[2]);
    s.outline();
    p.draw(s, 0, 0);
}

// The arc swept by the blade since the last frame: a crescent that is
// widest and brightest where the blade is now.
void trail(picture& p, double cx, double cy, double from, double to, double strength) {
    double span = to - from;
    for (int y = 0; y < p.h; y++)
        for (int x = 0; x < p.w; x++) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy, r = std::hypot(dx, dy);
            if (r > bladelength + 0.5) continue;
            double a = std::atan2(dy, dx) * 180 / pi;
            double u = (a - from) / span;
            for (int wrap = -1; wrap <= 1 && (u < 0 || u > 1); wrap++) u = (a + 360 * wrap - from) / span;
            if (u < 0 || u > 1) continue;
            double inner = bladelength * (1.0 - 0.55 * u * strength);
            if (r < inner) continue;
            double v = u * strength;
            bool rim = r > bladelength - 1.5;
            colour c = v > 0.7 ? rgb(252, 254, 255) : v > 0.4 ? rgb(214, 232, 252) : rgb(164, 192, 236);
            if (!rim && v <= 0.7) c = mix(c, rgb(120, 150, 210), 0.35);
            p.set(x, y, c);
        }
}

}  // namespace

picture makesmallsheet() {
    picture sheet(640, 640);
    for (int s = 0; s < 4; s++) {
        const swing& sw = swings[s];
        for (int k = 0; k < 3; k++) {
            picture cell(64, 64);
            // The hand's place in the cell: the effect is drawn at the box's
            // corner plus the offset, 32 pixels higher.
            auto cellx = [&](double bx) { return bx - sw.xoffset; };
            auto celly = [&](double by) { return by - sw.yoffset + 32; };
            const swingframe& f = sw.f[k];
            if (k > 0) {
                const swingframe& prev = sw.f[k - 1];
                double from = prev.angle, to = f.angle;
                // Sweep the short way round from the last frame's angle.
                while (to - from > 180) to -= 360;
                while (to - from < -180) to += 360;
                trail(cell, cellx(f.hx), celly(f.hy), from, to, k == 1 ? 1.0 : 0.7);
            }
            blade(cell, cellx(f.hx), celly(f.hy), f.angle);
            int n = s * 3 + k;
            sheet.draw(cell, (n % 10) * 64, (n / 10) * 64, false);
        }
    }
    return sheet;
}

// The shadow: a dark ellipse under the feet, its rim dithered so that the
// half-strength burn drawing gives a soft edge.
picture makelights() {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    picture p(32, 32);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            double dx = (x + 0.5 - 16) / 11.5, dy = (y + 0.5 - 28) / 4.2;
            double d = dx * dx + dy * dy;
            if (d > 1) continue;
            if (d < 0.55 || (1 - d) / 0.45 * 16 > bayer[y & 3][x & 3]) p.set(x, y, rgb(0, 0, 0));
        }
    return p;
}

// Six overlay frames of falling rain that tile across the screen and loop
// (the game shows 5, 4, 3, 2, 1, 0, 5, ...), then two splash frames.
picture makerainsheet() {
    picture sheet(256, 32);
    struct drop {
        int x, y, len;
    };
    const drop drops[] = {{3, 2, 6}, {12, 19, 7}, {20, 8, 5}, {27, 26, 6}, {8, 11, 4}, {17, 29, 5}, {29, 14, 4}};
    const colour streak = rgb(150, 172, 210), head = rgb(214, 228, 250);
    for (int f = 0; f < 6; f++) {
        picture cell(32, 32);
        int step = 5 - f;  // frame 5 comes first
        // 16 pixels down and a third of that to the left per tick: after six
        // ticks every drop is three cells down and one to the left, where
        // the next cell's drop was.
        int sy = step * 16, sx = -int(std::lround(step * 16.0 / 3.0));
        for (const drop& d : drops)
            for (int k = 0; k < d.len; k++) {
                int y = d.y + sy + k, x = d.x + sx - (d.y + k) / 3 + d.y / 3;
                cell.setwrap(x, y, k == d.len - 1 ? head : streak);
            }
        sheet.draw(cell, f * 32, 0, false);
    }
    const colour splash = rgb(196, 214, 240), splashlit = rgb(236, 244, 255);
    for (int f = 0; f < 2; f++) {
        picture cell(32, 32);
        const int at[2][2][2] = {{{8, 21}, {23, 9}}, {{20, 24}, {6, 7}}};
        for (auto& a : at[f]) {
            int x = a[0], y = a[1];
            if (f == 0) {
                cell.set(x, y, splashlit);
                cell.set(x - 1, y - 1, splash);
                cell.set(x + 1, y - 1, splash);
                cell.set(x - 2, y - 2, splash);
                cell.set(x + 2, y - 2, splash);
            } else {
                cell.hline(x - 2, x + 2, y, splash);
                cell.set(x - 3, y - 1, splash);
                cell.set(x + 3, y - 1, splash);
                cell.set(x, y - 2, splashlit);
            }
        }
        sheet.draw(cell, (6 + f) * 32, 0, false);
    }
    return sheet;
}
