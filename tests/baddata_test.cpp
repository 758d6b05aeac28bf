// Bad map and script files, as players may pass them around: each case loads
// its files as the game does, runs real ticks with keys and draws frames on
// the small test sheets, and must end every tick and frame in time, stay
// inside every array (the sanitizer run checks that) and give the outcome stated.
// With ORVENT_TICKTIMES set, every case prints its slowest tick with the work
// units it charged, the most time per unit among its ticks over 2 ms, and the
// time of its first load; bench/worsttick.sh runs the suite on one core for them.
#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "graphicsfixture.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "testutil.h"

namespace {

// Seconds one case may take, sanitizers included; past it the test program stops.
const unsigned caselimit = 30;

// kB one case may add to the memory: the game, at about 10 MB after start-up, stays under 100 MB.
const long casememorykb = 90 * 1024;

void overtime(int)
{
    const char message[] = "a bad data case did not finish in time: a tick, frame or load hangs\n";
    if (write(2, message, sizeof message - 1) < 0)
        _exit(2);
    _exit(1);
}

// A map file of width by height cells, each "base top height", after `head`.
std::string grid(int width, int height, const std::string& cell = "1 -1 0", const std::string& head = "0")
{
    std::string s = head + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n" +
                    std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++)
            s += cell + " ";
        s += "\n";
    }
    return s;
}

std::string repeat(const std::string& text, int times)
{
    std::string s;
    for (int i = 0; i < times; i++)
        s += text;
    return s;
}

std::string randombytes(unsigned seed, size_t size)
{
    std::mt19937 random(seed);
    std::string s(size, '\0');
    for (char& c : s)
        c = (char)(random() & 0xff);
    return s;
}

struct badcase
{
    const char* name;
    std::string mapfile;
    std::string scriptfile;
    int ticks;
    std::function<void()> expect;
    long memorykb = casememorykb;   // kB the case may add
};

class BadData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char cwd[4096];
        here = getcwd(cwd, sizeof cwd) ? cwd : ".";
        sounds();   // loaded from the run folder, before leaving it
        dir = tempdir();
        ASSERT_EQ(mkdir((dir + "/maps").c_str(), 0700), 0);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        signal(SIGALRM, overtime);
        fresh();
    }

    void TearDown() override
    {
        alarm(0);
        if (slowest > 0 || loadtime > 0)
            report(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (chdir(here.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << here;
        std::filesystem::remove_all(dir);
        resetgame();
    }

    // A new game: fresh objects and globals, the hero's stats as at start-up.
    void fresh()
    {
        resetgame();
        killscript();
        // The same objects, made new: the cases hold references to them.
        *images = *std::make_unique<imageclass>();
        *textboxes = *std::make_unique<textboxclass>();
        *map = *std::make_unique<mapclass>();
        map->autoscript = "NULL";
        map->npc[0].hp = map->npc[0].maxhp = 15;
        sp = sptotal = 10;
    }

    static graphicsclass& graphics() { return testgraphics(); }
    // The game's samples through a sound driver without output, as on a machine
    // without a sound card: every call into the sound library costs as in the game.
    static soundclass& sounds()
    {
        static soundclass* s = [] {
            install_sound(DIGI_NONE, MIDI_NONE, nullptr);
            return new soundclass();
        }();
        return *s;
    }

    void files(const std::string& name, const std::string& mapfile, const std::string& scriptfile)
    {
        writefile("maps/" + name + ".map", mapfile);
        writefile("maps/" + name + ".scr", scriptfile);
    }

    void load(const std::string& name) { map->loadmap("maps/" + name, *textboxes, *images, sounds()); }

    static double millisecondssince(std::chrono::steady_clock::time_point begin)
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }

    void report(const std::string& name)
    {
        if (std::getenv("ORVENT_TICKTIMES"))
            std::printf("[ tick time ]\t%.3f\t%lld\t%.3f\t%.3f\t%s\n", slowest, slowestunits, worstratio, loadtime,
                        name.c_str());
        slowest = loadtime = worstratio = 0;
        slowestunits = 0;
    }

    // As the game starts: the map loaded, the hero placed, "intro" set up.
    void start(const std::string& name)
    {
        auto begin = std::chrono::steady_clock::now();
        load(name);
        loadtime = std::max(loadtime, millisecondssince(begin));
        map->npc[0].init(1, 1, 0, nomove, talk, "Orvent");
        killscript();
        scriptname = "intro";
        map->startposition();
    }

    // One tick with the keys of an eight-tick walk: mostly right, a jump, a
    // turn, and a confirm press every sixteenth tick (a swing locks the hero
    // for twelve).
    void tick(int t)
    {
        static const int keys[8][2] = {{KEY_RIGHT, 0},        {KEY_RIGHT, KEY_RSHIFT}, {KEY_DOWN, 0}, {KEY_RIGHT, 0},
                                       {KEY_UP, KEY_RIGHT},   {KEY_LEFT, 0},           {0, 0},        {0, 0}};
        for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_RCONTROL, KEY_RSHIFT})
            setkey(k, false);
        for (int k : keys[t % 8])
            if (k)
                setkey(k, true);
        setkey(KEY_RCONTROL, t % 16 == 7);
        long long work = scriptwork;
        auto begin = std::chrono::steady_clock::now();
        logictick(graphics(), *images, *textboxes, sounds(), *map);
        double ms = millisecondssince(begin);
        work = scriptwork - work;
        if (ms > slowest) {
            slowest = ms;
            slowestunits = work;
        }
        // A slow tick that charged little holds work that is not counted.
        if (ms > 2.0)
            worstratio = std::max(worstratio, ms * 1e6 / (double)std::max(work, 1LL));
    }

    // Real ticks, a frame after every fifth, the arrays checked after each.
    void run(int ticks)
    {
        for (int t = 0; t < ticks; t++) {
            tick(t);
            if (t % 5 == 4)
                composeframe(graphics(), *images, *textboxes, *map);
            checkinside();
        }
        composeframe(graphics(), *images, *textboxes, *map);
        for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_RCONTROL, KEY_RSHIFT})
            setkey(k, false);
    }

    void checkinside()
    {
        ASSERT_GE(map->npccount, 0);
        ASSERT_LE(map->npccount, maxnpcs);
        ASSERT_GE(map->mapwidth, 1);
        ASSERT_LE(map->mapwidth, maxmapsize);
        ASSERT_GE(map->mapheight, 1);
        ASSERT_LE(map->mapheight, maxmapsize);
        ASSERT_GE(map->scriptlinecount, 0);
        ASSERT_LE(map->scriptlinecount, maxstatements);
        ASSERT_GE(textboxes->boxcount, 0);
        ASSERT_LT(textboxes->boxcount, 100);
        ASSERT_GE(images->imagecount, 0);
        ASSERT_LE(images->imagecount, 10);
        for (int i = 0; i < map->npccount; i++) {
            ASSERT_GE(map->npc[i].effectcount, 0);
            ASSERT_LE(map->npc[i].effectcount, 9);
            ASSERT_LE(std::abs(map->npc[i].x), farthesttile);
            ASSERT_LE(std::abs(map->npc[i].y), farthesttile);
        }
    }

    // Each case on a fresh game, under the time and the memory limit.
    void runcases(const std::vector<badcase>& cases)
    {
        for (const badcase& c : cases) {
            SCOPED_TRACE(c.name);
            fresh();
            alarm(caselimit);
            files("bad", c.mapfile, c.scriptfile);
            // What earlier cases freed goes back first, so that it is not taken again unseen.
            malloc_trim(0);
            long before = residentkb();
            bool measured = !sanitized && resetpeakmemory() && peakresidentkb() <= before + 1024;
            start("bad");
            checkinside();
            run(c.ticks);
            alarm(0);
            if (measured) {
                long added = peakresidentkb() - before;
                std::printf("memory: %6ld kB at the peak, %6ld kB over the start: %s\n", before + added, added,
                            c.name);
                EXPECT_LE(added, c.memorykb) << "kB added over " << before << " kB";
            }
            if (c.expect)
                c.expect();
            report(c.name);
        }
    }

    std::string here;
    std::string dir;
    double slowest = 0;    // milliseconds, since the last report
    long long slowestunits = 0;   // the work units that tick charged
    double worstratio = 0;  // the most nanoseconds per unit of a tick over 2 ms
    double loadtime = 0;
    std::unique_ptr<imageclass> images = std::make_unique<imageclass>();
    std::unique_ptr<textboxclass> textboxes = std::make_unique<textboxclass>();
    std::unique_ptr<mapclass> map = std::make_unique<mapclass>();
};

