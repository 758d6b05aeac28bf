// The demo adventure played from start-up to its ending with a recorded key
// sequence, through the real tick and frame on the game's own data.
//
// tests/replay/keys.txt holds the keys of every tick as run-length lines
// "TICKS KEYS" (KEYS: - none, L R D U arrows, E Enter, C right Ctrl,
// S right Shift, A AltGr) and checkpoints "@NAME" or "@NAME frame".
// tests/replay/expected.txt holds the state at each checkpoint, with a
// checksum of the back buffer where the checkpoint asks for the frame.
//
// ORVENT_REWRITE_REPLAY=1 rewrites expected.txt from this run (after a
// deliberate change of the art or the adventure); ORVENT_REPLAY_TRACE=1
// prints the state after every key line; ORVENT_REPLAY_SHOTS=DIR saves the
// checkpoint frames there as PCX pictures.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/alfont.h"
#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "demoscripts.h"
#include "testutil.h"

namespace {

const std::string replaydir = FIXTURES_DIR "/../replay";

struct keyline {
    int ticks;
    std::string keys;       // held keys, or empty
    std::string checkpoint; // "NAME" or "NAME frame" on checkpoint lines
    int line;
};

std::vector<keyline> readkeys(const std::string& path)
{
    std::vector<keyline> out;
    std::ifstream in(path);
    std::string text;
    for (int n = 1; std::getline(in, text); n++) {
        std::istringstream words(text);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        keyline k{0, "", "", n};
        if (first[0] == '@') {
            k.checkpoint = first.substr(1);
            std::string more;
            if (words >> more)
                k.checkpoint += " " + more;
        } else {
            k.ticks = std::atoi(first.c_str());
            words >> k.keys;
            if (k.keys == "-")
                k.keys.clear();
        }
        out.push_back(k);
    }
    return out;
}

void holdkeys(const std::string& keys)
{
    static const struct {
        char letter;
        int scancode;
    } binding[] = {{'L', KEY_LEFT},      {'R', KEY_RIGHT},  {'D', KEY_DOWN},  {'U', KEY_UP},
                   {'E', KEY_ENTER},     {'C', KEY_RCONTROL}, {'S', KEY_RSHIFT}, {'A', KEY_ALTGR}};
    for (const auto& b : binding)
        setkey(b.scancode, keys.find(b.letter) != std::string::npos);
}

// FNV-1a over every pixel of the back buffer.
uint32_t framesum(BITMAP* b)
{
    uint32_t h = 2166136261u;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            uint32_t p = (uint32_t)getpixel(b, x, y);
            for (int k = 0; k < 2; k++) {
                h = (h ^ ((p >> (8 * k)) & 0xff)) * 16777619u;
            }
        }
    return h;
}

std::string flaglist(const mapclass& map)
{
    std::string s;
    for (int i = 0; i < maxflags; i++)
        if (map.flag[i] != 0)
            s += (s.empty() ? "" : ",") + std::to_string(i) + (map.flag[i] == 1 ? "" : "=" + std::to_string(map.flag[i]));
    return s.empty() ? "-" : s;
}

// What a checkpoint records: where the game is and what the player sees.
std::string state(const mapclass& map, const textboxclass& textboxes, int tick)
{
    const fieldobject& o = map.npc[hero];
    std::ostringstream s;
    s << "tick=" << tick << " map=" << map.mapwidth << "x" << map.mapheight << ":"
      << (map.npccount > 1 ? map.npc[1].name : "-") << " hero=" << hero << "@" << o.x << "," << o.y;
    if (o.xoffset || o.yoffset)
        s << "+" << o.xoffset << "," << o.yoffset;
    s << " h=" << o.height << " hp=" << map.npc[0].hp << " objects=" << map.npccount
      << " flags=" << flaglist(map) << " boxes=" << textboxes.boxcount << " script=" << scriptname
      << " wait=" << scripttime << " rain=" << raining << " gui=" << guion << " lock=" << playerlock;
    return s.str();
}

