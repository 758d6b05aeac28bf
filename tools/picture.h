// A plain RGB picture with the few drawing operations the sheets need.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct colour {
    int r, g, b;
    bool operator==(const colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const colour& o) const { return !(*this == o); }
};

// Allegro's mask colour: these pixels are skipped by masked drawing.
const colour maskcolour = {255, 0, 255};
// The outline colour shared by every sprite and object.
const colour outlinecolour = {26, 20, 30};

colour rgb(int r, int g, int b);
colour mix(colour a, colour b, double t);  // t = 0 gives a, 1 gives b
colour shade(colour c, double f);           // f < 1 darker, > 1 lighter

// Four shades of one material, darkest first.
struct ramp {
    colour c[4];
    colour operator[](int i) const { return c[i < 0 ? 0 : (i > 3 ? 3 : i)]; }
};

class picture {
public:
    int w, h;
    std::vector<colour> px;

    picture(int w = 0, int h = 0, colour fill = maskcolour);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    colour get(int x, int y) const;  // mask colour outside
    void set(int x, int y, colour c);
    bool opaque(int x, int y) const { return get(x, y) != maskcolour; }
    // Wrapping access, for textures that must tile.
    colour getwrap(int x, int y) const;
    void setwrap(int x, int y, colour c);

    void fill(colour c);
    void rectfill(int x1, int y1, int x2, int y2, colour c);  // corners inclusive
    void hline(int x1, int x2, int y, colour c);
    void vline(int x, int y1, int y2, colour c);
    void line(int x1, int y1, int x2, int y2, colour c);
    void ellipsefill(double cx, double cy, double rx, double ry, colour c);
    // Copies src (all of it) to (dx, dy); masked skips mask pixels.
    void draw(const picture& src, int dx, int dy, bool masked = true);
    picture crop(int x, int y, int cw, int ch) const;
    picture mirrored() const;
    // Adds a one-pixel outline around every opaque area (4-neighbours).
    void outline(colour c = outlinecolour);
};

// A small fixed-seed generator so every build draws the same pictures.
class rng {
public:
    uint32_t s;
    explicit rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) { next(); }
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int range(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }
    int between(int a, int b) { return a + range(b - a + 1); }
    double unit() { return (next() & 0xffffff) / double(0x1000000); }
    bool chance(double p) { return unit() < p; }
};

// Text pixel grids: data/art files hold named grids of letters that a
// palette turns into colours.
class gridbook {
public:
    struct grid {
        std::string name;
        std::vector<std::string> rows;
    };
    std::vector<grid> grids;

    bool load(const std::string& path);
    const grid* find(const std::string& name) const;  // nullptr when absent
};

// Maps a grid letter to a colour; '.' and ' ' and unknown letters stay
// transparent.
class palette {
public:
    colour c[128];
    bool set[128];
    palette();
    void add(char letter, colour col);
    void addramp(const char* letters, const ramp& r);  // darkest letter first
};

// Paints a grid at (x, y); mirror flips it left to right.
void paintgrid(picture& p, const gridbook::grid& g, const palette& pal, int x, int y,
               bool mirror = false);

bool writepcx(const picture& p, const std::string& path);
bool writepng(const picture& p, const std::string& path);