TEST_F(BadData, MapFiles)
{
    mapclass& m = *map;
    const std::string noscript;
    std::string bigobjects = "150\n";
    for (int i = 0; i < 150; i++)
        bigobjects += std::to_string(i % 3) + " " + std::to_string(i % 2) + " o" + std::to_string(i) + "\n";
    std::string wide = "0\n100000 1\n100000 1\n" + repeat("2 -1 0 ", 99) + "7 -1 0 " + repeat("9 -1 0 ", 50);
    std::string cells101 = "0\n101 101\n101 101\n";
    for (int y = 0; y < 101; y++)
        for (int x = 0; x < 101; x++)
            cells101 += std::to_string((x + y) % 7) + " -1 0 ";
    std::string onetile = "102\n" + repeat("1 1 stack\n", 102) + "3 3\n3 3\n" + repeat("1 -1 0 ", 9);

    runcases({
        {"an empty file keeps the earlier map and adds the party", "", noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 1); EXPECT_EQ(m.mapwidth, 100); }},
        {"a file that ends after the count", "3", noscript, 20,
         [&] {
             EXPECT_EQ(m.npccount, 4);
             EXPECT_EQ(m.npc[3].name, "NULL");
             EXPECT_EQ(m.npc[3].hp, 3);
         }},
        {"a file that ends inside an object", "2\n4 5 a\n7", noscript, 20,
         [&] {
             EXPECT_EQ(m.npc[1].name, "a");
             EXPECT_EQ(m.npc[2].x, 7);
             EXPECT_EQ(m.npc[2].y, 0);
             EXPECT_EQ(m.npc[2].name, "NULL");
         }},
        {"a file that ends inside the size", "0\n5 5\n3", noscript, 20,
         [&] { EXPECT_EQ(m.mapwidth, 3); EXPECT_EQ(m.mapheight, 5); }},
        {"a file that ends inside the cells", "0 2 2 2 2 1 -1 0 4", noscript, 20,
         [&] { EXPECT_EQ(m.atpos(0, 0), 1); EXPECT_EQ(m.atpos(1, 0), 4); EXPECT_EQ(m.atheight(1, 0), 0); }},
        {"garbage for the count", "abc\n1 1 x\n2 2 2 2\n" + repeat("1 -1 0 ", 4), noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 1); EXPECT_EQ(m.mapwidth, 100); }},
        {"garbage for a position", "1\n4 x sign\n" + grid(2, 2).substr(2), noscript, 20,
         [&] { EXPECT_EQ(m.npc[1].x, 4); EXPECT_EQ(m.npc[1].name, "NULL"); EXPECT_EQ(m.mapwidth, 100); }},
        {"garbage for a cell", "0 2 2 2 2 1 -1 0 z 5 5 5", noscript, 20,
         [&] { EXPECT_EQ(m.atpos(0, 0), 1); EXPECT_EQ(m.atpos(1, 0), 0); }},
        {"no objects", grid(3, 3), noscript, 20, [&] { EXPECT_EQ(m.npccount, 1); }},
        {"a count of -1 reads the size after it", grid(2, 2, "1 -1 0", "-1"), noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 1); EXPECT_EQ(m.mapwidth, 2); }},
        {"a count of -100000", grid(2, 2, "1 -1 0", "-100000"), noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 1); EXPECT_EQ(m.mapheight, 2); }},
        {"102 objects fill the table", grid(2, 2, "1 -1 0", "102\n" + repeat("1 0 a\n", 101) + "0 1 last"),
         noscript, 20, [&] { EXPECT_EQ(m.npccount, 103); EXPECT_EQ(m.npc[102].name, "last"); EXPECT_EQ(m.mapwidth, 2); }},
        {"103 objects: the last is read and dropped", grid(2, 2, "1 -1 0", "103\n" + repeat("1 0 a\n", 103)),
         noscript, 20, [&] { EXPECT_EQ(m.npccount, 103); EXPECT_EQ(m.mapwidth, 2); }},
        {"150 objects", bigobjects + "2 2\n2 2\n" + repeat("1 -1 0 ", 4), noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 103); EXPECT_EQ(m.npc[102].name, "o101"); EXPECT_EQ(m.mapwidth, 2); }},
        {"a count of 100000 with three objects", grid(2, 2, "1 -1 0", "100000\n1 0 a\n0 1 b\n1 1 c"), noscript, 20,
         [&] { EXPECT_EQ(m.npccount, 103); EXPECT_EQ(m.npc[3].name, "c"); }},
        {"a size of 0 by 0", "0\n0 0\n0 0\n1 -1 0", noscript, 20,
         [&] { EXPECT_EQ(m.mapwidth, 1); EXPECT_EQ(m.mapheight, 1); EXPECT_EQ(m.atpos(0, 0), 0); }},
        {"a size of -1 by -1", "0\n-1 -1\n-1 -1\n1 -1 0", noscript, 20,
         [&] { EXPECT_EQ(m.mapwidth, 1); EXPECT_EQ(m.mapheight, 1); }},
        {"a size of 101 by 101", cells101, noscript, 20,
         [&] {
             EXPECT_EQ(m.mapwidth, 100);
             EXPECT_EQ(m.mapheight, 100);
             EXPECT_EQ(m.atpos(99, 99), (99 + 99) % 7);
             EXPECT_EQ(m.atpos(0, 1), 1);
         }},
        {"a width of 100000", wide, noscript, 20,
         [&] { EXPECT_EQ(m.mapwidth, 100); EXPECT_EQ(m.mapheight, 1); EXPECT_EQ(m.atpos(99, 0), 7); }},
        {"a height of 100000", "0\n1 100000\n1 100000\n" + repeat("3 -1 0\n", 150), noscript, 20,
         [&] { EXPECT_EQ(m.mapheight, 100); EXPECT_EQ(m.atpos(0, 99), 3); }},
        {"cells at the ends of 16 bits",
         grid(2, 2, "32767 32767 32767", "1\n1 1 top") + "-32768 -32768 -32768", noscript, 40,
         [&] { EXPECT_EQ(m.atpos(0, 0), 32767); EXPECT_EQ(m.atheight(1, 1), 32767); }},
        {"cells of lowest values", grid(3, 3, "-32768 -32768 -32768"), noscript, 40,
         [&] { EXPECT_EQ(m.atheight(2, 2), -32768); }},
        {"a cell beyond 16 bits ends the reading", "0 2 1 2 1 5 -1 0 70000 -1 0", noscript, 20,
         [&] { EXPECT_EQ(m.atpos(0, 0), 5); EXPECT_EQ(m.atpos(1, 0), 0); }},
        {"object positions far outside the map",
         "2\n2147483647 -2147483648 far\n-5 99999999999 farther\n3 3 3 3\n" + repeat("1 -1 0 ", 9), noscript, 40,
         [&] {
             EXPECT_EQ(m.npc[1].x, farthesttile);
             EXPECT_EQ(m.npc[1].y, -farthesttile);
             EXPECT_EQ(m.npc[2].x, -5);
             EXPECT_EQ(m.mapwidth, 100);
         }},
        {"102 objects on one tile stack up", onetile, noscript, 40,
         [&] {
             EXPECT_EQ(m.npccount, 103);
             double highest = 0;
             for (int i = 1; i < 103; i++)
                 highest = std::max(highest, m.npc[i].height);
             EXPECT_GT(highest, 0.0);
             EXPECT_LE(highest, 103 * 3.625);
         }},
        {"a name of 100000 bytes", "1\n1 1 " + repeat("n", 100000) + "\n" + grid(3, 3).substr(2), noscript, 20,
         [&] { EXPECT_EQ(m.npc[1].name.size(), 100000u); }},
        {"binary bytes", randombytes(1, 65536), noscript, 40, nullptr},
        {"binary bytes after a good head", grid(4, 4).substr(0, 20) + randombytes(2, 4096), noscript, 40, nullptr},
    });
}

