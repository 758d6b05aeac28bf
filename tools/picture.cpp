/*
 * Draws into an in-memory array of colours and saves the result as PCX or PNG. The pixels lie row
 * by row, and the shape methods write them through set, which drops points outside the picture, so
 * shapes may hang over the edges. Reads outside give the mask colour, which also marks transparent
 * pixels, and both cropping and outlining lean on that. Letter grids come in by another path: load
 * collects them from a text file, a palette gives the letters colours, and paintgrid sets the
 * pixels.
 */
#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

static int clampbyte(double v) {
    int i = int(std::lround(v));
    return i < 0 ? 0 : (i > 255 ? 255 : i);
}

colour rgb(int r, int g, int b) { return colour{r, g, b}; }

colour mix(colour a, colour b, double t) {
    return colour{clampbyte(a.r + (b.r - a.r) * t), clampbyte(a.g + (b.g - a.g) * t),
                  clampbyte(a.b + (b.b - a.b) * t)};
}

// Up to 1 the channels are scaled towards black; above 1 the excess is the share of white mixed
// in, so 2 or more gives pure white. At 1.25 a channel of 100 becomes 100 + 155 * 0.25 = 138.75,
// stored as 139.
colour shade(colour c, double f) {
    if (f <= 1.0) return colour{clampbyte(c.r * f), clampbyte(c.g * f), clampbyte(c.b * f)};
    return mix(c, colour{255, 255, 255}, f - 1.0);
}

picture::picture(int w_, int h_, colour fill) : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}

colour picture::get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : maskcolour; }

void picture::set(int x, int y, colour c) {
    if (inside(x, y)) px[size_t(y) * w + x] = c;
}

colour picture::getwrap(int x, int y) const {
    // The remainder of a negative number is negative in C++, so w is added and the remainder taken
    // again: with w = 32, x = -1 gives 31. Neither w nor h may be zero.
    return get(((x % w) + w) % w, ((y % h) + h) % h);
}

void picture::setwrap(int x, int y, colour c) { set(((x % w) + w) % w, ((y % h) + h) % h, c); }

void picture::fill(colour c) { std::fill(px.begin(), px.end(), c); }

void picture::rectfill(int x1, int y1, int x2, int y2, colour c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) set(x, y, c);
}

void picture::hline(int x1, int x2, int y, colour c) { rectfill(x1, y, x2, y, c); }
void picture::vline(int x, int y1, int y2, colour c) { rectfill(x, y1, x, y2, c); }

// Bresenham's method: dy is held negative and err balances the two axes, so one pass may step in
// x, in y or in both. From (0, 0) to (3, 1) it sets (0, 0), (1, 0), (2, 1) and (3, 1). Equal ends
// give one pixel.
void picture::line(int x1, int y1, int x2, int y2, colour c) {
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
    for (;;) {
        set(x1, y1, c);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void picture::ellipsefill(double cx, double cy, double rx, double ry, colour c) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); y++)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); x++) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) set(x, y, c);
        }
}

void picture::draw(const picture& src, int dx, int dy, bool masked) {
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            colour c = src.px[size_t(y) * src.w + x];
            if (!masked || c != maskcolour) set(dx + x, dy + y, c);
        }
}

picture picture::crop(int x0, int y0, int cw, int ch) const {
    picture p(cw, ch);
    for (int y = 0; y < ch; y++)
        for (int x = 0; x < cw; x++) p.set(x, y, get(x0 + x, y0 + y));
    return p;
}

picture picture::mirrored() const {
    picture p(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) p.set(w - 1 - x, y, get(x, y));
    return p;
}

void picture::outline(colour c) {
    // Neighbours are tested on a copy; on the live picture each new outline pixel would count as
    // opaque and the outline would spread. A shape touching the picture's border gets no outline
    // on that side.
    picture old = *this;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (!old.opaque(x, y) && (old.opaque(x - 1, y) || old.opaque(x + 1, y) ||
                                      old.opaque(x, y - 1) || old.opaque(x, y + 1)))
                set(x, y, c);
}

// ---- text grids ----

bool gridbook::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    grid* cur = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("grid ", 0) == 0) {
            grids.push_back(grid{line.substr(5), {}});
            cur = &grids.back();
        } else if (line.empty() || line[0] == '#') {
            // A blank line closes the grid, and later rows are dropped until the next header. A
            // '#' line is skipped but leaves the grid open, so no row can begin with '#'.
            cur = line.empty() ? nullptr : cur;
        } else if (cur) {
            cur->rows.push_back(line);
        }
    }
    return true;
}

// With duplicate names the first one loaded wins. The pointer leads into grids and may go stale
// when a later load adds to them.
const gridbook::grid* gridbook::find(const std::string& name) const {
    for (const grid& g : grids)
        if (g.name == name) return &g;
    return nullptr;
}

palette::palette() {
    for (int i = 0; i < 128; i++) {
        c[i] = maskcolour;
        set[i] = false;
    }
}

