#include "display/datafilecheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

const datafile datafiles[21] = {
    {"graphics/tilemap.pcx", true}, {"graphics/people.pcx", true}, {"graphics/small.pcx", true},
    {"graphics/lights.pcx", true},  {"graphics/rain.pcx", true},   {"graphics/items.pcx", true},
    {"graphics/cursors.pcx", true}, {"graphics/cut0.pcx", true},   {"graphics/cut1.pcx", true},
    {"graphics/cut2.pcx", true},    {"graphics/cut3.pcx", true},   {"graphics/font.dat", true},
    {"graphics/ANTQUAI.ttf", true}, {"sound/rain.wav", true},      {"sound/open.wav", true},
    {"sound/lit.wav", true},        {"sound/hit.wav", true},       {"sound/kill.wav", true},
    {"sound/sword.wav", true},      {"maps/map00.map", true},      {"music/streets.it", false},
};

namespace {

bool endswith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The system's text for an error, as part of a sentence.
std::string errortext(int error)
{
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

std::string filekind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

// Opened without waiting, so that a FIFO cannot hold the start-up, and read
// no further than the size the file has when opened: a kernel file that says
// it is empty reads as empty, and one that grows is not followed.
std::string readdatafile(const std::string& path, std::vector<unsigned char>& bytes, bool& missing)
{
    bytes.clear();
    missing = false;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        missing = error == ENOENT;
        return missing ? "" : "it cannot be opened (" + errortext(error) + ")";
    }
    std::string damage;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        damage = "it cannot be read (" + errortext(errno) + ")";
    } else if (!S_ISREG(st.st_mode)) {
        damage = "it is " + filekind(st.st_mode) + ", not a regular file";
    } else if (st.st_size > largestdatafile) {
        damage = "it is larger than " + std::to_string(largestdatafile >> 20) + " MB";
    } else {
        bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                damage = "it cannot be read (" + errortext(errno) + ")";
                break;
            }
            if (n == 0)
                break;
            got += size_t(n);
        }
        bytes.resize(got);
    }
    close(fd);
    return damage;
}