TEST_F(BadData, RepeatedMissingMapsKeepTheCountInTheTable)
{
    for (int i = 0; i < 300; i++)
        load("missing");
    EXPECT_LE(map->npccount, maxnpcs);
    EXPECT_EQ(map->scriptlinecount, 0);
    run(10);
}

TEST_F(BadData, ScriptFiles)
{
    mapclass& m = *map;
    const std::string small = grid(6, 5, "1 -1 0", "2\n3 1 a\n4 3 b");
    std::string many = "script init {\n";
    for (int k = 1; k < 2600; k++)
        many += "set 7 " + std::to_string(k) + ";\n";
    std::string manywords = "script intro {\nset 8 5" + repeat(" w", 60) + ";\ntext {\n" + repeat("word ", 60) +
                            ";\n};\n}\n";
    std::string megaline = "script intro {\ntext {\n" + repeat("abcdefgh", 131072) + ";\n};\nset 3 on;\n}\n";
    std::string megaword = "script intro {\nset 4 " + repeat("9", 1 << 20) + ";\n" + repeat("x", 1 << 20) +
                           " {\nset 5 on;\n}\n";
    std::string boxes = "script intro {\ndo 150;\nfasttext {\nline;\n};\nloop;\n}\n";
    std::string lines = "script intro {\ntext {\ndo 700;\nanother line;\nloop;\n};\n}\n";
    std::string indent = "script intro {\nspecial 0;\ntext {\ndo 200000;\nline;\nloop;\n}\n";

    runcases({
        {"2600 statements: the first 2000 are kept", small, many, 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 2000); EXPECT_EQ(m.flag[7], 1999); }},
        {"a statement of 62 words", small, manywords, 10,
         [&] {
             EXPECT_EQ(m.flag[8], 5);
             EXPECT_EQ(textboxes->lines[0], repeat("word ", 49) + "word");
         }},
        {"a text line of one megabyte keeps its first 1000 characters", small, megaline, 30,
         [&] { EXPECT_EQ(textboxes->lines[0], repeat("abcdefgh", 125)); EXPECT_EQ(m.flag[3], 1); }},
        {"a number and a header of one megabyte", small, megaword, 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 5); EXPECT_EQ(m.flag[5], 1); }},
        {"binary bytes", small, randombytes(3, 65536), 40, nullptr},
        {"binary bytes inside a script", small,
         "script intro {\n" + randombytes(4, 8192) + ";\nset 1 on;\n}\nscript init {\n" + randombytes(5, 8192) +
             "\n}\n",
         40, nullptr},
        {"the hero placed and lifted as far as a number goes", small,
         "script intro {\nchangemap bad 2147483647 -2147483648 2147483647;\n}\n", 10,
         [&] {
             EXPECT_EQ(m.npc[0].x, farthesttile);
             EXPECT_EQ(m.npc[0].y, -farthesttile);
             EXPECT_GT(m.npc[0].height, 1e9);
         }},
        {"a hero lifted far over a small map", small, "script intro {\nchangemap bad 2 2 100000000;\n}\n", 10,
         [&] { EXPECT_GT(m.npc[0].height, 1e7); }},
        {"150 boxes wrap the stack", small, boxes, 5, [&] { EXPECT_EQ(textboxes->boxcount, 51); }},
        {"700 lines wrap the ring", small, lines, 5,
         [&] { EXPECT_EQ(scriptcount, 701); EXPECT_EQ(textboxes->linepos, 701 % 500); }},
        {"ever deeper indentation stays bounded", small, indent, 60,
         [&] {
             for (const std::string& line : textboxes->lines)
                 EXPECT_LE(line.size(), 1000u);
         }},
    });
}

// Every command with missing, empty, negative and huge arguments, run by the
// runner one statement at a time for holders in use, past the objects in use
// and past the table, on one game that goes on from statement to statement.
TEST_F(BadData, EveryCommandWithBadArguments)
{
    const char* commands[] = {"text",       "fasttext",      "locknpc",   "unlocknpc",    "speaker",    "dir",
                              "showgui",    "hidegui",       "movement",  "set",          "lockhero",   "facehero",
                              "unlockhero", "autoscript",    "textplacement", "textstyle", "if",        "do",
                              "loop",       "wait",          "image",     "destroyimage", "movenpc",    "changetile",
                              "changetop",  "changeheight",  "npcinit",   "scriptholder", "delete",     "special",
                              "camera",     "rain",          "changemap", "playsound",    "hit",        "fadeout",
                              "fadein",     "blackout",      "lightning", "break",        "endtext",    "custom",
                              "}"};
    const char* values[] = {"",        "-1",         "-2",          "-3",   "-7",     "0",       "3",
                            "5",       "102",        "103",         "999",  "1000",   "65536",   "-100000",
                            "2147483647", "-2147483648", "99999999999999999999", "on", "up", "helpbox",
                            "..",      "/",          "bad",         "\xff\xfe"};
    const char* holders[] = {"0", "3", "4", "50", "102", "103", "-1", "-5", "2147483647"};
    const std::string objects = grid(8, 6, "1 -1 0", "4\n2 2 a\n3 2 b\n2 3 c\n5 5 d");
    files("bad", objects, "script init {\nnpcinit 3 108 6 0 0;\n}\n");
    load("bad");
    int n = 0;
    alarm(caselimit * 4);
    for (const char* c : commands)
        for (const char* v : values)
            for (int form = 0; form < 2; form++) {
                std::string a(v);
                std::string statement = form ? std::string(c) + ";" : std::string(c) + " " + a + " " + a + " " +
                                                                          a + " " + a + " " + a + ";";
                const char* holder = holders[n % 9];
                SCOPED_TRACE(statement + " with holder " + holder);
                if (n % 100 == 0)
                    load("bad");
                map->scriptline[0] = "script t {";
                map->scriptline[1] = std::string("scriptholder ") + holder + ";";
                map->scriptline[2] = statement;
                map->scriptline[3] = "set 0 0;";
                map->scriptline[4] = "}";
                map->scriptlinecount = 5;
                killscript();
                scriptname = "t";
                map->startposition();
                for (int t = 0; t < 3; t++) {
                    tick(n * 3 + t);
                    checkinside();
                }
                if (n % 20 == 0)
                    composeframe(graphics(), *images, *textboxes, *map);
                n++;
            }
    alarm(0);
    composeframe(graphics(), *images, *textboxes, *map);
}

