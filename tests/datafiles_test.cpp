// Loads every generated data file the way the game does and checks that it
// is there and well formed: sheet sizes and cells, samples, the music module,
// the data file and the font. (The test main has started Allegro headless at
// 16-bit colour.)
#include <allegro.h>
#include <dumb.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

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

std::vector<unsigned char> cut(const std::vector<unsigned char>& bytes, size_t length) {
    return std::vector<unsigned char>(bytes.begin(), bytes.begin() + std::min(length, bytes.size()));
}

std::string fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/" + name; }

const char* const gamefiles[] = {
    "graphics/tilemap.pcx", "graphics/people.pcx", "graphics/small.pcx", "graphics/lights.pcx",
    "graphics/rain.pcx",    "graphics/items.pcx",  "graphics/cursors.pcx", "graphics/cut0.pcx",
    "graphics/cut1.pcx",    "graphics/cut2.pcx",   "graphics/cut3.pcx",  "graphics/font.dat",
    "graphics/ANTQUAI.ttf", "sound/hit.wav",       "maps/map00.map",
};

TEST(DataFileChecks, EveryGeneratedFilePasses) {
    for (const char* f : gamefiles) EXPECT_EQ(datafiledamage(gamepath(f)), "") << f;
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

TEST(DataFileChecks, APictureHeaderTheGameCannotRead) {
    std::vector<unsigned char> good = bytesof(gamepath("graphics/cursors.pcx"));
    ASSERT_GT(good.size(), 128u);
    struct change {
        int at, value;
        const char* damage;
    };
    const change changes[] = {
        {3, 4, "it is no PCX picture of 8 bits per plane"},
        {65, 4, "it is no PCX picture of 1 or 3 planes"},
        {5, 0xff, "its header gives no size"},          // the left edge far right of the right one
        {11, 1, "its picture data ends at row 16 of 271"},  // 256 rows more than the data holds
    };
    for (const change& c : changes) {
        std::vector<unsigned char> b = good;
        b[c.at] = (unsigned char)c.value;
        EXPECT_EQ(pcxdamage(b).rfind(c.damage, 0), 0u) << c.damage << ": " << pcxdamage(b);
    }
}

// The game's own datafile, the empty one of the drawing tests, and what Allegro's
// dat tool writes (plain, objects packed one by one, the whole file packed, a
// datafile inside another, plain and packed): each passes and loads; cut anywhere, it fails.
TEST(DataFileChecks, EveryCutOfADatafileIsDamaged) {
    std::string empty = writefile(tempdir() + "/empty.dat", std::string("slh.ALL.\0\0\0\0", 12));
    for (const std::string& path :
         {gamepath("graphics/font.dat"), empty, fixture("datafile_plain.dat"), fixture("datafile_packedobjects.dat"),
          fixture("datafile_packed.dat"), fixture("datafile_nested.dat"), fixture("datafile_nestedpacked.dat")}) {
        SCOPED_TRACE(path);
        std::vector<unsigned char> whole = bytesof(path);
        EXPECT_EQ(allegrodatafiledamage(whole), "");
        DATAFILE* d = load_datafile(path.c_str());
        EXPECT_NE(d, nullptr);
        if (d) unload_datafile(d);
        for (size_t length = 0; length < whole.size(); length++)
            ASSERT_NE(allegrodatafiledamage(cut(whole, length)), "") << "cut to " << length << " of " << whole.size();
    }
    std::vector<unsigned char> font = bytesof(gamepath("graphics/font.dat"));
    ASSERT_EQ(font.size(), 69u);
    EXPECT_EQ(allegrodatafiledamage(cut(font, 24)), "it ends inside object 1 of 1");
}

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

TEST(DataFileChecks, DatafileCountsAndSizesPastTheFile) {
    const std::string head = "slh.ALL.";
    const std::string data = "DATA" + be32(3) + be32(3) + "abc";
    std::string deep = be32(0);
    for (int i = 0; i < 20; i++) deep = be32(1) + "FILE" + be32(uint32_t(deep.size())) + be32(uint32_t(deep.size())) + deep;
    struct bad {
        const char* name;
        std::string file;
        const char* damage;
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
        {"packed data of 2 GB", head + be32(1) + "DATA" + be32(3) + be32(0x80000000) + "\xff" "ab",
         "the packed data of object 1 of 1 ends early"},
        {"a damaged datafile inside", head + be32(1) + "FILE" + be32(8) + be32(8) + be32(1) + "DATA",
         "it ends inside object 1 of 1 in object 1 of 1"},
        {"datafiles nested 20 deep", head + deep, "its datafiles nest too deep"},
    };
    for (const bad& c : cases) {
        std::vector<unsigned char> b(c.file.begin(), c.file.end());
        std::string damage = allegrodatafiledamage(b);
        EXPECT_EQ(damage.rfind(c.damage, 0), 0u) << c.name << ": " << damage;
    }
    std::vector<unsigned char> ok(head.begin(), head.end());
    std::string rest = be32(1) + data;
    ok.insert(ok.end(), rest.begin(), rest.end());
    EXPECT_EQ(allegrodatafiledamage(ok), "");
}

TEST(DataFileChecks, AFontCutShortIsDamaged) {
    std::vector<unsigned char> font = bytesof(gamepath("graphics/ANTQUAI.ttf"));
    ASSERT_GT(font.size(), 10000u);
    EXPECT_EQ(fontdamage(gamepath("graphics/ANTQUAI.ttf")), "");
    std::string dir = tempdir();
    struct damaged {
        size_t length;
        const char* damage;
    };
    for (const damaged& d : {damaged{font.size() / 2, "its glyph for '!' is empty"},
                             damaged{1000, "it is no font that FreeType can read"},
                             damaged{0, "it is no font that FreeType can read"}}) {
        std::string path = dir + "/cut" + std::to_string(d.length) + ".ttf";
        std::vector<unsigned char> b = cut(font, d.length);
        writefile(path, std::string(b.begin(), b.end()));
        EXPECT_EQ(datafiledamage(path), d.damage) << "cut to " << d.length;
    }
    EXPECT_EQ(datafiledamage(writefile(dir + "/text.ttf", "not a font\n")), "it is no font that FreeType can read");
}

}  // namespace
