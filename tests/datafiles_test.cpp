// Loads every generated data file the way the game does and checks that it
// is there and well formed: sheet sizes and cells, samples, the music module,
// the data file and the font. (The test main has started Allegro headless at
// 16-bit colour.)
#include <allegro.h>
#include <dumb.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/datafilecheck.h"
#include "testutil.h"

namespace {

std::string gamepath(const std::string& relative) { return std::string(GAME_DIR) + "/" + relative; }

// The pictures as the game cuts them: each is loaded at 16 bits.
BITMAP* loadpicture(const std::string& relative) {
    PALETTE pal;
    return load_pcx(gamepath(relative).c_str(), pal);
}

int maskedpixels(BITMAP* b, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++)
            if (getpixel(b, i, j) == bitmap_mask_color(b)) n++;
    return n;
}

struct sheet {
    const char* file;
    int width, height, cellw, cellh, cells;  // cells in use, read left to right
};

TEST(DataFiles, SheetsHaveTheGamesGridsAndEveryCellInUseIsDrawn) {
    const sheet sheets[] = {
        {"graphics/people.pcx", 384, 1152, 32, 64, 216}, {"graphics/small.pcx", 640, 640, 64, 64, 12},
        {"graphics/rain.pcx", 256, 32, 32, 32, 8},      {"graphics/items.pcx", 480, 40, 40, 40, 12},
        {"graphics/cursors.pcx", 60, 15, 15, 15, 4},    {"graphics/tilemap.pcx", 640, 480, 32, 32, 2},
    };
    for (const sheet& s : sheets) {
        SCOPED_TRACE(s.file);
        BITMAP* b = loadpicture(s.file);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(bitmap_color_depth(b), 16);
        EXPECT_EQ(b->w, s.width);
        EXPECT_EQ(b->h, s.height);
        int columns = s.width / s.cellw;
        for (int c = 0; c < s.cells && b->w == s.width && b->h == s.height; c++) {
            int x = (c % columns) * s.cellw, y = (c / columns) * s.cellh;
            EXPECT_LT(maskedpixels(b, x, y, s.cellw, s.cellh), s.cellw * s.cellh) << "cell " << c << " is empty";
        }
        destroy_bitmap(b);
    }
}

TEST(DataFiles, GroundTilesAreOpaqueAndTopTilesLetTheObjectsShowThrough) {
    BITMAP* b = loadpicture("graphics/tilemap.pcx");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->w, 640);
    // Tile 0 is the default ground, 1 shows outside the map and 127 is the
    // cliff face: drawn opaque, they must have no mask pixel.
    for (int tile : {0, 1, 127})
        EXPECT_EQ(maskedpixels(b, (tile % 20) * 32, (tile / 20) * 32, 32, 32), 0) << "tile " << tile;
    // The cliff face repeats every 16 rows, so stacked faces meet cleanly.
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++)
            ASSERT_EQ(getpixel(b, 7 * 32 + x, 6 * 32 + y), getpixel(b, 7 * 32 + x, 6 * 32 + y + 16));
    // A tree crown (top layer) is partly transparent.
    int crown = 167;
    int masked = maskedpixels(b, (crown % 20) * 32, (crown / 20) * 32, 32, 32);
    EXPECT_GT(masked, 0);
    EXPECT_LT(masked, 32 * 32);
    destroy_bitmap(b);
}

TEST(DataFiles, TheShadowIsADarkEllipseOnTheMaskColour) {
    BITMAP* b = loadpicture("graphics/lights.pcx");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, 32);
    EXPECT_EQ(b->h, 32);
    int masked = maskedpixels(b, 0, 0, b->w, b->h);
    EXPECT_GT(masked, 0);
    EXPECT_LT(masked, b->w * b->h);
    // Under the feet, in the lower part of the object's box.
    EXPECT_EQ(getpixel(b, 16, 28), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(b, 0, 0), bitmap_mask_color(b));
    destroy_bitmap(b);
}