// Every command over and over in a loop that never ends, on a field of
// objects: each tick runs as many as the runner's budget allows.
TEST_F(BadData, EveryCommandInAnEndlessLoop)
{
    const char* statements[] = {
        "text Many lines {", "fasttext {",     "locknpc;",        "unlocknpc;",     "speaker 2;",
        "dir left -1;",      "showgui;",       "hidegui;",        "movement 1 6;",  "set 3 4;",
        "lockhero;",         "facehero;",      "unlockhero;",     "autoscript x;",  "textplacement 1;",
        "textstyle helpbox;", "if 3 4 far;",   "image 10 10 2;",  "destroyimage;",  "movenpc down 1;",
        "changetile 1 1 5;", "changetop 1 1 5;", "changeheight 1 1 1;", "npcinit 2 108 1 0 0;",
        "scriptholder 2;",   "delete 2;",      "special 0;",      "camera 2 3;",    "rain on;",
        "playsound 3;",      "hit;",           "blackout;",       "lightning;",     "endtext;",
        "a line of a text block;", "};",
    };
    const std::string objects = grid(20, 15, "1 -1 0", "60\n" + repeat("3 3 a\n4 4 b\n5 6 c\n", 20));
    std::vector<badcase> cases;
    std::vector<std::string> names;
    for (const char* statement : statements)
        names.push_back(std::string("\"") + statement + "\" without end");
    for (size_t i = 0; i < names.size(); i++)
        cases.push_back({names[i].c_str(), objects,
                         "script intro {\ndo 2147483647;\n" + std::string(statements[i]) +
                             "\nloop;\n}\nstart far;\nset 3 0;\nloop;\nend far;\n",
                         8, nullptr});
    runcases(cases);
}

// Every command in a loop that never ends, in the settings that make it cost
// the most: 102 objects on the cells next to the holder (one it pushes, the
// rest passed through), statements of 50 words, a word as long as a load
// reads, an object with a name as long as that, and a big map full of
// objects reloaded on every pass. Each tick must charge the work it does.
TEST_F(BadData, EveryCommandAtItsCostliest)
{
    const std::vector<std::vector<std::string>> commands = {
        {"text Many lines {"}, {"fasttext {"}, {"fasttext {", "a line;", "};"}, {"locknpc;"}, {"unlocknpc;"},
        {"speaker 2;"}, {"dir left -1;"}, {"showgui;"}, {"hidegui;"}, {"movement 1 6;"}, {"set 3 4;"},
        {"lockhero;"}, {"facehero;"}, {"unlockhero;"}, {"autoscript x;"}, {"textplacement 1;"},
        {"textstyle helpbox;"}, {"set 3 4;", "if 3 4 far;"}, {"do 2147483647;"}, {"loop;"}, {"wait 0;"},
        {"image 10 10 2;"}, {"destroyimage;"}, {"movenpc right 1;", "movenpc left 1;"}, {"changetile 1 1 5;"},
        {"changetop 1 1 5;"}, {"changeheight 1 1 1;"}, {"npcinit 2 108 1 0 0;"}, {"scriptholder 1;"},
        {"delete 1;"}, {"special 0;"}, {"camera 2 3;"}, {"killgame;"}, {"rain on;", "rain off;"},
        {"changemap bad 1 1 0;"}, {"playsound 3;"}, {"hit;"}, {"fadeout;"}, {"fadein;"}, {"blackout;"},
        {"lightning;"}, {"break;"}, {"endtext;"}, {"custom intro;"}, {"text {", "a line of a text block;"},
    };
    // The holder at (1, 2); beside it object 2, which it pushes, and 100 objects it passes through.
    auto crowd = [](int width, int height, const std::string& lastname) {
        return grid(width, height, "1 -1 0", "102\n1 2 holder\n" + repeat("2 2 crowd\n", 100) + "2 2 " + lastname);
    };
    std::string init = "script init {\nnpcinit 1 0 0 0 2;\n";
    for (int k = 2; k <= 101; k++)
        init += "npcinit " + std::to_string(k) + " 0 0 0 1;\n";
    init += "}\n";
    // A word as long as a load reads, with room for the rest of the files and the stacking.
    const std::string longword = repeat("w", (int)maxloadwork - 400000);
    const std::string fillers = repeat("set 5 5;\n", 1800);
    const std::string fifty = " " + repeat("(", 60);

    struct setting
    {
        const char* name;
        std::string mapfile;
        std::string head;      // the script file before "intro"
        std::function<std::string(const std::string&)> statement;
        bool reload;           // the body ends in a change to its own map
    };
    auto same = [](const std::string& s) { return s; };
    // Padding goes in front of the terminator, and a long word after the command word.
    auto padded = [fifty](const std::string& s) { return s.substr(0, s.size() - 1) + fifty + s.back(); };
    auto lengthened = [longword](const std::string& s) {
        size_t word = s.find_first_of(" ;{");
        return s.substr(0, word) + " " + longword + s.substr(word);
    };
    const std::vector<setting> settings = {
        {"in a crowd", crowd(4, 4, "last"), init, same, false},
        {"in a crowd, in 50 words", crowd(4, 4, "last"), init, padded, false},
        {"in a crowd, with a word as long as a load reads", crowd(4, 4, "last"), init, lengthened, false},
        {"in a crowd whose last has a name as long as a load reads", crowd(4, 4, longword), init, same, false},
        {"reloading a 100 by 100 map with a crowd and 1800 statements", crowd(100, 100, "last"), fillers + init, same,
         true},
        {"reloading a 2 by 2 map with a crowd", crowd(2, 2, "last"), init, same, true},
    };

    std::vector<badcase> cases;
    std::vector<std::string> names;
    names.reserve(commands.size() * settings.size());
    for (const setting& s : settings)
        for (const auto& body : commands) {
            std::string script = s.head + "script intro {\nautoscript intro;\nscriptholder 1;\n";
            if (body.back() == "a line of a text block;")
                script += s.statement("text {") + "\n";
            script += s.reload ? "" : "do 2147483647;\n";
            for (const std::string& statement : body)
                if (statement != "text {" || body.size() == 1)
                    script += s.statement(statement) + "\n";
            script += s.reload ? "changemap bad 1 1 0;\n" : "loop;\n";
            script += "}\nstart far;\nset 3 0;\nloop;\nend far;\n";
            names.push_back("\"" + body[0] + "\"" + (body.size() > 1 ? "..." : "") + " " + s.name);
            cases.push_back({names.back().c_str(), s.mapfile, script, 4, nullptr});
        }
    runcases(cases);
}

