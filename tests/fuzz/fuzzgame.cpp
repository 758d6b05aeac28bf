/*
 * Builds the game objects a fuzz target works on and puts them back to a known state between
 * inputs. The set-up does its work on the first call and returns the same static struct
 * afterwards, while the reset runs for each input. Both act on process-wide state: the working
 * directory, the key array and the game's globals.
 */
#include "fuzzgame.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "shell/globals.h"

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

void removescratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
}

}  // namespace

fuzzgame& fuzzsetup()
{
    static fuzzgame game{};
    // The map is assigned last, so a set pointer means that the whole set-up was done.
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
    // The picture object stays and is only emptied, but the boxes and the map are new objects, so
    // pointers to the old ones die here.
    game.images->destroy();
    delete game.map;
    game.map = new mapclass();
    game.map->autoscript = "NULL";
    game.map->npc[0].hp = 15;
    game.map->npc[0].maxhp = 15;
    sp = sptotal = 10;
}
