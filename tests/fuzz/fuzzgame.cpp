#include "fuzzgame.h"

#include <allegro.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"

fuzzgame& fuzzsetup()
{
    static fuzzgame game{};
    if (game.map)
        return game;
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(16);
    char pattern[] = "/tmp/orventfuzzXXXXXX";
    char* dir = mkdtemp(pattern);
    if (!dir || chdir(dir) != 0) {
        std::fprintf(stderr, "cannot make a scratch folder\n");
        std::exit(1);
    }
    if (symlink(GAME_DIR "/graphics", "graphics") != 0 || symlink(GAME_DIR "/sound", "sound") != 0 ||
        symlink(GAME_DIR "/maps", "gamemaps") != 0 || mkdir("maps", 0700) != 0) {
        std::fprintf(stderr, "cannot link the game data\n");
        std::exit(1);
    }
    game.graphics = new graphicsclass();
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
    game.textboxes->killall();
    game.images->destroy();
    delete game.map;
    game.map = new mapclass();
    game.map->autoscript = "NULL";
    game.map->npc[0].hp = 15;
    game.map->npc[0].maxhp = 15;
    sp = sptotal = 10;
}
