#include "fuzzgame.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sanitizer/allocator_interface.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "graphicsfixture.h"
#include "map/mapclass.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "shell/work.h"

namespace {

// A valid WAV of a few silent 8-bit samples, so that every play reaches the library.
void writewav(const std::string& path)
{
    // The RIFF size 44 counts everything after itself: 4 for WAVE, 24 for the format chunk and 16
    // for the data chunk. A changed sample count must change both sizes.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 44, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16,  0,   0,   0,   1,  0, 1, 0, 0x40, 0x1f, 0, 0, 0x40, 0x1f, 0, 0,
                                 1,   0,   8,   0,   'd', 'a', 't', 'a', 8, 0, 0, 0,
                                 128, 128, 128, 128, 128, 128, 128, 128};
    writefile(path, std::string((const char*)wav, sizeof wav));
}

std::string scratch;

// The oracles' thresholds, from runs of this build with both targets at 4
// workers each beside other work. Time is the thread's processor time: wall
// time also holds the time the processor went elsewhere, up to 19 ms a tick.
// Ordinary ticks took 0.9 to 48 ns a unit alone on a core (the most for loads
// of one-character words, whose loops the sanitizers and the coverage slow 17
// times: the normal build takes 2.8 ns), and up to 85 ns with sixteen such
// runs at once on 15 cores; the slowest tick took 57 ms. Now and then a tick
// of 3 to 6 ms charges only some 20,000 units (up to 285 ns a unit), and no
// input kept in the corpus does so again; hence the floor of 20 ms. The old
// removal, which copied every later object's name, took 780 to 8500 ns a
// unit, in ticks of 95 to 160 ms (and 17 ms, unseen, for nine names of 256 KB).
// A tick is slow past this much processor time, in ms;
const double slowtickms = 20.0;
// and a slow tick holds uncounted work past this many ns a unit charged.
const double maxnsperunit = 200.0;
// Memory an input may add to the heap (live blocks, not those the sanitizer
// holds back after a free), in bytes: inputs added at most 8.3 MB, where the
// slots that each kept a copy of a long name added 210 MB.
const size_t maxinputgrowth = 64u << 20;

size_t heapatstart = 0;
bool printticks = false;

double cpums()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

double wallms()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

void removescratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

fuzzgame& fuzzsetup()
{
    static fuzzgame game{};
    if (game.map)
        return game;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(16);
    graphicsclass& graphics = testgraphics();
    scratch = tempdir();
    std::atexit(removescratch);
    if (chdir(scratch.c_str()) != 0 || mkdir("maps", 0700) != 0 || mkdir("sound", 0700) != 0) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        std::exit(1);
    }
    for (const char* name : {"rain", "open", "lit", "hit", "kill", "sword"})
        writewav(std::string("sound/") + name + ".wav");
    // A sound driver without output, as on a machine without a sound card:
    // every play reaches the library's voices, as in the game.
    install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    printticks = std::getenv("ORVENT_TICKTIMES") != nullptr;
    game.graphics = &graphics;
    game.images = new imageclass();
    game.textboxes = new textboxclass();
    game.sounds = new soundclass();
    game.map = new mapclass();
    return game;
}

void fuzzreset(fuzzgame& game)
{
    resetglobals();
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = 0;
    delete game.textboxes;
    game.textboxes = new textboxclass();
    game.images->destroy();
    delete game.map;
    game.map = new mapclass();
    game.map->autoscript = "NULL";
    game.map->npc[0].hp = 15;
    game.map->npc[0].maxhp = 15;
    sp = sptotal = 10;
    heapatstart = __sanitizer_get_current_allocated_bytes();
}

void fuzztick(fuzzgame& game)
{
    long long work = scriptwork;
    double wall = wallms();
    double cpu = cpums();
    logictick(*game.graphics, *game.images, *game.textboxes, *game.sounds, *game.map);
    cpu = cpums() - cpu;
    wall = wallms() - wall;
    work = scriptwork - work;
    double nsperunit = cpu * 1e6 / (double)(work > 0 ? work : 1);
    size_t heap = __sanitizer_get_current_allocated_bytes();
    double grown = ((double)heap - (double)heapatstart) / (1 << 20);
    if (printticks && cpu > 1.0)
        std::fprintf(stderr, "[ fuzz tick ]\t%.3f\t%.3f\t%lld\t%.2f\t%.1f\n", cpu, wall, work, nsperunit, grown);
    if (cpu > slowtickms && nsperunit > maxnsperunit) {
        std::fprintf(stderr,
                     "uncounted work: a tick took %.1f ms of processor time (%.1f ms wall) for %lld units, "
                     "%.1f ns a unit (limits: %.0f ms, %.0f ns a unit)\n",
                     cpu, wall, work, nsperunit, slowtickms, maxnsperunit);
        std::abort();
    }
    if (heap > heapatstart + maxinputgrowth) {
        std::fprintf(stderr, "memory kept: the heap grew by %.0f MB during one input (limit %zu MB)\n", grown,
                     maxinputgrowth >> 20);
        std::abort();
    }
}