TEST(DataFiles, TheCutScenePicturesFitOnTheScreen) {
    for (int i = 0; i < 4; i++) {
        std::string file = "graphics/cut" + std::to_string(i) + ".pcx";
        SCOPED_TRACE(file);
        BITMAP* b = loadpicture(file);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->w, 0);
        EXPECT_LE(b->w, 640);
        EXPECT_GT(b->h, 0);
        EXPECT_LE(b->h, 480);
        EXPECT_LT(maskedpixels(b, 0, 0, b->w, b->h), b->w * b->h / 2);
        destroy_bitmap(b);
    }
}

TEST(DataFiles, TheSixSamplesLoadAsShortSixteenBitMonoSounds) {
    const char* files[6] = {"sound/rain.wav", "sound/open.wav", "sound/lit.wav",
                            "sound/hit.wav",  "sound/kill.wav", "sound/sword.wav"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        SAMPLE* s = load_sample(gamepath(f).c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bits, 16);
        EXPECT_EQ(s->stereo, 0);
        EXPECT_GT(s->len, 1000UL);
        EXPECT_LT(s->len, unsigned(s->freq * 4));  // a few seconds at most
        // Allegro keeps 16-bit samples unsigned: silence is 0x8000.
        const unsigned short* d = static_cast<const unsigned short*>(s->data);
        int loudest = 0;
        for (unsigned long i = 0; i < s->len; i++) loudest = std::max(loudest, std::abs(int(d[i]) - 0x8000));
        EXPECT_GT(loudest, 8000);
        destroy_sample(s);
    }
}

TEST(DataFiles, TheRainLoopHasNoSeam) {
    SAMPLE* s = load_sample(gamepath("sound/rain.wav").c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->bits, 16);
    const unsigned short* d = static_cast<const unsigned short*>(s->data);
    // The step from the last sample back to the first is no larger than the
    // steps inside the loop.
    int largest = 0;
    for (unsigned long i = 1; i < s->len; i++) largest = std::max(largest, std::abs(int(d[i]) - int(d[i - 1])));
    EXPECT_LE(std::abs(int(d[0]) - int(d[s->len - 1])), largest);
    destroy_sample(s);
}

TEST(DataFiles, TheMusicModuleLoadsAndPlays) {
    dumb_register_stdfiles();
    DUH* duh = dumb_load_it(gamepath("music/streets.it").c_str());
    ASSERT_NE(duh, nullptr);
    EXPECT_GT(duh_get_length(duh), 10 * 65536L);  // longer than ten seconds
    DUMB_IT_SIGDATA* sd = duh_get_it_sigdata(duh);
    ASSERT_NE(sd, nullptr);
    EXPECT_GE(dumb_it_sd_get_n_samples(sd), 4);
    EXPECT_GE(dumb_it_sd_get_n_orders(sd), 3);
    // Render two seconds: the tune must make sound.
    DUH_SIGRENDERER* sr = duh_start_sigrenderer(duh, 0, 1, 0);
    ASSERT_NE(sr, nullptr);
    static short buffer[44100 * 2];
    long got = duh_render(sr, 16, 0, 1.0f, 65536.0f / 44100.0f, 44100 * 2, buffer);
    EXPECT_EQ(got, 44100 * 2);
    int loudest = 0;
    for (long i = 0; i < got; i++) loudest = std::max(loudest, std::abs(int(buffer[i])));
    EXPECT_GT(loudest, 1000);
    duh_end_sigrenderer(sr);
    unload_duh(duh);
}

TEST(DataFiles, TheDataFileLoads) {
    DATAFILE* d = load_datafile(gamepath("graphics/font.dat").c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d[0].type, DAT_END);
    unload_datafile(d);
}