// What a command does with a value past its table: the table is left alone.
TEST_F(BadData, CommandsWithValuesPastTheirTables)
{
    mapclass& m = *map;
    const std::string objects = grid(8, 6, "1 -1 0", "3\n2 2 a\n3 2 b\n2 3 c");
    auto script = [](const std::string& body) { return "script intro {\n" + body + "\nset 999 on;\n}\n"; };
    runcases({
        {"flags past the table", objects, script("set 1000 5;\nset -1 5;\nif 1000 0 s;\nstart s;\nset 3 on;\nend s;"),
         3, [&] { EXPECT_EQ(m.flag[3], 1); EXPECT_EQ(m.flag[999], 1); }},
        {"an eleventh picture", objects, script("do 13;\nimage 1 1 2;\nloop;"), 3,
         [&] { EXPECT_EQ(images->imagecount, 10); }},
        {"pictures past the four", objects, script("image 0 0 4;\nimage 0 0 -1;\nimage 0 0 2147483647;"), 3,
         [&] { EXPECT_EQ(images->imagecount, 0); }},
        {"a pan of no ticks arrives in one", objects, script("camera 0 -5;"), 3,
         [&] { EXPECT_FALSE(m.camerapan); }},
        {"a camera on no object", objects, script("camera 500 5;\ncamera -9 5;"), 3,
         [&] { EXPECT_EQ(hero, 0); EXPECT_FALSE(m.camerapan); }},
        {"a holder past the objects in use", objects,
         script("scriptholder 4;\nhit;\nfacehero;\nlocknpc;\nmovenpc down 8;\nchangetile 0 0 -5;"), 3,
         [&] { EXPECT_EQ(m.npc[4].hp, 0); EXPECT_EQ(m.atpos(0, 0), 1); }},
        {"an object index past the table", objects,
         script("dir left 200;\nmovement 103 6;\nnpcinit 102 0 6 0 0;\nspeaker 1000;"), 3,
         [&] { EXPECT_EQ(textheight, 0.0); EXPECT_EQ(m.npc[1].dir, 0); }},
        {"a removal past the count takes the last object", objects, script("delete 1000;"), 3,
         [&] { EXPECT_EQ(m.npccount, 3); EXPECT_EQ(m.npc[2].name, "b"); }},
        {"facings, samples and sprites past their sheets", objects,
         script("dir 9 -1;\nplaysound 6;\nplaysound -1;\nnpcinit 0 1000 0 0 0;\nnpcinit 1 -3 0 0 0;"), 3,
         [&] {
             EXPECT_EQ(m.npc[0].dir, 0);
             EXPECT_EQ(m.npc[1].sprite, 1000);   // kept, and drawn as nothing
             EXPECT_EQ(m.npc[2].sprite, -3);
         }},
        {"tiles past the sheet and cells far off", objects,
         script("scriptholder 1;\nchangetile 1 0 300;\nchangetop 1 0 -70000;\nchangetile 2147483647 0 5;\n"
                "changeheight 0 1 40000;"),
         3, [&] { EXPECT_EQ(m.atpos(3, 2), 1); EXPECT_EQ(m.atheight(2, 3), 40000 - 65536); }},
    });
}

// A text block left open under an endless loop adds a line per statement,
// up to 700,000 a second; its count stays an int.
TEST_F(BadData, AnOpenBlockCountsItsLinesWithinInt)
{
    files("bad", grid(4, 4), "script intro {\nfirst line;\nsecond line;\n}\n");
    start("bad");
    scriptmode = scriptmodetext;
    scriptcount = INT_MAX - 1;
    run(2);
    EXPECT_EQ(scriptcount, INT_MAX);
    EXPECT_EQ(textboxes->lines[1], "second line");
}

TEST_F(BadData, RunawayScriptsLetTheGameGoOn)
{
    mapclass& m = *map;
    const std::string open = grid(10, 6);
    auto herowalked = [&] { EXPECT_NE(m.npc[0].x * 32 + m.npc[0].xoffset, 32); };
    writefile("maps/there.map", grid(5, 5));
    writefile("maps/there.scr", "script init {\nchangemap back 2 2 0;\n}\n");
    writefile("maps/back.map", grid(7, 7));
    writefile("maps/back.scr", "script init {\nchangemap there 3 3 0;\n}\n");

    runcases({
        {"custom restarting itself without a wait", open, "script intro {\ncustom intro;\n}\n", 30,
         [&] { EXPECT_EQ(scriptname, "intro"); herowalked(); }},
        {"a loop of 2147483647 passes without a wait", open, "script intro {\ndo 2147483647;\nset 1 2;\nloop;\n}\n",
         30, [&] { EXPECT_EQ(scriptname, "intro"); EXPECT_GT(scriptdocount, 0); herowalked(); }},
        {"a wait that never ends", open, "script intro {\nwait -7;\nset 1 on;\n}\n", 30,
         [&] { EXPECT_EQ(scripttime, -7); EXPECT_EQ(m.flag[1], 0); herowalked(); }},
        {"init scripts that change maps back and forth", open,
         "script init {\nchangemap there 1 1 0;\nset 2 on;\n}\nscript intro {\nchangemap back 4 4 0;\n}\n", 30,
         [&] { EXPECT_EQ(scriptname, "NULL"); EXPECT_EQ(m.flag[2], 0); }},
        {"an auto-script changing to its own map", open,
         "script intro {\nautoscript intro;\nchangemap bad 1 1 0;\n}\n", 30,
         [&] { EXPECT_EQ(scriptname, "intro"); EXPECT_EQ(m.mapwidth, 10); }},
        {"an auto-script changing to a missing map", open,
         "script intro {\nautoscript intro;\nchangemap nowhere 1 1 0;\n}\n", 30,
         [&] { EXPECT_LE(m.npccount, maxnpcs); }},
        {"a section that starts itself", open, "script intro {\nstart s;\nif 0 0 s;\nend s;\n}\n", 30, nullptr},
    });
}

