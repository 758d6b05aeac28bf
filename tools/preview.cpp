// A small sample scene drawn the way the game draws its map (base tiles
// lifted by height, cliff faces, shadows, sprites, then the top layer), so
// that the sheets can be judged together. It goes into the overview image.
#include <cstdio>

#include "preview.h"

namespace {

const int W = 20, H = 15;

struct scene {
    int base[W][H], top[W][H], height[W][H];
    struct who {
        int x, y, sprite;
        int swingfacing = -1, swingframe = 0;  // a sword swing in progress
    };
    std::vector<who> people;
};

void put(scene& s, int x, int y, int tile) {
    if (x >= 0 && y >= 0 && x < W && y < H) s.base[x][y] = tile;
}
void puttop(scene& s, int x, int y, int tile) {
    if (x >= 0 && y >= 0 && x < W && y < H) s.top[x][y] = tile;
}

void area(scene& s, int x1, int y1, int x2, int y2, int first) {
    // first: the tile of the "n" edge in a transition row laid out like
    // data/tiles.txt (n s w e, nw ne sw se).
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            bool n = y == y1, so = y == y2, w = x == x1, e = x == x2;
            int t = first == 60 ? 16 : first == 40 ? 14 : 12;
            if (n && w) t = first + 4;
            else if (n && e) t = first + 5;
            else if (so && w) t = first + 6;
            else if (so && e) t = first + 7;
            else if (n) t = first;
            else if (so) t = first + 1;
            else if (w) t = first + 2;
            else if (e) t = first + 3;
            put(s, x, y, t);
        }
}

// A house of w columns: two roof rows and a wall two cells high.
void house(scene& s, int x, int y, int w, bool red) {
    int r = red ? 128 : 140;
    for (int i = 0; i < w; i++) {
        int col = i == 0 ? 0 : i == w - 1 ? 2 : 1;
        put(s, x + i, y, -(r + col));
        put(s, x + i, y + 1, -(r + 6 + col));
        put(s, x + i, y + 2, -(i == 0 ? 208 : i == w - 1 ? 209 : i % 2 ? 210 : 207));
        put(s, x + i, y + 3, -(i == 0 ? 101 : i == w - 1 ? 102 : 105));
    }
    put(s, x + w - 2, y + 2, -211);
    put(s, x + w - 2, y + 3, -212);
}

void oak(scene& s, int x, int y) {
    put(s, x, y, -166);
    for (int i = 0; i < 3; i++) {
        puttop(s, x - 1 + i, y - 2, 160 + i);
        puttop(s, x - 1 + i, y - 1, 163 + i);
    }
}

scene samplescene() {
    scene s;
    rng g(2024);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            int v = g.range(10);
            s.base[x][y] = v < 6 ? 0 : v < 8 ? 2 : v < 9 ? 4 : 3;
            s.top[x][y] = -1;
            s.height[x][y] = 0;
        }
    // The raised corner in the north-east, with stairs up.
    for (int y = 0; y <= 4; y++)
        for (int x = 13; x < W; x++) {
            s.height[x][y] = y < 2 && x > 15 ? 2 : 1;
            bool n = false, so = y == 4 || (s.height[x][y] == 2 && y == 1);
            bool w = x == 13 || (s.height[x][y] == 2 && x == 16);
            int t = 84;
            if (so && w) t = 86;
            else if (so) t = 87;
            else if (w) t = 83;
            else if (n) t = 81;
            put(s, x, y, t);
        }
    put(s, 17, 4, 90);
    s.height[17][4] = 1;
    put(s, 14, 1, -54);
    put(s, 18, 0, 10);
    put(s, 19, 1, 7);
    // A path from the west edge past the house down to the south edge.
    for (int x = 0; x < W; x++) put(s, x, 8, 32);
    for (int y = 9; y < H; y++) put(s, 9, y, 33);
    put(s, 9, 8, 200);
    house(s, 1, 3, 5, true);
    put(s, 4, 7, 33);
    put(s, 4, 8, 201);
    // A pond with a bridge over the stream out of it.
    area(s, 12, 10, 17, 13, 60);
    put(s, 14, 11, -76);
    put(s, 16, 12, -77);
    for (int y = 10; y <= 13; y++)
        for (int x = 12; x <= 17; x++) s.base[x][y] = -std::abs(s.base[x][y]);
    put(s, 13, 12, -17);
    oak(s, 8, 4);
    put(s, 11, 3, -168);
    puttop(s, 11, 2, 167);
    put(s, 19, 12, -171);
    puttop(s, 19, 11, 170);
    puttop(s, 19, 10, 169);
    put(s, 6, 10, -168);
    puttop(s, 6, 9, 177);
    for (int x = 0; x <= 3; x++) put(s, x, 11, -(x == 0 ? 95 : 94));
    put(s, 4, 11, -96);
    for (int x = 0; x <= 3; x++) put(s, x, 12, 7 + x % 4);
    put(s, 1, 13, 6);
    puttop(s, 1, 13, 172);
    put(s, 2, 13, 6);
    puttop(s, 2, 13, 172);
    put(s, 7, 8, -114);
    put(s, 11, 12, -57);
    put(s, 7, 13, -58);
    put(s, 10, 9, 55);
    return s;
}

