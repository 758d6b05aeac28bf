// Fuzzes the statement interpreter alone: each input line is one statement,
// executed in order on a small map with a few objects (index 5 is past the
// objects in use), then the same lines run as the script "fuzz" over real
// ticks, and a frame is drawn, then two more with the pictures moved near
// the ends of int.
#include <allegro.h>

#include <climits>
#include <cstdint>
#include <string>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "fuzzgame.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"

namespace {

// Frames with every shown picture moved near the ends of int, where the
// clipping's differences pass the end of int; how near comes from the
// picture's own numbers, so mutating an "image" statement walks the edge.
void framesatthefarends(fuzzgame& game, mapclass& map)
{
    imageclass& images = *game.images;
    const imageclass shown = images;
    int count = images.imagecount < 0 ? 0 : images.imagecount > 10 ? 10 : images.imagecount;
    for (bool low : {true, false}) {
        for (int i = 0; i < count; i++) {
            int dx = (int)((unsigned)shown.images[i].x % 2048);
            int dy = (int)((unsigned)shown.images[i].y % 2048);
            images.images[i].x = low ? INT_MIN + dx : INT_MAX - dx;
            images.images[i].y = low ? INT_MIN + dy : INT_MAX - dy;
        }
        composeframe(*game.graphics, images, *game.textboxes, map);
    }
    images = shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame& game = fuzzsetup();
    fuzzreset(game);
    mapclass& map = *game.map;
    map.mapwidth = 20;
    map.mapheight = 15;
    for (int x = 0; x < 20; x++)
        for (int y = 0; y < 15; y++) {
            map.normaltile[x][y] = (int16_t)(x == 0 || y == 0 ? -2 : 1);
            map.toptile[x][y] = (int16_t)(y == 3 ? 4 : -1);
            map.tileheight[x][y] = (int16_t)(x > 15 ? 1 : 0);
        }
    map.npccount = 5;
    map.npc[0].init(3, 4, 0, nomove, talk, "Orvent");
    for (int i = 1; i < 5; i++) {
        map.npc[i].x = 3 + 2 * i;
        map.npc[i].y = 4;
        map.npc[i].hp = 3;
        map.npc[i].thickness = 3.625;
        map.npc[i].name = "obj" + std::to_string(i);
    }

    // Line 0 is the header, so that the runner finds the lines as a script.
    int count = 1;
    map.scriptline[0] = "script fuzz {";
    std::string statement;
    for (size_t i = 0; i <= size && count < maxstatements; i++) {
        if (i == size || data[i] == '\n') {
            if (!statement.empty())
                map.scriptline[count++] = statement;
            statement.clear();
        } else {
            statement += (char)data[i];
        }
    }
    map.scriptlinecount = count;
    long long start = scriptwork;
    for (int pos = 1; pos < count && scriptwork - start < fuzzworkbudget; pos++) {
        scriptpos = pos;
        scriptname = "fuzz";
        scriptend = count;
        scriptholder = pos % 6;
        map.process(*game.textboxes, *game.images, *game.sounds);
        if (build6fix1 && map.validnpc(scriptholder)) {
            map.passability(scriptholder, *game.sounds, true);
            map.npcanimation(scriptholder);
        }
        build6fix1 = false;
    }

    killscript();
    scriptname = "fuzz";
    map.startposition();
    for (int tick = 0; tick < 60 && scriptwork - start < fuzzworkbudget; tick++) {
        key[KEY_RCONTROL] = tick % 3 == 0;
        fuzztick(game);
    }
    composeframe(*game.graphics, *game.images, *game.textboxes, map);
    framesatthefarends(game, map);
    return 0;
}
