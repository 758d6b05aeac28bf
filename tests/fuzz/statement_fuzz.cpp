// Fuzzes the statement interpreter alone: each input line is one statement,
// executed in order on a small map with a few objects, then a frame drawn.
#include <allegro.h>

#include <cstdint>
#include <string>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "fuzzgame.h"
#include "map/mapclass.h"
#include "shell/game.h"
#include "shell/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame& game = fuzzsetup();
    fuzzreset(game);
    mapclass& map = *game.map;
    map.mapwidth = 20;
    map.mapheight = 15;
    map.npccount = 5;
    for (int i = 1; i < 5; i++) {
        map.npc[i].x = 3 + 2 * i;
        map.npc[i].y = 4;
        map.npc[i].hp = 3;
        map.npc[i].thickness = 3.625;
        map.npc[i].name = "obj" + std::to_string(i);
    }

    int count = 0;
    std::string statement;
    for (size_t i = 0; i <= size && count < 200; i++) {
        if (i == size || data[i] == '\n') {
            if (!statement.empty())
                map.scriptline[count++] = statement;
            statement.clear();
        } else {
            statement += (char)data[i];
        }
    }
    map.scriptlinecount = count;
    for (int pos = 0; pos < count; pos++) {
        scriptpos = pos;
        scriptname = "fuzz";
        scriptend = count;
        scriptholder = pos % 6;
        map.process(*game.textboxes, *game.images, *game.sounds);
    }
    for (int tick = 0; tick < 40; tick++)
        logictick(*game.graphics, *game.images, *game.textboxes, *game.sounds, map);
    composeframe(*game.graphics, *game.images, *game.textboxes, map);
    return 0;
}