// The swing effect of each facing: offsets and first frame, as the game adds it.
const int swingeffect[4][4] = {{-16, 14, 6, 1}, {-16, -14, 0, 0}, {-32, 0, 9, 1}, {3, 4, 3, 1}};

void drawscene(picture& out, int ox, int oy, const scene& s, const picture& tiles, const picture* people,
               const picture* light, const picture* small) {
    auto tile = [&](int n) { return tiles.crop((n % 20) * 32, (n / 20) * 32, 32, 32); };
    picture buf(W * 32, H * 32, rgb(0, 0, 0));
    for (int i = -1; i < H + 4; i++)
        for (int j = -1; j < W + 2; j++) {
            bool in = i >= 0 && j >= 0 && i < H && j < W;
            int b = in ? s.base[j][i] : -1, h = in ? s.height[j][i] : 0;
            int sx = 32 * j, sy = 32 * i;
            buf.draw(tile(b < 0 ? -b : b), sx, sy - 16 * h, false);
            for (int n = h; n >= 0; n--) buf.draw(tile(127), sx, sy - 16 * n + 32, false);
            if (people)
                for (const scene::who& p : s.people)
                    if (p.x == j && p.y == i) {
                        if (light) {
                            // The game burns the shadow in at alpha 128: half dark.
                            for (int y = 0; y < light->h; y++)
                                for (int x = 0; x < light->w; x++)
                                    if (light->opaque(x, y)) {
                                        colour c = buf.get(sx + x, sy - 16 * h + y);
                                        buf.set(sx + x, sy - 16 * h + y, shade(c, 0.5));
                                    }
                        }
                        int n = p.sprite, py = sy - 16 * h;
                        auto effect = [&](bool front) {
                            if (p.swingfacing < 0 || !small) return;
                            const int* e = swingeffect[p.swingfacing];
                            if ((e[3] == 1) != front) return;
                            int f = e[2] + p.swingframe;
                            buf.draw(small->crop((f % 10) * 64, (f / 10) * 64, 64, 64), sx + e[0], py + e[1] - 32);
                        };
                        effect(false);
                        buf.draw(people->crop((n % 12) * 32, (n / 12) * 64, 32, 64), sx, py - 32);
                        effect(true);
                    }
            int tx = j - 1, ty = i - 3;
            bool tin = tx >= 0 && ty >= 0 && tx < W && ty < H;
            if (tin && s.top[tx][ty] > -1)
                buf.draw(tile(s.top[tx][ty]), 32 * tx, 32 * ty - 16 * s.height[tx][ty], true);
        }
    out.draw(buf, ox, oy, false);
}

}  // namespace

picture makepreview(const picture& tiles, const picture* people, const picture* light, const picture* small) {
    scene s = samplescene();
    if (people) {
        s.people = {{9, 9, 0}, {5, 9, 48}, {12, 7, 60 + 3}, {16, 2, 72 + 9}, {3, 13, 84 + 6},
                    {14, 6, 96}, {10, 13, 108}, {11, 10, 132}, {7, 9, 156}, {17, 9, 168}};
        // The hero's swing in each facing, one frame each.
        for (int d = 0; d < 4; d++) {
            scene::who w{1 + d * 2, 1, 12 + d * 3 + 1};
            w.swingfacing = d;
            w.swingframe = 1;
            s.people.push_back(w);
            scene::who w2{1 + d * 2, 14, 12 + d * 3 + 2};
            w2.swingfacing = d;
            w2.swingframe = 2;
            s.people.push_back(w2);
        }
    }
    picture out(W * 32, H * 32);
    drawscene(out, 0, 0, s, tiles, people, light, small);
    return out;
}