// The bounds cut only what never ends: long scripts that end or wait, and big
// maps changing to each other, run exactly as written, each within its tick.
TEST_F(BadData, LongScriptsThatEndRunAsWritten)
{
    mapclass& m = *map;
    const std::string small = grid(6, 5);
    const std::string loop = "do 20000;\nset 1 1;\nloop;\nset 2 1;\n";
    // Two 100 by 100 maps with 2000 statements; the first one's "init" changes to the second.
    const std::string big = grid(100, 100, "123 -1 2", "102\n" + repeat("5 5 villager\n", 102));
    std::string statements;
    for (int k = 0; k < 1990; k++)
        statements += "set " + std::to_string(100 + k % 800) + " " + std::to_string(k) + ";\n";
    writefile("maps/first.map", big);
    writefile("maps/first.scr", "script init {\n" + statements + "changemap second 2 2 0;\n}\n");
    writefile("maps/second.map", big);
    writefile("maps/second.scr",
              "script init {\n" + statements + "set 3 1;\n}\nscript welcome {\nset 4 1;\nwait 1;\n}\n");
    writefile("maps/longinit.map", small);
    writefile("maps/longinit.scr", "script init {\ndo 20000;\nset 5 1;\nloop;\nset 6 1;\n}\n");
    auto welcomed = [&] {
        EXPECT_EQ(m.flag[3], 1);
        EXPECT_EQ(m.flag[4], 1);
        EXPECT_EQ(scriptname, "welcome");
        EXPECT_EQ(scripttime, 1);
        EXPECT_EQ(m.scriptlinecount, 1997);
    };

    runcases({
        {"a loop of 20,000 passes sets the flag after it in its first tick", small,
         "script intro {\n" + loop + "wait 5;\nset 3 1;\n}\n", 1,
         [&] { EXPECT_EQ(m.flag[2], 1); EXPECT_EQ(scripttime, 5); EXPECT_EQ(scriptdocount, 0); }},
        {"an init with a loop of 20,000 passes runs to its end", small,
         "script init {\n" + loop + "wait 5;\nset 3 1;\n}\n", 0,
         [&] { EXPECT_EQ(m.flag[2], 1); EXPECT_EQ(m.flag[3], 1); EXPECT_EQ(scriptdocount, 0); }},
        {"the same init after the same loop in the tick", small,
         "script intro {\n" + loop + "changemap longinit 1 1 0;\n}\n", 1,
         [&] { EXPECT_EQ(m.flag[2], 1); EXPECT_EQ(m.flag[6], 1); EXPECT_EQ(m.scriptlinecount, 6); }},
        {"an auto-script after two big maps runs in the tick", small,
         "script intro {\nautoscript welcome;\nchangemap first 2 2 0;\n}\n", 1, welcomed},
        {"an auto-script after a loop and two big maps runs in the tick", small,
         "script intro {\n" + loop + "autoscript welcome;\nchangemap first 2 2 0;\n}\n", 1,
         [&] { EXPECT_EQ(m.flag[2], 1); welcomed(); }},
    });
}

// Files as big as a load reads and bigger, and scans over all of it: most
// cases' "intro" changes to a map again and again, so that every tick reads,
// splits or searches all it can. The big files are made here, never stored.
TEST_F(BadData, HugeFilesAndLongScans)
{
    mapclass& m = *map;
    const std::string cell = grid(1, 1);
    const std::string field = grid(6, 5, "1 -1 0", "2\n3 1 a\n4 3 b");
    const std::string again = "script intro {\nautoscript intro;\nchangemap bad 0 0 0;\n}\n";
    // A load reads at most this many characters of its files (each costs a unit).
    const size_t most = (size_t)maxloadwork;
    const size_t nearly = most - 100000;
    const std::string longword = repeat("w", 25000) + ";\n";
    const int fitting = (int)(nearly / longword.size());
    auto changesto = [](const std::string& name) {
        return "script intro {\nautoscript intro;\nchangemap " + name + " 0 0 0;\n}\n";
    };
    writefile("maps/there.map", field);
    writefile("maps/there.scr", "script init {\ndo 2147483647;\nset 1 2;\nloop;\n}\n" + changesto("there"));
    writefile("maps/far.map", field);
    writefile("maps/far.scr", "script init {\ndo 2147483647;\nif 0 0 far;\nloop;\n" + repeat(longword, fitting) +
                                  "start far;\nloop;\nend far;\n");
    for (const char* name : {"ping", "pong"})
        writefile(std::string("maps/") + name + ".map", cell);
    writefile("maps/ping.scr", "script init {\nchangemap pong 0 0 0;\n}\n" + repeat("p", 1 << 20));
    writefile("maps/pong.scr", "script init {\nchangemap ping 0 0 0;\n}\n" + repeat("q", 1 << 20));
    ASSERT_EQ(symlink("/dev/zero", "maps/zero.scr"), 0);
    ASSERT_EQ(symlink("/dev/zero", "maps/zeromap.map"), 0);
    ASSERT_EQ(mkfifo("maps/fifo.scr", 0600), 0);
    ASSERT_EQ(mkfifo("maps/silent.scr", 0600), 0);
    // A writer that never writes: reading must not wait for it.
    int writer = open("maps/silent.scr", O_RDWR);
    ASSERT_GE(writer, 0);
    for (const char* name : {"zero", "fifo", "silent"})
        writefile(std::string("maps/") + name + ".map", cell);
    // The kernel's files say they are empty and are slow to read.
    ASSERT_EQ(symlink("/proc/self/smaps", "maps/smaps.map"), 0);
    writefile("maps/smaps.scr", changesto("smaps"));
    ASSERT_EQ(symlink("/proc/kallsyms", "maps/kallsyms.scr"), 0);
    writefile("maps/kallsyms.map", cell);
    ASSERT_EQ(mkdir("maps/directory.map", 0700), 0);
    writefile("maps/directory.scr", changesto("directory"));
    ASSERT_EQ(symlink("/dev/null", "maps/device.scr"), 0);
    writefile("maps/device.map", cell);

    runcases({
        {"a word of 16 MB after a change to its own map", cell, again + repeat("w", 16 << 20), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 4); EXPECT_EQ(scriptname, "intro"); }},
        {"a word of 1 MB after a change to its own map", cell, again + repeat("w", 1 << 20), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 4); EXPECT_EQ(scriptname, "intro"); }},
        {"an object name of 1 MB in a map changed to again and again",
         "1\n0 0 " + repeat("n", 1 << 20) + "\n" + cell.substr(2), again, 10,
         [&] { EXPECT_EQ(m.npc[1].name.size(), 1u << 20); EXPECT_EQ(scriptname, "intro"); }},
        {"a row of cells as long as a load reads", "0\n2000000000 100\n2000000000 100\n" + repeat("1 ", nearly / 2),
         again, 10, [&] { EXPECT_EQ(m.mapwidth, 100); EXPECT_EQ(m.atpos(99, 0), 1); EXPECT_EQ(m.atpos(0, 1), 0); }},
        // Room is left for stacking the 102 objects on their one cell.
        {"objects as many as a load reads", "2000000000\n" + repeat("1 1 o\n", (nearly - 200000) / 6), again, 10,
         [&] { EXPECT_EQ(m.npccount, maxnpcs); EXPECT_EQ(m.npc[102].name, "o"); EXPECT_EQ(scriptname, "intro"); }},
        {"comments past what a load reads", cell, again + repeat("#; ", most), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 4); }},
        {"one-letter words past what a load reads", cell, again + repeat("a ", most), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 4); }},
        {"a text line as long as a load reads", cell,
         "script intro {\ntext {\n" + repeat("abcdefgh", nearly / 8) + ";\n};\ncustom intro;\n}\n", 40,
         [&] { EXPECT_EQ(m.scriptlinecount, 6); }},
        {"1990 statements of 25 KB, then a script that restarts itself", field,
         repeat(longword, 1990) + "script intro {\ncustom intro;\n}\n", 10,
         [&] { EXPECT_LT(m.scriptlinecount, 1990); EXPECT_EQ(scriptname, "NULL"); }},
        {"statements of 25 KB, then a script that restarts itself", field,
         repeat(longword, fitting) + "script intro {\ncustom intro;\n}\n", 10,
         [&] { EXPECT_EQ(m.scriptlinecount, fitting + 3); EXPECT_EQ(scriptname, "intro"); }},
        {"a loop into a section behind statements of 25 KB", field,
         "script intro {\ndo 2147483647;\nif 0 0 far;\nloop;\n" + repeat(longword, fitting) +
             "start far;\nloop;\nend far;\n",
         10, [&] { EXPECT_EQ(scriptname, "intro"); EXPECT_GT(scriptdocount, 0); }},
        {"an init looping into a section behind statements of 25 KB", field, changesto("far"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, fitting + 7); EXPECT_EQ(scriptname, "NULL"); }},
        {"an init that never ends, changed to again and again", field, changesto("there"), 10,
         [&] { EXPECT_EQ(scriptname, "intro"); EXPECT_EQ(m.flag[1], 2); EXPECT_GT(scriptdocount, 0); }},
        {"init scripts changing back and forth between big files", field, changesto("ping"), 10,
         [&] { EXPECT_EQ(scriptname, "NULL"); EXPECT_LE(m.scriptlinecount, 3); }},
        {"a script file that is a link to /dev/zero", field, changesto("zero"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.mapwidth, 1); }},
        {"a map file that is a link to /dev/zero", field, changesto("zeromap"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.npccount, 4); EXPECT_EQ(m.mapwidth, 6); }},
        {"a script file that is a FIFO without a writer", field, changesto("fifo"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.mapwidth, 1); }},
        {"a script file that is a FIFO whose writer never writes", field, changesto("silent"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.mapwidth, 1); }},
        {"a map file that is a link to /proc/self/smaps, changed to again and again", field, changesto("smaps"), 10,
         [&] { EXPECT_EQ(m.mapwidth, 6); EXPECT_EQ(m.npccount, maxnpcs); EXPECT_EQ(scriptname, "intro"); }},
        {"a script file that is a link to /proc/kallsyms", field, changesto("kallsyms"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.mapwidth, 1); }},
        {"a map file that is a directory, changed to again and again", field, changesto("directory"), 10,
         [&] { EXPECT_EQ(m.mapwidth, 6); EXPECT_EQ(scriptname, "intro"); }},
        {"a script file that is a device", field, changesto("device"), 10,
         [&] { EXPECT_EQ(m.scriptlinecount, 0); EXPECT_EQ(m.mapwidth, 1); }},
    });
    close(writer);
}

