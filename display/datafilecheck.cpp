#include "display/datafilecheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>

namespace {

bool endswith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Far above any sheet or datafile of the game; a file linked to an endless
// device must not keep the start-up reading.
const size_t largestdatafile = 64 << 20;

bool readwhole(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.clear();
    char chunk[65536];
    while (bytes.size() <= largestdatafile && in.read(chunk, sizeof chunk).gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    return !in.bad();
}

int le16(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

// The bytes of an Allegro datafile, read front to back; every read first asks
// whether the bytes are there.
struct reader
{
    const unsigned char* data;
    size_t size;
    size_t at = 0;

    bool has(uint64_t n) const { return n <= size - at; }
    uint32_t be32()
    {
        uint32_t v = (uint32_t)data[at] << 24 | (uint32_t)data[at + 1] << 16 | (uint32_t)data[at + 2] << 8 | data[at + 3];
        at += 4;
        return v;
    }
};

uint32_t id(const char four[5])
{
    return (uint32_t)four[0] << 24 | (uint32_t)four[1] << 16 | (uint32_t)four[2] << 8 | (uint32_t)four[3];
}

// Allegro's packing: LZSS over a 4096-byte window that starts as zeros with
// the write position at 4078; a flag byte tells, lowest bit first, whether
// each of the next eight items is one plain byte (bit set) or two bytes giving
// a 12-bit window position and a length of 3 to 18. Unpacks up to `want` bytes,
// and at most about eight and a half times the packed size.
std::vector<unsigned char> unpack(const unsigned char* in, size_t size, uint64_t want)
{
    std::vector<unsigned char> out;
    unsigned char window[4096] = {};
    unsigned r = 4078, flags = 0;
    size_t at = 0;
    auto put = [&](unsigned char c) {
        out.push_back(c);
        window[r] = c;
        r = (r + 1) & 4095;
    };
    while (out.size() < want) {
        flags >>= 1;
        if ((flags & 256) == 0) {
            if (at >= size)
                break;
            flags = in[at++] | 0xff00;
        }
        if (flags & 1) {
            if (at >= size)
                break;
            put(in[at++]);
        } else {
            if (size - at < 2)
                break;
            unsigned position = in[at] | (in[at + 1] & 0xf0) << 4, length = (in[at + 1] & 0x0f) + 3;
            at += 2;
            for (unsigned k = 0; k < length && out.size() < want; k++)
                put(window[(position + k) & 4095]);
        }
    }
    return out;
}

// Nested datafiles deeper than this are taken for damage.
const int maxdepth = 16;

// The objects of one datafile: a count, then each object's properties
// ("prop", kind, size, bytes), its kind, its stored size, its size (negated
// when it is packed) and its stored bytes; a "FILE" object holds a datafile.
std::string objectsdamage(reader r, int depth)
{
    if (!r.has(4))
        return "it ends before its object count";
    int32_t count = (int32_t)r.be32();
    if (count < 0)
        return "its object count is negative";
    for (int32_t i = 0; i < count; i++) {
        std::string object = "object " + std::to_string(i + 1) + " of " + std::to_string(count);
        uint32_t kind;
        for (;;) {
            if (!r.has(4))
                return "it ends inside " + object;
            kind = r.be32();
            if (kind != id("prop"))
                break;
            if (!r.has(8))
                return "it ends inside " + object;
            r.be32();
            uint32_t size = r.be32();
            if (!r.has(size))
                return "it ends inside " + object;
            r.at += size;
        }
        if (!r.has(8))
            return "it ends inside " + object;
        uint32_t stored = r.be32();
        int32_t size = (int32_t)r.be32();
        if (!r.has(stored))
            return "it ends inside " + object;
        reader content{r.data + r.at, stored};
        r.at += stored;
        std::vector<unsigned char> unpacked;
        if (size >= 0) {
            if ((uint32_t)size != stored)
                return "the sizes of " + object + " disagree";
        } else {
            uint64_t want = (uint64_t)(-(int64_t)size);
            unpacked = unpack(content.data, stored, want);
            if (unpacked.size() < want)
                return "the packed data of " + object + " ends early";
            content = reader{unpacked.data(), unpacked.size()};
        }
        if (kind == id("FILE")) {
            if (depth >= maxdepth)
                return "its datafiles nest too deep";
            std::string inner = objectsdamage(content, depth + 1);
            if (!inner.empty())
                return inner + " in " + object;
        }
    }
    return "";
}

}  // namespace

std::string pcxdamage(const std::vector<unsigned char>& file)
{
    if (file.size() < 128)
        return "it ends inside its header";
    if (file[3] != 8)
        return "it is no PCX picture of 8 bits per plane";
    int width = le16(file, 8) - le16(file, 4) + 1, height = le16(file, 10) - le16(file, 6) + 1;
    int planes = file[65];
    if (width < 1 || height < 1)
        return "its header gives no size";
    if (planes != 1 && planes != 3)
        return "it is no PCX picture of 1 or 3 planes";
    // Each row is run-length data for its bytes per line in every plane; a run
    // that passes the row's end is cut there and does not go on into the next row.
    long rowbytes = (long)le16(file, 66) * planes;
    size_t at = 128;
    for (int y = 0; y < height; y++)
        for (long x = 0; x < rowbytes;) {
            unsigned char c = at < file.size() ? file[at] : 0;
            bool run = (c & 0xc0) == 0xc0;
            if (file.size() - at < (run ? 2u : 1u))
                return "its picture data ends at row " + std::to_string(y + 1) + " of " + std::to_string(height);
            x += run ? c & 0x3f : 1;
            at += run ? 2 : 1;
        }
    // A picture of one plane ends in its palette: the byte 12 and 256 colours.
    if (planes == 1 && (file.size() - at < 769 || file[file.size() - 769] != 12))
        return "its palette is missing";
    return "";
}

std::string allegrodatafiledamage(const std::vector<unsigned char>& file)
{
    if (file.size() < 4)
        return "it ends inside its header";
    reader whole{file.data(), file.size()};
    uint32_t magic = whole.be32();
    std::vector<unsigned char> body;
    if (magic == id("slh."))
        body.assign(file.begin() + 4, file.end());
    else if (magic == id("slh!"))
        body = unpack(file.data() + 4, file.size() - 4, UINT64_MAX);
    else
        return "it is no Allegro datafile";
    reader r{body.data(), body.size()};
    if (!r.has(4) || r.be32() != id("ALL."))
        return "it is no Allegro datafile";
    return objectsdamage(r, 0);
}

std::string fontdamage(const std::string& path)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return "the font library cannot start";
    std::string damage;
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        damage = "it is no font that FreeType can read";
    } else {
        if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, 24) != 0)
            damage = "it is no scalable font";
        // A font cut short can still open, and give glyphs without any pixel.
        for (char c = ' '; c <= '~' && damage.empty(); c++) {
            std::string name = std::string("'") + c + "'";
            FT_UInt index = FT_Get_Char_Index(face, (FT_ULong)c);
            if (index == 0) {
                damage = "it has no glyph for " + name;
            } else if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
                damage = "its glyph for " + name + " cannot be read";
            } else if (c != ' ') {
                const FT_Bitmap& b = face->glyph->bitmap;
                bool inked = false;
                for (unsigned y = 0; y < b.rows && !inked; y++)
                    for (int x = 0; x < b.pitch && !inked; x++)
                        inked = b.buffer[y * b.pitch + x] != 0;
                if (!inked)
                    damage = "its glyph for " + name + " is empty";
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return damage;
}

std::string datafiledamage(const std::string& path)
{
    if (endswith(path, ".ttf"))
        return fontdamage(path);
    if (!endswith(path, ".pcx") && !endswith(path, ".dat"))
        return "";
    std::vector<unsigned char> bytes;
    if (!readwhole(path, bytes))
        return "it cannot be read";
    if (bytes.size() > largestdatafile)
        return "it is larger than 64 MB";
    return endswith(path, ".pcx") ? pcxdamage(bytes) : allegrodatafiledamage(bytes);
}