// Where the wanderers and the enemies are (pixels) and the enemies' hit
// points, for tracing a fight or a talk with a wanderer.
std::string movers(const mapclass& map)
{
    std::ostringstream s;
    for (int i = 0; i < map.npccount; i++) {
        const fieldobject& o = map.npc[i];
        if ((o.walktype == enemy && o.sprite >= 0) || o.walktype == wander)
            s << " " << o.name << i << "=" << o.x * 32 + o.xoffset << "," << o.y * 32 + o.yoffset << ":" << o.hp;
    }
    return s.str();
}

std::string hexsum(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// The generated pictures, font and data file the graphics object loads; the
// build writes them into the game folder.
bool exists(const char* path)
{
    return access(path, R_OK) == 0;
}

bool gamedataexists()
{
    static const char* const files[] = {"graphics/tilemap.pcx", "graphics/people.pcx", "graphics/small.pcx",
                                        "graphics/lights.pcx",  "graphics/rain.pcx",   "graphics/items.pcx",
                                        "graphics/cursors.pcx", "graphics/cut0.pcx",   "graphics/cut1.pcx",
                                        "graphics/cut2.pcx",    "graphics/cut3.pcx",   "graphics/font.dat",
                                        "graphics/ANTQUAI.ttf", "maps/map00.map"};
    for (const char* f : files)
        if (!exists(f))
            return false;
    return true;
}

class replay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetgame();
        if (!gamedataexists())
            GTEST_SKIP() << "the game's generated data is not in the game folder";
        alfont_init();
        // The five objects, made as the game's entry makes them. The sheets and
        // samples live until the process ends, as in the game.
        static graphicsclass* sheets = new graphicsclass();
        graphics = sheets;
        images.reset(new imageclass());
        textboxes.reset(new textboxclass());
        alfont_text_mode(-1);
        static soundclass* samples = new soundclass();
        sounds = samples;
        map.reset(new mapclass());
    }
    void TearDown() override { resetgame(); }

    graphicsclass* graphics = nullptr;
    std::unique_ptr<imageclass> images;
    std::unique_ptr<textboxclass> textboxes;
    soundclass* sounds = nullptr;
    std::unique_ptr<mapclass> map;
};

TEST_F(replay, demoplaysfromstartuptotheending)
{
    std::vector<keyline> keys = readkeys(replaydir + "/keys.txt");
    ASSERT_FALSE(keys.empty()) << "no key sequence in " << replaydir;
    const bool rewrite = std::getenv("ORVENT_REWRITE_REPLAY") != nullptr;
    const bool trace = std::getenv("ORVENT_REPLAY_TRACE") != nullptr;
    const char* shots = std::getenv("ORVENT_REPLAY_SHOTS");

    std::srand(20240601);
    startgame(*images, *textboxes, *sounds, *map);
    composeframe(*graphics, *images, *textboxes, *map);

    // One tick per pass, each followed by its frame, as the game runs when
    // it keeps up; the rain splashes draw random numbers, so frames count.
    std::vector<std::string> actual;
    int tick = 0;
    for (const keyline& k : keys) {
        if (!k.checkpoint.empty()) {
            std::string name = k.checkpoint.substr(0, k.checkpoint.find(' '));
            std::string line = name + " " + state(*map, *textboxes, tick);
            if (k.checkpoint.find(" frame") != std::string::npos) {
                line += " frame=" + hexsum(framesum(graphics->buffer));
                if (shots)
                    save_pcx((std::string(shots) + "/" + name + ".pcx").c_str(), graphics->buffer, nullptr);
            }
            actual.push_back(line);
            continue;
        }
        holdkeys(k.keys);
        for (int t = 0; t < k.ticks && !killgame; t++) {
            logictick(*graphics, *images, *textboxes, *sounds, *map);
            tick++;
            if (!killgame)
                composeframe(*graphics, *images, *textboxes, *map);
        }
        if (trace)
            std::cerr << "line " << k.line << ": " << state(*map, *textboxes, tick) << movers(*map) << "\n";
    }
    holdkeys("");
    actual.push_back("end " + state(*map, *textboxes, tick) + " killgame=" + std::to_string(killgame));

    const std::string expectedpath = replaydir + "/expected.txt";
    if (rewrite) {
        std::ofstream out(expectedpath);
        out << "# State at the checkpoints of keys.txt; rewritten by ORVENT_REWRITE_REPLAY=1.\n";
        for (const std::string& line : actual)
            out << line << "\n";
        GTEST_SKIP() << "rewrote " << expectedpath;
    }

    std::vector<std::string> expected;
    std::ifstream in(expectedpath);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            expected.push_back(line);
    ASSERT_EQ(expected.size(), actual.size()) << "checkpoints of keys.txt and expected.txt differ";
    for (size_t i = 0; i < actual.size(); i++)
        EXPECT_EQ(expected[i], actual[i]);
    EXPECT_TRUE(killgame) << "the adventure did not reach its ending";
}

}  // namespace