int le16(const std::vector<unsigned char>& b, size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

uint32_t le32(const std::vector<unsigned char>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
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

// An object kind as the datafile spells it, or in hex when it is no text.
std::string kindname(uint32_t kind)
{
    std::string name;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char(kind >> shift);
        if (c < ' ' || c > '~') {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08x", (unsigned)kind);
            return hex;
        }
        name += c;
    }
    return name;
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

const std::string toolarge = "it holds more than " + std::to_string(largestallegrodatafile >> 10) + " KB unpacked";

// The objects of a datafile: a count, then each object's properties ("prop",
// kind, size, bytes), its kind, its stored size, its size (negated when it is
// packed) and its stored bytes. The game's generator writes DATA objects only,
// which Allegro keeps as plain bytes. It reads the other kinds by counts and
// sizes it does not check: a font of 53 bytes, or a nested datafile that
// counts 2 billion objects, makes it free memory twice, and a font range of 50
// million glyphs takes 1.9 GB. `unpacked` counts the bytes with every packing
// undone.
std::string objectsdamage(reader r, uint64_t unpacked)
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
        if (kind != id("DATA"))
            return object + " is of kind " + kindname(kind) + "; the game's data file holds only DATA objects";
        if (!r.has(8))
            return "it ends inside " + object;
        uint32_t stored = r.be32();
        int32_t size = (int32_t)r.be32();
        if (!r.has(stored))
            return "it ends inside " + object;
        const unsigned char* content = r.data + r.at;
        r.at += stored;
        if (size >= 0) {
            if ((uint32_t)size != stored)
                return "the sizes of " + object + " disagree";
        } else {
            uint64_t want = (uint64_t)(-(int64_t)size);
            unpacked = unpacked - stored + want;
            if (unpacked > largestallegrodatafile)
                return toolarge;
            if (unpack(content, stored, want).size() < want)
                return "the packed data of " + object + " ends early";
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
    // The picture library makes a picture of the header's size before it reads
    // a pixel: one of 20000 by 20000 takes 767 MB, however short the file.
    if (width > largestpicture || height > largestpicture)
        return "it is " + std::to_string(width) + " by " + std::to_string(height) +
               " pixels, larger than any picture of the game can be (" + std::to_string(largestpicture) + " by " +
               std::to_string(largestpicture) + ")";
    if (planes != 1 && planes != 3)
        return "it is no PCX picture of 1 or 3 planes";
    // A row of each plane holds its width, padded to an even count (the
    // picture library writes no padding). Fewer leave the rest of every row
    // unread, and the library does not clear it.
    int bytesperline = le16(file, 66);
    if (bytesperline != width && bytesperline != width + (width & 1))
        return "its " + std::to_string(bytesperline) + " bytes per line do not match its width of " +
               std::to_string(width);
    // Each row is run-length data for its bytes per line in every plane; a run
    // that passes the row's end is cut there and does not go on into the next row.
    long rowbytes = (long)bytesperline * planes;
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
        body.assign(file.begin() + 4, file.begin() + 4 + std::min<size_t>(file.size() - 4, largestallegrodatafile + 1));
    else if (magic == id("slh!"))
        body = unpack(file.data() + 4, file.size() - 4, largestallegrodatafile + 1);
    else
        return "it is no Allegro datafile";
    if (body.size() > largestallegrodatafile)
        return toolarge;
    reader r{body.data(), body.size()};
    if (!r.has(4) || r.be32() != id("ALL."))
        return "it is no Allegro datafile";
    return objectsdamage(r, body.size());
}

// The sound library walks the chunks to the end of the file, each a four-letter
// name, a length and that many bytes (it skips no padding byte). It takes
// uncompressed PCM of 1 or 2 channels at 8 or 16 bits, and reads each "data"
// chunk into a sample by the format of the "fmt " chunk before it.
std::string wavdamage(const std::vector<unsigned char>& file)
{
    auto named = [&](size_t at, const char* name) { return std::memcmp(file.data() + at, name, 4) == 0; };
    if (file.size() < 12 || !named(0, "RIFF") || !named(8, "WAVE"))
        return "it is no WAV sound";
    if (le32(file, 4) > file.size() - 8)
        return "it ends before the length its header gives";
    bool format = false, sound = false;
    int channels = 0, bits = 0;
    for (size_t at = 12; at < file.size();) {
        if (file.size() - at < 8)
            return "it ends inside a chunk header";
        uint32_t length = le32(file, at + 4);
        bool isformat = named(at, "fmt "), isdata = named(at, "data");
        at += 8;
        if (length > file.size() - at)
            return std::string("its ") + (isdata ? "sound data" : "chunk") + " of " + std::to_string(length) +
                   " bytes passes the end of the file";
        if (isformat) {
            if (length < 16)
                return "its format chunk is cut short";
            channels = le16(file, at + 2);
            bits = le16(file, at + 14);
            if (le16(file, at) != 1)
                return "it is not uncompressed PCM";
            if (channels != 1 && channels != 2)
                return "it has " + std::to_string(channels) + " channels, not 1 or 2";
            if (bits != 8 && bits != 16)
                return "it has " + std::to_string(bits) + " bits per sample, not 8 or 16";
            format = true;
        } else if (isdata) {
            if (!format)
                return "its sound data comes before its format";
            unsigned frame = unsigned(channels * bits / 8);
            if (length == 0)
                return "its sound data is empty";
            if (length % frame != 0)
                return "its sound data is not a whole number of frames";
            sound = true;
        }
        at += length;
    }
    if (!sound)
        return "it holds no sound data";
    return "";
}

std::string fontdamage(const std::vector<unsigned char>& file)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return "the font library cannot start";
    std::string damage;
    FT_Face face;
    if (FT_New_Memory_Face(library, file.data(), FT_Long(file.size()), 0, &face) != 0) {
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

std::string datafiledamage(const std::string& path, bool& missing)
{
    std::vector<unsigned char> bytes;
    std::string damage = readdatafile(path, bytes, missing);
    if (missing || !damage.empty())
        return damage;
    if (endswith(path, ".pcx"))
        return pcxdamage(bytes);
    if (endswith(path, ".dat"))
        return allegrodatafiledamage(bytes);
    if (endswith(path, ".wav"))
        return wavdamage(bytes);
    if (endswith(path, ".ttf"))
        return fontdamage(bytes);
    return "";
}
