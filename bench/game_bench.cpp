// Costs of the game's hot paths, each beside a plain blit of the back buffer.
// Run from anywhere: ./build/bench/game_bench
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "display/fastdraw.h"
#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/gui.h"

namespace {

struct objects
{
    graphicsclass* graphics;
    imageclass* images;
    textboxclass* textboxes;
    soundclass* sounds;
    mapclass* map;
};

objects& game()
{
    static objects o{};
    if (!o.map) {
        o.graphics = new graphicsclass();
        o.images = new imageclass();
        o.textboxes = new textboxclass();
        o.sounds = new soundclass();
        o.map = new mapclass();
    }
    return o;
}

// A 100 by 100 map with hills, top tiles and 103 objects standing in view.
void busymap(mapclass& map)
{
    map.mapwidth = map.mapheight = 100;
    for (int x = 0; x < 100; x++)
        for (int y = 0; y < 100; y++) {
            map.normaltile[x][y] = (int16_t)((x * 7 + y * 3) % 40);
            map.toptile[x][y] = (int16_t)((x + y) % 5 == 0 ? 200 + x % 20 : -1);
            map.tileheight[x][y] = (int16_t)((x / 4 + y / 4) % 3);
        }
    map.npccount = 103;
    for (int i = 0; i < 103; i++) {
        fieldobject& o = map.npc[i];
        o.x = 1 + (i * 3) % 19;
        o.y = 1 + (i * 5) % 14;
        o.xoffset = o.yoffset = 0;
        o.sprite = 12 * (4 + i % 4);
        o.hp = 3;
        o.thickness = 3.625;
        o.dir = i % 4;
    }
    map.camerax = map.cameray = 0;
}

// The objects of the busy map set going: wanderers, and every third an enemy
// chasing the hero; several share a tile, so they stack. Nobody dies.
void setgoing(mapclass& map)
{
    busymap(map);
    for (int i = 1; i < 103; i++) {
        map.npc[i].walktype = (i % 3 == 0) ? enemy : wander;
        if (map.npc[i].walktype == enemy)
            map.npc[i].sprite = 108;
        map.npc[i].hp = 1000000;
    }
    map.npc[0].hp = 1000000;
    map.npc[0].maxhp = 15;
}

// The busy scene: rain, a fade, ten pictures, five boxes and the status display.
void busyscene(objects& o)
{
    resetglobals();
    killscript();
    setgoing(*o.map);
    raining = true;
    fadeon = true;
    fadelevel = 100;
    o.images->destroy();
    for (int i = 0; i < 10; i++)
        o.images->create(20 * i, 10 * i, i % 4);
    o.textboxes->killall();
    for (int b = 0; b < 5; b++) {
        for (int l = 0; l < 3; l++)
            o.textboxes->addline("A line of text in a box, number " + std::to_string(l));
        o.textboxes->create(false, 40 + 30 * b, 40 + 60 * b, 3, 0, 0, 0, 0, b % 2 == 0 ? 0 : 2);
    }
    showgui();
    guipos = 15;
}

void endscene(objects& o)
{
    o.textboxes->killall();
    o.images->destroy();
    resetglobals();
}

void BM_BlitFloor(benchmark::State& state)
{
    objects& o = game();
    BITMAP* target = create_bitmap(640, 480);
    for (auto _ : state) {
        blit(o.graphics->buffer, target, 0, 0, 0, 0, 640, 480);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(target);
}
BENCHMARK(BM_BlitFloor)->Unit(benchmark::kMicrosecond);

// One full-screen fill of the rain's wash: the library's rectfill (argument 0)
// and the game's table fill (argument 1), the same pixels.
void BM_RainWash(benchmark::State& state)
{
    objects& o = game();
    BITMAP* b = o.graphics->buffer;
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_burn_blender(0, 0, 64, 64);
    for (auto _ : state) {
        if (state.range(0) == 0)
            rectfill(b, 0, 0, 639, 479, makecol(0, 0, 64));
        else
            transfill(b, 0, 0, 639, 479, makecol(0, 0, 64));
        benchmark::ClobberMemory();
    }
    solid_mode();
}
BENCHMARK(BM_RainWash)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BusyFrame(benchmark::State& state)
{
    objects& o = game();
    busyscene(o);
    for (auto _ : state) {
        composeframe(*o.graphics, *o.images, *o.textboxes, *o.map);
        benchmark::ClobberMemory();
    }
    endscene(o);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// A line of a script's text as long as the ring keeps one: words and blanks.
std::string longline(int n)
{
    const std::string words = "The old road runs north past the shrine, where the Stormstone waits. ";
    std::string line;
    while ((int)line.size() < maxlinelength)
        line += words.substr((size_t)n % 7);
    return line.substr(0, maxlinelength);
}

// 99 boxes of 26 lines of 1000 characters over the busy map. Argument 0: the
// boxes a script's text blocks make, at their fixed place and at rest.
// Argument 1: the same lines in boxes sized by them, from far left of the
// screen to its right and from above it to below it, so that most lines start
// off the screen and many lie wholly outside it.
void BM_FrameOf99LongBoxes(benchmark::State& state)
{
    objects& o = game();
    resetglobals();
    killscript();
    setgoing(*o.map);
    o.images->destroy();
    o.textboxes->killall();
    for (int b = 0; b < 99; b++) {
        for (int l = 0; l < 26; l++)
            o.textboxes->addline(longline(b + l));
        if (state.range(0) == 0)
            o.textboxes->create(true, 0, 0, 26, 5, 0, slideup, slideright, b % 2 == 0 ? 0 : 2);
        else
            o.textboxes->create(false, -9000 + 97 * b, -600 + 13 * b, 26, 5, 0, instant, 0, b % 3);
    }
    for (int step = 0; step < 5; step++)
        ProcessTextboxes(*o.textboxes);
    for (auto _ : state) {
        composeframe(*o.graphics, *o.images, *o.textboxes, *o.map);
        benchmark::ClobberMemory();
    }
    endscene(o);
}
BENCHMARK(BM_FrameOf99LongBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One tick of the objects set going; every 35 ticks they start again from
// their places, so that they stay in view and keep meeting each other.
void going(objects& o, int& ticks)
{
    if (ticks++ % 35 == 0)
        setgoing(*o.map);
    logictick(*o.graphics, *o.images, *o.textboxes, *o.sounds, *o.map);
}

void BM_TickOf103Objects(benchmark::State& state)
{
    objects& o = game();
    resetglobals();
    killscript();
    srand(7);
    int ticks = 0;
    for (auto _ : state)
        going(o, ticks);
    resetglobals();
}
BENCHMARK(BM_TickOf103Objects)->Unit(benchmark::kMicrosecond);

// What one pass of the game costs in the busy scene: a tick and a frame.
void BM_BusyFrameAndTick(benchmark::State& state)
{
    objects& o = game();
    busyscene(o);
    srand(7);
    int ticks = 0;
    for (auto _ : state) {
        going(o, ticks);
        composeframe(*o.graphics, *o.images, *o.textboxes, *o.map);
        benchmark::ClobberMemory();
    }
    endscene(o);
}
BENCHMARK(BM_BusyFrameAndTick)->Unit(benchmark::kMicrosecond);

// A 100 by 100 map of 102 objects as DIR/NAME.map, and DIR/NAME.scr of an
// "init" of 1992 statements, the last of them `last`, and then `more`.
bool writebigmap(const std::string& dir, const std::string& name, const std::string& last,
                 const std::string& more = "")
{
    std::string cmd = "mkdir -p " + dir;
    if (std::system(cmd.c_str()) != 0)
        return false;
    std::ofstream m(dir + "/" + name + ".map");
    m << "102\n";
    for (int i = 0; i < 102; i++)
        m << i % 100 << " " << i / 100 << " npc" << i << "\n";
    m << "100 100\n100 100\n";
    for (int y = 0; y < 100; y++) {
        for (int x = 0; x < 100; x++)
            m << (x + y) % 40 << " " << -1 << " " << (x / 10) % 3 << " ";
        m << "\n";
    }
    std::ofstream s(dir + "/" + name + ".scr");
    s << "script init {\n";
    for (int i = 0; i < 1991; i++)
        s << "set " << i % 1000 << " " << i << ";\n";
    s << last << "\n" << more;
    return m.good() && s.good();
}

void BM_LoadBigMap(benchmark::State& state)
{
    objects& o = game();
    std::string dir = "/tmp/orventbench";
    if (!writebigmap(dir, "big", "set 999 1;"))
        state.SkipWithError("cannot write the map files");
    resetglobals();
    for (auto _ : state) {
        o.map->loadmap(dir + "/big", *o.textboxes, *o.images, *o.sounds);
        benchmark::ClobberMemory();
    }
    resetglobals();
}
BENCHMARK(BM_LoadBigMap)->Unit(benchmark::kMicrosecond);

// 10,000 statements in one runner tick: a script of 1000 statements whose
// "do" makes the runner take it ten times.
void BM_TenThousandStatements(benchmark::State& state)
{
    objects& o = game();
    mapclass& map = *o.map;
    resetglobals();
    map.mapwidth = map.mapheight = 20;
    map.npccount = 2;
    map.npc[1].x = map.npc[1].y = 5;
    const char* body[] = {"set 5 1;", "dir left 1;", "if 5 0 nowhere;", "wait 0;", "speaker -1;"};
    map.scriptline[0] = "script bench {";
    map.scriptline[1] = "do 9;";
    for (int i = 2; i < 1000; i++)
        map.scriptline[i] = body[(i - 2) % 5];   // flag 5 is set before the first "if"
    map.scriptline[1000] = "loop;";
    map.scriptlinecount = 1001;
    long long executed = 0;
    for (auto _ : state) {
        killscript();
        scriptname = "bench";
        map.startposition();
        long long before = scriptwork;
        scriptrunner(map, *o.textboxes, *o.images, *o.sounds);
        executed += scriptwork - before;
        if (scriptname != "NULL")
            state.SkipWithError("the runner stopped before the end of the script");
    }
    state.counters["work"] = benchmark::Counter((double)executed, benchmark::Counter::kAvgIterations);
    resetglobals();
}
BENCHMARK(BM_TenThousandStatements)->Unit(benchmark::kMicrosecond);

// The longest tick of a script that waits: 20,000 passes of a loop, and the
// flag after it set in the same tick.
void BM_LongLoopTick(benchmark::State& state)
{
    objects& o = game();
    mapclass& map = *o.map;
    resetglobals();
    map.npccount = 1;
    const char* script[] = {"script bench {", "do 20000;", "set 1 1;", "loop;", "set 2 1;", "wait 5;"};
    for (int i = 0; i < 6; i++)
        map.scriptline[i] = script[i];
    map.scriptlinecount = 6;
    for (auto _ : state) {
        killscript();
        map.flag[2] = 0;
        scriptname = "bench";
        map.startposition();
        scriptrunner(map, *o.textboxes, *o.images, *o.sounds);
        if (map.flag[2] != 1 || scripttime != 5)
            state.SkipWithError("the loop did not end in its tick");
    }
    resetglobals();
}
BENCHMARK(BM_LongLoopTick)->Unit(benchmark::kMicrosecond);

// The tick of a change to a 100 by 100 map with 2000 statements whose "init"
// changes to a second one like it, and the auto-script's first statement.
void BM_ChangeThroughTwoBigMaps(benchmark::State& state)
{
    objects& o = game();
    mapclass& map = *o.map;
    std::string dir = "/tmp/orventbench";
    if (!writebigmap(dir + "/maps", "first", "changemap second 2 2 0;") ||
        !writebigmap(dir + "/maps", "second", "set 998 1;", "script welcome {\nset 997 1;\nwait 1;\n") ||
        chdir(dir.c_str()) != 0)
        state.SkipWithError("cannot write the map files");
    resetglobals();
    for (auto _ : state) {
        state.PauseTiming();
        killscript();
        map.autoscript = "welcome";
        map.scriptline[0] = "script bench {";
        map.scriptline[1] = "changemap first 2 2 0;";
        map.scriptlinecount = 2;
        map.flag[997] = 0;
        scriptname = "bench";
        map.startposition();
        state.ResumeTiming();
        scriptrunner(map, *o.textboxes, *o.images, *o.sounds);
        if (map.flag[997] != 1)
            state.SkipWithError("the auto-script did not run in the tick");
    }
    map.autoscript = "NULL";
    resetglobals();
    if (chdir(GAME_DIR) != 0)
        state.SkipWithError("cannot go back to the game's folder");
}
BENCHMARK(BM_ChangeThroughTwoBigMaps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(16);
    if (chdir(GAME_DIR) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", GAME_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