void palette::add(char letter, colour col) {
    int i = letter & 127;
    c[i] = col;
    set[i] = true;
}

void palette::addramp(const char* letters, const ramp& r) {
    for (int i = 0; letters[i] && i < 4; i++) add(letters[i], r[i]);
}

void paintgrid(picture& p, const gridbook::grid& g, const palette& pal, int x, int y, bool mirror) {
    int width = 0;
    // Mirroring turns about the widest row, so shorter rows stay lined up. With x = 10 and width
    // 5, column 0 lands on 14 and column 4 on 10.
    for (const std::string& row : g.rows) width = std::max(width, int(row.size()));
    for (size_t j = 0; j < g.rows.size(); j++)
        for (size_t i = 0; i < g.rows[j].size(); i++) {
            int letter = g.rows[j][i] & 127;
            if (!pal.set[letter]) continue;
            int px_ = mirror ? x + width - 1 - int(i) : x + int(i);
            p.set(px_, y + int(j), pal.c[letter]);
        }
}

// ---- file writers ----

static void put16(std::vector<unsigned char>& out, int v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}

static bool writefile(const std::string& path, const std::vector<unsigned char>& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose stands first so that the file is closed even after a short write, and its own failure
    // counts too.
    return std::fclose(f) == 0 && ok;
}

// 24-bit PCX: three run-length coded planes (red, green, blue) per line.
bool writepcx(const picture& p, const std::string& path) {
    std::vector<unsigned char> out;
    // Lines are padded to an even length: a width of 5 takes 6 bytes per plane, and the extra byte
    // repeats the last pixel.
    int bytesperline = p.w + (p.w & 1);
    out.push_back(10);  // manufacturer
    out.push_back(5);   // version
    out.push_back(1);   // run-length encoding
    out.push_back(8);   // bits per pixel per plane
    put16(out, 0);
    put16(out, 0);
    put16(out, p.w - 1);
    put16(out, p.h - 1);
    put16(out, 72);
    put16(out, 72);
    out.resize(out.size() + 48, 0);  // 16-colour palette, unused
    out.push_back(0);
    out.push_back(3);  // planes
    put16(out, bytesperline);
    put16(out, 1);  // colour palette
    put16(out, 0);
    put16(out, 0);
    out.resize(128, 0);
    std::vector<unsigned char> plane(bytesperline);
    for (int y = 0; y < p.h; y++)
        for (int ch = 0; ch < 3; ch++) {
            for (int x = 0; x < bytesperline; x++) {
                colour c = p.get(x < p.w ? x : p.w - 1, y);
                plane[x] = (unsigned char)(ch == 0 ? c.r : ch == 1 ? c.g : c.b);
            }
            for (int x = 0; x < bytesperline;) {
                int run = 1;
                while (x + run < bytesperline && run < 63 && plane[x + run] == plane[x]) run++;
                // A count byte has its two top bits set, which leaves six bits and a longest run
                // of 63. A single value with both bits set would be read as a count, so it gets a
                // count of 1: 200 is written as 0xc1 0xc8.
                if (run > 1 || (plane[x] & 0xc0) == 0xc0) out.push_back((unsigned char)(0xc0 | run));
                out.push_back(plane[x]);
                x += run;
            }
        }
    return writefile(path, out);
}

static uint32_t crc32(const unsigned char* d, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    if (!table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ d[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

static void put32be(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back((v >> s) & 255);
}

static void pngchunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put32be(out, uint32_t(data.size()));
    // The length covers the data alone but the checksum covers type and data, so start is taken
    // after the length is written.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32be(out, crc32(&out[start], out.size() - start));
}

// PNG with stored (uncompressed) deflate blocks: large, but simple.
bool writepng(const picture& p, const std::string& path) {
    std::vector<unsigned char> raw;
    for (int y = 0; y < p.h; y++) {
        raw.push_back(0);
        for (int x = 0; x < p.w; x++) {
            colour c = p.get(x, y);
            raw.push_back((unsigned char)c.r);
            raw.push_back((unsigned char)c.g);
            raw.push_back((unsigned char)c.b);
        }
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so a 200 by 200 picture with 120200 raw bytes
    // takes two, of 65535 and 54665. Testing pos == 0 lets empty data still write one final block,
    // and the break then ends the loop.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(n & 255);
        z.push_back(n >> 8);
        z.push_back(~n & 255);
        z.push_back((~n >> 8) & 255);
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (n == 0) break;
    }
    uint32_t a = 1, b = 0;
    for (unsigned char v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32be(z, (b << 16) | a);
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> ihdr;
    put32be(ihdr, uint32_t(p.w));
    put32be(ihdr, uint32_t(p.h));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    pngchunk(out, "IHDR", ihdr);
    pngchunk(out, "IDAT", z);
    pngchunk(out, "IEND", {});
    return writefile(path, out);
}
