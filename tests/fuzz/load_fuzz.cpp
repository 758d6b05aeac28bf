// Fuzzes the map and script loader, then runs the real game on what it loaded:
// a few hundred ticks with keys taken from the input, and a frame drawn.
// Input: map file text, a 0 byte, script file text, a 0 byte, key bytes.
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "fuzzgame.h"
#include "map/mapclass.h"
#include "shell/game.h"
#include "shell/globals.h"
#include "scriptengine/script.h"

static void writeall(const char* path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame& game = fuzzsetup();
    fuzzreset(game);

    size_t cut1 = 0;
    while (cut1 < size && data[cut1] != 0)
        cut1++;
    size_t start2 = cut1 < size ? cut1 + 1 : size;
    size_t cut2 = start2;
    while (cut2 < size && data[cut2] != 0)
        cut2++;
    size_t start3 = cut2 < size ? cut2 + 1 : size;

    writeall("maps/fuzz.map", data, cut1);
    writeall("maps/fuzz.scr", data + start2, cut2 - start2);
    // A second map the script can change to, and back.
    writeall("maps/other.map", data, cut1);
    writeall("maps/other.scr", data + start2, cut2 - start2);

    mapclass& map = *game.map;
    map.loadmap("maps/fuzz", *game.textboxes, *game.images, *game.sounds);
    map.npc[0].init(9, 0, 0, 0, 0, "Orvent");
    killscript();
    scriptname = "intro";
    map.startposition();

    static const int keys[8] = {KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_UP, KEY_ENTER, KEY_RCONTROL, KEY_RSHIFT, KEY_ALTGR};
    size_t k = start3;
    for (int tick = 0; tick < 300 && !killgame; tick++) {
        uint8_t held = k < size ? data[k++] : (uint8_t)(tick * 37);
        for (int i = 0; i < 8; i++)
            key[keys[i]] = (held >> i) & 1;
        logictick(*game.graphics, *game.images, *game.textboxes, *game.sounds, map);
        if (tick % 100 == 99)
            composeframe(*game.graphics, *game.images, *game.textboxes, map);
    }
    composeframe(*game.graphics, *game.images, *game.textboxes, map);
    return 0;
}