// The knock-back between two hurting objects on both sides of the hero ends
// after two blows, one for each knock-back; the hero's own move is dropped.
TEST_F(BadData, HurtingObjectsOnBothSidesOfTheHero)
{
    mapclass& m = *map;
    const std::string row = grid(5, 3, "1 -1 0", "2\n0 1 west\n2 1 east");
    const std::string hurting = "script init {\nnpcinit 0 0 7 0 0;\nnpcinit 1 0 7 0 0;\n}\n";
    const std::string enemies = "script init {\nnpcinit 0 108 6 0 0;\nnpcinit 1 108 6 0 0;\n}\n";
    const std::string passing = "script init {\nnpcinit 0 0 7 0 1;\nnpcinit 1 0 7 0 1;\n}\n";
    for (const std::string& script : {hurting, enemies, passing}) {
        SCOPED_TRACE(script);
        fresh();
        alarm(caselimit);
        files("bad", row, script);
        load("bad");
        m.npc[0].init(1, 1, 0, nomove, talk, "Orvent");
        setkey(KEY_RIGHT, true);
        logictick(graphics(), *images, *textboxes, sounds(), m);
        setkey(KEY_RIGHT, false);
        EXPECT_EQ(m.npc[0].hp, 13);
        EXPECT_EQ(m.npc[0].hurttimer, 70);
        EXPECT_EQ(m.npc[0].x * 32 + m.npc[0].xoffset, 32);
        run(100);
        alarm(0);
        EXPECT_GE(m.npc[0].hp, 11);
    }
}

// Positions as far as a number goes, for everything that is drawn at a
// position a script or a map file gives: pictures, objects moved and placed
// by scripts and by the map file, lifts, text boxes, and the camera on the
// far objects (the frames draw their shadows, swing effects and sprites).
TEST_F(BadData, ExtremeCoordinates)
{
    mapclass& m = *map;
    const std::string small = grid(6, 5, "1 -1 0", "2\n3 1 a\n4 3 b");
    const std::string corners = grid(3, 3, "1 -1 32767",
                                     "3\n2147483647 -2147483648 ne\n-2147483648 2147483647 sw\n1 1 high");
    auto far = [](int v) { return v < 0 ? -farthesttile : farthesttile; };
    runcases({
        {"pictures at the ends of int", small,
         "script intro {\nimage -2147483600 10 0;\nimage 10 -2147483300 1;\nimage -2147483648 0 0;\n"
         "image -2147483648 -2147483648 3;\nimage 2147483647 2147483647 2;\nimage 0 2147483647 1;\n"
         "image -2147483009 -2147483169 2;\nimage 2147483000 100 3;\nimage -2147483647 -2147483647 0;\n"
         "image -10 -5 3;\n}\n",
         10,
         [&] {
             ASSERT_EQ(images->imagecount, 10);
             EXPECT_EQ(images->images[0].x, -2147483600);
             EXPECT_EQ(images->images[3].y, INT_MIN);
             EXPECT_EQ(images->images[4].x, INT_MAX);
         }},
        {"a ghost hero moved by movenpc as far as a number goes, the camera after it", small,
         "script intro {\nnpcinit -1 0 0 3 0;\nmovenpc right 2147483647;\nwait 1;\nmovenpc down 2147483647;\n"
         "wait 1;\ncamera 0 1;\nwait 3;\nmovenpc left 2147483647;\nwait 1;\nmovenpc left 2147483647;\nwait 1;\n"
         "movenpc up -2147483648;\nwait 1;\ncamera 0 2147483647;\nwait 3;\nset 1 on;\n}\n",
         40,
         [&] {
             EXPECT_EQ(m.flag[1], 1);
             // The walk keys of the run move it a few tiles on.
             EXPECT_NEAR(m.npc[0].x, -farthesttile, 10);
             EXPECT_NEAR(m.npc[0].y, farthesttile, 10);
             EXPECT_TRUE(m.camerapan);
         }},
        {"the hero placed at the far corner by changemap, sunk and lifted, and spoken for", small,
         "script intro {\nautoscript far;\nchangemap bad -2147483648 2147483647 -2147483648;\n}\n"
         "script far {\nautoscript NULL;\nspeaker 0;\ntextstyle helpbox;\nfasttext {\nlow;\n};\ncamera 0 1;\n"
         "wait 3;\nchangemap bad 2147483647 -2147483648 2147483647;\n}\n",
         20,
         [&] {
             EXPECT_EQ(m.npc[0].x, far(INT_MAX));
             EXPECT_EQ(m.npc[0].y, far(INT_MIN));
             EXPECT_GT(m.npc[0].height, 2e9);
             EXPECT_EQ(m.camerax, m.mapwidth);
         }},
        {"the camera on objects of the map file at its far corners, on the highest cells", corners,
         "script intro {\ncamera 1 1;\nwait 6;\ncamera 2 3;\nwait 6;\ncamera 3 1;\nwait 6;\nset 1 on;\n}\n", 40,
         [&] {
             EXPECT_EQ(m.flag[1], 1);
             EXPECT_EQ(m.npc[1].x, far(INT_MAX));
             EXPECT_EQ(m.npc[2].y, far(INT_MAX));
             EXPECT_EQ(hero, 3);
         }},
        {"text boxes placed as far as a number goes", small,
         "script intro {\ntextplacement -2147483648;\nfasttext {\nleft;\n};\ntextplacement 2147483647;\n"
         "textstyle helpbox;\nfasttext {\nright;\n};\nset 1 on;\n}\n",
         10, [&] { EXPECT_EQ(m.flag[1], 1); EXPECT_EQ(textboxes->boxcount, 2); }},
    });
}