TEST(DataFiles, TheFontIsAScalableTrueTypeFaceWithTheGamesLetters) {
    FT_Library lib;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(lib, gamepath("graphics/ANTQUAI.ttf").c_str(), 0, &face), 0);
    EXPECT_TRUE(FT_IS_SCALABLE(face));
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, 24), 0);
    for (char c : std::string("Orvent Health Skill Yes No!?"))
        EXPECT_NE(FT_Get_Char_Index(face, FT_ULong(c)), 0u) << c;
    EXPECT_EQ(FT_Load_Char(face, 'A', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    EXPECT_GT(face->glyph->bitmap.rows, 0u);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

// The checks made on the data files before the window opens.

std::vector<unsigned char> bytesof(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> bytes(const std::string& s) { return std::vector<unsigned char>(s.begin(), s.end()); }

std::vector<unsigned char> cut(const std::vector<unsigned char>& bytes, size_t length) {
    return std::vector<unsigned char>(bytes.begin(), bytes.begin() + std::min(length, bytes.size()));
}

std::string fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/" + name; }

std::string be16(uint32_t v) { return {char(v >> 8), char(v)}; }
std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le16(uint32_t v) { return {char(v), char(v >> 8)}; }
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

bool startswith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

TEST(DataFileChecks, EveryGeneratedFilePasses) {
    for (const datafile& f : datafiles) {
        bool missing = true;
        EXPECT_EQ(datafiledamage(gamepath(f.path), missing), "") << f.path;
        EXPECT_FALSE(missing) << f.path;
    }
}

// What is found at a data file's path before its bytes are looked into: only
// no file at all is missing; whatever else is there and is no readable regular
// file gives its reason at once, without waiting for a writer or reading an
// endless device.
TEST(DataFileChecks, WhatIsNoReadableRegularFileGivesItsReason) {
    std::string dir = tempdir();
    ASSERT_EQ(mkfifo((dir + "/fifo.pcx").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "/folder.wav").c_str(), 0755), 0);
    ASSERT_EQ(symlink("loop.dat", (dir + "/loop.dat").c_str()), 0);
    ASSERT_EQ(symlink("nowhere.pcx", (dir + "/dangling.pcx").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.pcx").c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/stat", (dir + "/kernel.pcx").c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/smaps", (dir + "/kernel.map").c_str()), 0);
    writefile(dir + "/plain", "x");
    // Sparse: as large as the limit, and one byte more.
    writefile(dir + "/limit.map", "");
    writefile(dir + "/over.map", "");
    ASSERT_EQ(truncate((dir + "/limit.map").c_str(), largestdatafile), 0);
    ASSERT_EQ(truncate((dir + "/over.map").c_str(), largestdatafile + 1), 0);
    struct found {
        const char* name;
        bool missing;
        const char* damage;
    };
    const found cases[] = {
        {"absent.wav", true, ""},
        {"dangling.pcx", true, ""},
        {"fifo.pcx", false, "it is a FIFO, not a regular file"},
        {"folder.wav", false, "it is a directory, not a regular file"},
        {"zero.pcx", false, "it is a character device, not a regular file"},
        {"loop.dat", false, "it cannot be opened (too many levels of symbolic links)"},
        {"plain/under.ttf", false, "it cannot be opened (not a directory)"},
        {"over.map", false, "it is larger than 16 MB"},
        {"limit.map", false, ""},
        // Kernel files say they are empty: they read as empty.
        {"kernel.pcx", false, "it ends inside its header"},
        {"kernel.map", false, ""},
    };
    for (const found& c : cases) {
        bool missing = !c.missing;
        EXPECT_EQ(datafiledamage(dir + "/" + c.name, missing), c.damage) << c.name;
        EXPECT_EQ(missing, c.missing) << c.name;
    }
}

// Root reads a file of any mode, so as root the check runs in a child that
// has become the user nobody.
TEST(DataFileChecks, AnUnreadableFileIsNotMissing) {
    std::string dir = tempdir();
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    std::string path = writefile(dir + "/locked.wav", "RIFF");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        bool missing = false;
        std::string damage = datafiledamage(path, missing) + (missing ? " (missing)" : "");
        _exit(write(out[1], damage.data(), damage.size()) == ssize_t(damage.size()) ? 0 : 2);
    }
    close(out[1]);
    char got[256];
    ssize_t n = read(out[0], got, sizeof got);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not run the check";
    EXPECT_EQ(std::string(got, size_t(std::max<ssize_t>(n, 0))), "it cannot be opened (permission denied)");
}

// Pictures as the generator writes them (24 bits in three planes) and as Allegro does
// (that, and 8 bits with the palette at the end): sound when whole, damaged when cut.
TEST(DataFileChecks, APictureCutShortIsDamaged) {
    std::string dir = tempdir();
    BITMAP* deep = create_bitmap(37, 23);
    BITMAP* flat = create_bitmap_ex(8, 37, 23);
    for (int y = 0; y < 23; y++)
        for (int x = 0; x < 37; x++) {
            putpixel(deep, x, y, makecol(x * 7, y * 11, (x * y) & 255));
            putpixel(flat, x, y, (x / 5 + y) & 255);
        }
    PALETTE pal;
    for (int i = 0; i < 256; i++) pal[i].r = pal[i].g = pal[i].b = i / 4;
    ASSERT_EQ(save_pcx((dir + "/deep.pcx").c_str(), deep, pal), 0);
    ASSERT_EQ(save_pcx((dir + "/flat.pcx").c_str(), flat, pal), 0);
    destroy_bitmap(deep);
    destroy_bitmap(flat);

    for (const std::string& path : {gamepath("graphics/cursors.pcx"), gamepath("graphics/lights.pcx"),
                                    dir + "/deep.pcx", dir + "/flat.pcx"}) {
        SCOPED_TRACE(path);
        std::vector<unsigned char> whole = bytesof(path);
        ASSERT_GT(whole.size(), 128u);
        EXPECT_EQ(pcxdamage(whole), "");
        for (size_t length = 0; length < whole.size(); length++)
            ASSERT_NE(pcxdamage(cut(whole, length)), "") << "cut to " << length << " of " << whole.size();
    }
    std::vector<unsigned char> people = bytesof(gamepath("graphics/people.pcx"));
    EXPECT_EQ(pcxdamage(cut(people, people.size() / 2)).rfind("its picture data ends at row ", 0), 0u);
}

// A PCX header of the given size, planes and bytes per line.
std::string pcxheader(int width, int height, int planes, int bytesperline) {
    std::string h(128, '\0');
    h[0] = 10, h[1] = 5, h[2] = 1, h[3] = 8;
    h.replace(8, 4, le16(uint32_t(width - 1)) + le16(uint32_t(height - 1)));
    h[65] = char(planes);
    h.replace(66, 2, le16(uint32_t(bytesperline)));
    return h;
}

std::string palette() { return '\x0c' + std::string(768, '\0'); }

TEST(DataFileChecks, APictureHeaderTheGameCannotRead) {
    std::vector<unsigned char> cursors = bytesof(gamepath("graphics/cursors.pcx"));
    ASSERT_GT(cursors.size(), 128u);
    auto changed = [&](int at, int value) {
        std::string b(cursors.begin(), cursors.end());
        b[size_t(at)] = char(value);
        return b;
    };
    // One row of plain bytes per plane for a picture of 1 row.
    auto onerow = [](int width, int bytesperline) {
        return pcxheader(width, 1, 1, bytesperline) + std::string(size_t(bytesperline), '\x05') + palette();
    };
    struct bad {
        const char* name;
        std::string file;
        const char* damage;
    };
    const bad cases[] = {
        {"12 bits per plane", changed(3, 12), "it is no PCX picture of 8 bits per plane"},
        {"4 planes", changed(65, 4), "it is no PCX picture of 1 or 3 planes"},
        {"the left edge right of the right one", changed(5, 0xff), "its header gives no size"},
        {"256 rows more than the data holds", changed(11, 1), "its picture data ends at row 16 of 271"},
        {"20028 wide", changed(9, 0x4e), "it is 20028 by 15 pixels, larger than any picture of the game can be (2048 by 2048)"},
        {"0 bytes per line", changed(66, 0), "its 0 bytes per line do not match its width of 60"},
        {"10 bytes per line", changed(66, 10), "its 10 bytes per line do not match its width of 60"},
        {"316 bytes per line", changed(67, 1), "its 316 bytes per line do not match its width of 60"},
        // Every tile black: the rows are left unread.
        {"640 by 480, 0 bytes per line", pcxheader(640, 480, 3, 0), "its 0 bytes per line do not match its width of 640"},
        {"640 by 480, 10 bytes per line", pcxheader(640, 480, 3, 10) + std::string(480 * 30, '\x01'),
         "its 10 bytes per line do not match its width of 640"},
        // 897 bytes that took 767 MB, and a size that fails only after the window opened.
        {"20000 by 20000", pcxheader(20000, 20000, 1, 0) + palette(), "it is 20000 by 20000 pixels, larger than"},
        {"65535 by 65535", pcxheader(65535, 65535, 3, 0), "it is 65535 by 65535 pixels, larger than"},
        {"2049 high", pcxheader(1, 2049, 3, 2) + std::string(2049 * 6, '\x01'), "it is 1 by 2049 pixels, larger than"},
        {"37 wide, 39 bytes per line", onerow(37, 39), "its 39 bytes per line do not match its width of 37"},
        {"38 wide, 39 bytes per line", onerow(38, 39), "its 39 bytes per line do not match its width of 38"},
    };
    for (const bad& c : cases) {
        std::string damage = pcxdamage(bytes(c.file));
        EXPECT_TRUE(startswith(damage, c.damage)) << c.name << ": " << damage;
    }
    EXPECT_EQ(cases[10].file.size(), 897u);
    // The width itself, or padded to an even count; and the largest size there is.
    std::string dir = tempdir();
    for (const std::string& file : {onerow(37, 37), onerow(37, 38), onerow(38, 38), onerow(2048, 2048),
                                    pcxheader(1, 2048, 3, 2) + std::string(2048 * 6, '\x01')}) {
        EXPECT_EQ(pcxdamage(bytes(file)), "");
        PALETTE pal;
        BITMAP* b = load_pcx(writefile(dir + "/ok.pcx", file).c_str(), pal);
        EXPECT_NE(b, nullptr);
        if (b) destroy_bitmap(b);
    }
}

// Allegro's packing with every byte kept plain: a flag byte of 0xff before each 8 bytes.
std::string packedplain(const std::string& s) {
    std::string p;
    for (size_t k = 0; k < s.size(); k += 8) p += '\xff' + s.substr(k, 8);
    return p;
}

// The game's own datafile (plain, as the generator writes it, then with its
// object packed, then packed whole) and the empty one of the drawing tests:
// each passes and loads; cut anywhere, it fails.
TEST(DataFileChecks, EveryCutOfADatafileIsDamaged) {
    std::vector<unsigned char> font = bytesof(gamepath("graphics/font.dat"));
    ASSERT_EQ(font.size(), 69u);
    const std::string plain(font.begin(), font.end()), text = plain.substr(45);
    ASSERT_EQ(text, "graphics/ANTQUAI.ttf 24\n");
    const std::string packedobject =
        plain.substr(0, 37) + be32(uint32_t(packedplain(text).size())) + be32(uint32_t(-24)) + packedplain(text);
    std::string dir = tempdir();
    for (const std::string& file : {plain, packedobject, "slh!" + packedplain(plain.substr(4)),
                                    std::string("slh.ALL.\0\0\0\0", 12)}) {
        std::vector<unsigned char> whole = bytes(file);
        EXPECT_EQ(allegrodatafiledamage(whole), "");
        DATAFILE* d = load_datafile(writefile(dir + "/font.dat", file).c_str());
        EXPECT_NE(d, nullptr);
        if (d) {
            if (d[0].type != DAT_END) {
                EXPECT_EQ(std::string(static_cast<const char*>(d[0].dat), d[0].size), text);
            }
            unload_datafile(d);
        }
        for (size_t length = 0; length < whole.size(); length++)
            ASSERT_NE(allegrodatafiledamage(cut(whole, length)), "") << "cut to " << length << " of " << whole.size();
    }
    EXPECT_EQ(allegrodatafiledamage(cut(font, 24)), "it ends inside object 1 of 1");
}

std::string oneobject(const std::string& kind, const std::string& content) {
    return "slh.ALL." + be32(1) + kind + be32(uint32_t(content.size())) + be32(uint32_t(content.size())) + content;
}

// A font object: height 0 (Allegro's newer form), then its ranges, each a
// colour depth, its first and its last character, then the glyphs.
std::string fontobject(int ranges, int begin, int end) {
    return oneobject("FONT", be16(0) + be16(uint32_t(ranges)) + '\x01' + be32(uint32_t(begin)) + be32(uint32_t(end)) +
                                 std::string(16, '\0'));
}

TEST(DataFileChecks, ADatafileHoldsOnlyWhatTheGeneratorWrites) {
    const std::string head = "slh.ALL.";
    const std::string data = "DATA" + be32(3) + be32(3) + "abc";
    // Allegro's packing of n zeros or a few more: a flag byte of 0, then eight
    // copies of 18 bytes from the window, which starts as zeros.
    auto packedzeros = [](uint32_t n) {
        std::string p;
        for (uint32_t k = 0; k < n; k += 8 * 18) {
            p += '\0';
            for (int copy = 0; copy < 8; copy++) p += std::string("\x00\x0f", 2);
        }
        return p;
    };
    // One DATA object packed, of `size` bytes unpacked: the body with every
    // packing undone is 20 bytes more.
    auto packedobject = [&](uint32_t size) {
        std::string zeros = packedzeros(size);
        return head + be32(1) + "DATA" + be32(uint32_t(zeros.size())) + be32(-size) + zeros;
    };
    const std::string refused = "; the game's data file holds only DATA objects";
    struct bad {
        const char* name;
        std::string file;
        std::string damage;
    };
    const bad cases[] = {
        {"no magic", "ALL." + be32(0), "it is no Allegro datafile"},
        {"no datafile magic", "slh.LLA." + be32(0), "it is no Allegro datafile"},
        {"a negative count", head + be32(0xffffffff), "its object count is negative"},
        {"two objects counted, one there", head + be32(2) + data, "it ends inside object 2 of 2"},
        {"a property of 4 GB", head + be32(1) + "propNAME" + be32(0xffffffff) + "x" + data,
         "it ends inside object 1 of 1"},
        {"an object of 4 GB", head + be32(1) + "DATA" + be32(0xfffffff0) + be32(0xfffffff0) + "abc",
         "it ends inside object 1 of 1"},
        {"sizes that disagree", head + be32(1) + "DATA" + be32(3) + be32(2) + "abc", "the sizes of object 1 of 1 disagree"},
        {"packed data that unpacks short", head + be32(1) + "DATA" + be32(3) + be32(uint32_t(-1000)) + "\xff" "ab",
         "the packed data of object 1 of 1 ends early"},
        // Allegro frees memory twice on the first and the third, crashes on the
        // second, and takes 1.9 GB on the fourth and 492 MB on the fifth.
        {"a font range from 1000 to 10", fontobject(1, 1000, 10), "object 1 of 1 is of kind FONT" + refused},
        {"a font of 65535 ranges", fontobject(65535, 32, 32), "object 1 of 1 is of kind FONT" + refused},
        {"a font range from -2147483648 to 10", fontobject(1, INT32_MIN, 10), "object 1 of 1 is of kind FONT" + refused},
        {"a font range of 50 million glyphs", fontobject(1, 0, 50000000), "object 1 of 1 is of kind FONT" + refused},
        {"a bitmap of 16000 by 16000", oneobject("BMP ", be16(16) + be16(16000) + be16(16000) + std::string(16, '\0')),
         "object 1 of 1 is of kind BMP " + refused},
        {"a sample", oneobject("SAMP", be16(8) + be16(11025) + be32(0x7ffffff0)), "object 1 of 1 is of kind SAMP" + refused},
        {"a datafile inside", oneobject("FILE", be32(1) + data), "object 1 of 1 is of kind FILE" + refused},
        {"a kind that is no text", oneobject(std::string("\x01\x02\x03\x04", 4), "abc"),
         "object 1 of 1 is of kind 0x01020304" + refused},
        {"a bitmap after a data object", head + be32(2) + data + "BMP " + be32(6) + be32(6) + be16(16) + be16(1) + be16(1),
         "object 2 of 2 is of kind BMP " + refused},
        {"a data object that makes the file 64 KB and 1 byte", oneobject("DATA", std::string(65517, 'x')),
         "it holds more than 64 KB unpacked"},
        {"a packed one of the same size", packedobject(65517), "it holds more than 64 KB unpacked"},
        {"a whole file that unpacks to more than 64 KB", "slh!" + packedzeros(70000), "it holds more than 64 KB unpacked"},
    };
    for (const bad& c : cases) {
        std::string damage = allegrodatafiledamage(bytes(c.file));
        EXPECT_EQ(damage, c.damage) << c.name;
    }
    EXPECT_EQ(cases[8].file.size(), 53u);
    // What Allegro's dat tool writes holds an "info" object too, and a datafile
    // nested in another is a FILE object. Allegro loads each; the check refuses them.
    const struct {
        const char* file;
        const char* damage;
    } dattool[] = {
        {"datafile_plain.dat", "object 2 of 2 is of kind info"},
        {"datafile_packedobjects.dat", "object 2 of 2 is of kind info"},
        {"datafile_packed.dat", "object 2 of 2 is of kind info"},
        {"datafile_nested.dat", "object 1 of 2 is of kind FILE"},
        {"datafile_nestedpacked.dat", "object 1 of 2 is of kind FILE"},
    };
    for (const auto& t : dattool) {
        EXPECT_EQ(allegrodatafiledamage(bytesof(fixture(t.file))), t.damage + refused) << t.file;
        DATAFILE* d = load_datafile(fixture(t.file).c_str());
        EXPECT_NE(d, nullptr) << t.file;
        if (d) unload_datafile(d);
    }
    // Up to the limit, plain or packed, the data passes and loads.
    std::string dir = tempdir();
    for (const std::string& file : {head + be32(1) + data, oneobject("DATA", std::string(65516, 'x')), packedobject(65516)}) {
        EXPECT_EQ(allegrodatafiledamage(bytes(file)), "");
        DATAFILE* d = load_datafile(writefile(dir + "/ok.dat", file).c_str());
        EXPECT_NE(d, nullptr);
        if (d) unload_datafile(d);
    }
}

// A WAV of one "fmt " chunk (PCM of the given channels and bits) and one
// "data" chunk; `length` is the data length the chunk gives.
std::string wav(int channels, int bits, const std::string& data, uint32_t length) {
    int frame = channels * bits / 8;
    std::string body = "WAVEfmt " + le32(16) + le16(1) + le16(uint32_t(channels)) + le32(22050) +
                       le32(uint32_t(22050 * frame)) + le16(uint32_t(frame)) + le16(uint32_t(bits)) + "data" + le32(length) + data;
    return "RIFF" + le32(uint32_t(body.size())) + body;
}
std::string wav(int channels, int bits, const std::string& data) { return wav(channels, bits, data, uint32_t(data.size())); }

// In the WAV made by wav(), what follows "WAVE" with a chunk put before it.
std::string withchunk(const std::string& file, const std::string& chunk, size_t at = 12) {
    std::string b = file;
    b.insert(at, chunk);
    return b.replace(4, 4, le32(uint32_t(b.size() - 8)));
}

TEST(DataFileChecks, EveryCutOfASoundIsDamaged) {
    std::vector<unsigned char> whole = bytesof(gamepath("sound/hit.wav"));
    ASSERT_GT(whole.size(), 1000u);
    EXPECT_EQ(wavdamage(whole), "");
    for (size_t length = 0; length < whole.size(); length++)
        ASSERT_NE(wavdamage(cut(whole, length)), "") << "cut to " << length << " of " << whole.size();
    EXPECT_EQ(wavdamage(cut(whole, whole.size() / 2)), "it ends before the length its header gives");
}

// Whatever the sound library cannot read stops the game before its window opens;
// what passes, it reads.
TEST(DataFileChecks, ASoundTheGameCannotRead) {
    const std::string sound(400, '\x10');
    const std::string good = wav(1, 16, sound);
    auto changed = [&](size_t at, const std::string& with) { return std::string(good).replace(at, with.size(), with); };
    struct bad {
        const char* name;
        std::string file;
        const char* damage;
    };
    const bad cases[] = {
        {"no RIFF", changed(0, "RIFX"), "it is no WAV sound"},
        {"no WAVE", changed(8, "AVI "), "it is no WAV sound"},
        {"12 bytes", good.substr(0, 12), "it ends before the length its header gives"},
        {"a RIFF length past the end", changed(4, le32(uint32_t(good.size()))), "it ends before the length its header gives"},
        {"a data length of 0x7ffffff0", wav(1, 16, sound, 0x7ffffff0),
         "its sound data of 2147483632 bytes passes the end of the file"},
        {"a chunk past the end", withchunk(good, "LIST" + le32(1000) + "abcd"),
         "its chunk of 1000 bytes passes the end of the file"},
        {"a chunk header cut after the data", withchunk(good, "LIST", good.size()), "it ends inside a chunk header"},
        {"floating point", changed(20, le16(3)), "it is not uncompressed PCM"},
        {"6 channels", wav(6, 16, sound), "it has 6 channels, not 1 or 2"},
        {"24 bits", wav(1, 24, std::string(402, '\x10')), "it has 24 bits per sample, not 8 or 16"},
        {"a format chunk of 14 bytes", changed(16, le32(14)), "its format chunk is cut short"},
        {"the data before the format", withchunk(good, "data" + le32(2) + "ab"), "its sound data comes before its format"},
        {"no data", "RIFF" + le32(28) + good.substr(8, 28), "it holds no sound data"},
        {"no sound in the data", wav(1, 16, ""), "its sound data is empty"},
        {"7 bytes of 16-bit stereo", wav(2, 16, "abcdefg"), "its sound data is not a whole number of frames"},
        {"401 bytes of 16-bit mono", wav(1, 16, std::string(401, '\x10')), "its sound data is not a whole number of frames"},
    };
    for (const bad& c : cases) EXPECT_EQ(wavdamage(bytes(c.file)), c.damage) << c.name;
    // Any other chunk before, between or after, each form of PCM the library takes.
    std::string dir = tempdir();
    for (const std::string& file : {good, withchunk(good, "LIST" + le32(4) + "abcd"),
                                    withchunk(good, "fact" + le32(4) + "abcd", 36), withchunk(good, "LIST" + le32(0), good.size()),
                                    wav(1, 8, "a"), wav(2, 8, "ab"), wav(2, 16, "abcd")}) {
        EXPECT_EQ(wavdamage(bytes(file)), "");
        SAMPLE* s = load_sample(writefile(dir + "/ok.wav", file).c_str());
        EXPECT_NE(s, nullptr);
        if (s) destroy_sample(s);
    }
}

TEST(DataFileChecks, AFontCutShortIsDamaged) {
    std::vector<unsigned char> font = bytesof(gamepath("graphics/ANTQUAI.ttf"));
    ASSERT_GT(font.size(), 10000u);
    EXPECT_EQ(fontdamage(font), "");
    struct damaged {
        size_t length;
        const char* damage;
    };
    for (const damaged& d : {damaged{font.size() / 2, "its glyph for '!' is empty"},
                             damaged{1000, "it is no font that FreeType can read"},
                             damaged{0, "it is no font that FreeType can read"}})
        EXPECT_EQ(fontdamage(cut(font, d.length)), d.damage) << "cut to " << d.length;
    EXPECT_EQ(fontdamage(bytes("not a font\n")), "it is no font that FreeType can read");
}

}  // namespace