namespace {

// The first word of a statement as the runner splits it.
std::string firstword(const std::string& statement)
{
    return statement.substr(0, statement.find_first_of(" {/;()"));
}

}  // namespace

TEST_F(replay, demoscriptsuseeverycommand)
{
    std::vector<std::string> used;
    for (const char* name : demomaps) {
        map->loadmap(std::string("maps/") + name, *textboxes, *images, *sounds);
        for (int i = 0; i < map->scriptlinecount; i++)
            used.push_back(firstword(map->scriptline[i]));
    }
    for (const char* word :
         {"}", "text", "fasttext", "locknpc", "unlocknpc", "speaker", "dir", "showgui", "hidegui", "movement",
          "set", "lockhero", "facehero", "unlockhero", "autoscript", "textplacement", "textstyle", "if", "do",
          "loop", "wait", "image", "destroyimage", "movenpc", "changetile", "changetop", "changeheight",
          "npcinit", "scriptholder", "delete", "special", "camera", "killgame", "rain", "changemap",
          "playsound", "hit", "fadeout", "fadein", "blackout", "lightning", "break", "endtext", "custom"})
        EXPECT_NE(std::find(used.begin(), used.end(), word), used.end()) << word;
}

// Each script started as its trigger starts it, once before the story and
// once with every story flag set, confirming every text box: none may stall.
TEST_F(replay, everydemoscriptrunstoitsend)
{
    for (const char* mapname : demomaps)
        for (bool story : {false, true}) {
            map->loadmap(std::string("maps/") + mapname, *textboxes, *images, *sounds);
            for (const std::string& name : scriptnames(*map)) {
                if (name == "init")
                    continue;
                resetgame();
                map.reset(new mapclass());
                map->autoscript = "NULL";
                textboxes.reset(new textboxclass());
                images.reset(new imageclass());
                for (int f = 1; f <= 7; f++)
                    map->flag[f] = story;
                map->loadmap(std::string("maps/") + mapname, *textboxes, *images, *sounds);
                map->npc[0].init(10, 10, 0, 0, 0, "Orvent");
                map->npc[0].hp = map->npc[0].maxhp = 15;
                std::string holder = name.substr(0, name.find("_attack"));
                for (int i = 1; i < map->npccount; i++)
                    if (map->npc[i].name == holder && scriptholder == 0)
                        scriptholder = i;
                scriptname = name;
                map->startposition();
                int tick = 0;
                for (; tick < 3000 && scriptname != "NULL" && !killgame; tick++) {
                    setkey(KEY_RCONTROL, scripttime == textwait && tick % 2 == 0);
                    logictick(*graphics, *images, *textboxes, *sounds, *map);
                }
                setkey(KEY_RCONTROL, false);
                EXPECT_LT(tick, 3000) << mapname << " " << name << (story ? " with the story flags" : "")
                                      << " stalls at statement " << scriptpos << ": " << map->scriptline[scriptpos];
            }
        }
}