// UTF-8 of the code points from first on, count of them.
std::string codepoints(unsigned first, int count)
{
    std::string s;
    for (unsigned c = first; c < first + (unsigned)count; c++) {
        s += (char)(0xf0 | (c >> 18));
        s += (char)(0x80 | ((c >> 12) & 0x3f));
        s += (char)(0x80 | ((c >> 6) & 0x3f));
        s += (char)(0x80 | (c & 0x3f));
    }
    return s;
}

// Scripts whose text the game keeps or draws take no more memory the longer they run:
// the run checks the memory of every case.
TEST_F(BadData, ScriptsThatWouldGrowTheMemory)
{
    const std::string small = grid(6, 5);
    std::string longword = "script intro {\ntext {\ndo 100000;\n" + repeat("w", 200000) + ";\nloop;\n}\n";
    // 222 boxes of six lines, each line of 60 characters no other line has (more
    // than a line shows); the boxes stay on the stack, and every frame draws them all.
    std::string strange = "script intro {\n";
    for (int box = 0; box < 222; box++) {
        strange += "fasttext {\n";
        for (int line = 0; line < 6; line++)
            strange += codepoints(0x10000 + 360 * box + 60 * line, 60) + ";\n";
        strange += "};\nwait 1;\n";
    }
    strange += "}\n";

    runcases({
        {"a line of 200,000 characters added to the ring over and over", small, longword, 150,
         [&] {
             EXPECT_GT(scriptcount, 500);
             const std::string kept = repeat("w", 1000);
             EXPECT_EQ(std::count(std::begin(textboxes->lines), std::end(textboxes->lines), kept), 500);
         }},
        {"1332 lines of characters the font does not have, each drawn", small, strange, 700,
         [&] {
             EXPECT_EQ(textboxes->boxcount, 222 % 100);
             EXPECT_EQ(textboxes->lines[(textboxes->linepos + 499) % 500], codepoints(0x10000 + 360 * 221 + 300, 60));
         }},
    });
}

// Strings that held a long text give their memory back when they are
// cleared or given a short one: statement slots at a change of map, object
// names at a removal or a change, word slots after their statement, the
// running script's name. Each ring visits 30 maps with one text as long as a
// load reads in a different place; kept, they would add 30 times its size.
TEST_F(BadData, LongTextsGiveTheirMemoryBack)
{
    mapclass& m = *map;
    const int rings = 30;
    const std::string big = repeat("w", (int)maxloadwork - 200000);
    const long ringkb = 20 * 1024;
    auto next = [&](const std::string& ring, int k) { return ring + std::to_string((k + 1) % rings); };
    auto onward = [&](const std::string& ring, int k) {
        return "script intro {\nautoscript intro;\nchangemap " + next(ring, k) + " 1 1 0;\n}\n";
    };
    auto statementmap = [&](int k) { return repeat("set 2 2;\n", k * 50) + "set 1 " + big + ";\n" + onward("lines", k); };
    auto namemap = [&](int k) {
        return grid(3, 3, "1 -1 0", std::to_string(102 - k) + "\n" + repeat("1 1 o\n", 101 - k) + "1 1 " + big);
    };
    for (int k = 1; k < rings; k++) {
        files("lines" + std::to_string(k), grid(3, 3), statementmap(k));
        files("names" + std::to_string(k), namemap(k), onward("names", k));
    }
    files("lines0", grid(3, 3), statementmap(0));
    files("names0", namemap(0), onward("names", 0));
    // A name met by the hero's walk (a bump) or his confirm key (a talk) is
    // copied for the lookup of its script. Walls keep him beside it, facing it
    // whenever he presses confirm.
    const std::string named = "1\n0 1 " + big + "\n3 3\n3 3\n" + repeat("-1 -1 0 ", 3) + repeat("1 -1 0 ", 2) +
                              repeat("-1 -1 0 ", 4);
    auto trigger = [](int kind) {
        return "script init {\nnpcinit 0 0 0 " + std::to_string(kind) + " 0;\n}\n";
    };

    runcases({
        {"statements as long as a load reads, at a different place in each of 30 maps", grid(3, 3),
         onward("lines", rings - 1), 2 * rings + 5,
         [&] { EXPECT_EQ(scriptname, "intro"); }, ringkb},
        {"names as long as a load reads, in a different slot in each of 30 maps", grid(3, 3),
         onward("names", rings - 1), 2 * rings + 5, [&] { EXPECT_EQ(scriptname, "intro"); }, ringkb},
        {"a name as long as a load reads, its object last of 102 and the first deleted again and again",
         grid(3, 3, "1 -1 0", "102\n" + repeat("1 1 o\n", 101) + "1 1 " + big),
         "script intro {\ndo 200;\ndelete 1;\nloop;\n}\n", 30,
         [&] { EXPECT_EQ(m.npccount, 0); EXPECT_EQ(m.npc[1].name.size(), big.size()); }, ringkb},
        {"a bump object with a name as long as a load reads, walked into", named, trigger(bump), 40,
         [&] { EXPECT_EQ(scriptname, "NULL"); }, ringkb},
        {"a talker with a name as long as a load reads, spoken to", named, trigger(talk), 40,
         [&] { EXPECT_EQ(scriptname, "NULL"); }, ringkb},
    });
}

// What the fuzzers found, kept as fixtures: a script file (with the map file
// of the same name when there is one, else a small field), loaded as "bad"
// and as "other" for the scripts that change maps, then 300 ticks.
TEST_F(BadData, FuzzFindings)
{
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FIXTURES_DIR)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("bad_", 0) != 0 || entry.path().extension() != ".scr")
            continue;
        SCOPED_TRACE(name);
        found++;
        std::filesystem::path mapfile = entry.path();
        mapfile.replace_extension(".map");
        fresh();
        alarm(caselimit);
        for (const char* copy : {"maps/bad", "maps/other"}) {
            std::filesystem::copy_file(entry.path(), std::string(copy) + ".scr");
            if (std::filesystem::exists(mapfile))
                std::filesystem::copy_file(mapfile, std::string(copy) + ".map");
            else
                writefile(std::string(copy) + ".map", grid(8, 6, "1 -1 0", "2\n3 1 a\n4 3 b"));
        }
        start("bad");
        run(300);
        alarm(0);
        for (const char* copy : {"maps/bad", "maps/other"}) {
            std::filesystem::remove(std::string(copy) + ".scr");
            std::filesystem::remove(std::string(copy) + ".map");
        }
    }
    EXPECT_GE(found, 2);
}

}  // namespace
