// Fuzzes the statement interpreter alone: each input line is one statement,
// executed in order on a small map whose object table is full, then the same
// lines run as the script "fuzz" over real ticks, and a frame is drawn, then
// two more with the pictures moved near the ends of int. The statements run
// one by one with holders spread over every object, and past the table.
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

// Every slot of the table in use. The hero stands at (3, 4) with objects 1
// to 4 in a row to his right. Two stacks of 24 objects of mixed kinds (solid,
// passthrough and pushable; still, wandering, sliding, walking on the spot,
// chasing and hurting; every trigger) stand on the cell beside him, which he
// walks and pushes into during the ticks, and on the cell below him; the rest
// are spread over the map. Two have long names, one as long as a load reads,
// which every removal before them moves.
void crowd(mapclass& map)
{
    static const objectname longname(std::string(maxloadwork - 400000, 'n'));
    static const objectname longishname(std::string(300000, 'm'));
    // A walk kind above the chasing one hurts and stands still.
    static const int walks[7] = {nomove, slidingblock, enemy, wander, nomove, walkonspot, enemy + 1};
    map.npccount = maxnpcs;
    map.npc[0].init(3, 4, 0, nomove, talk, "Orvent");
    for (int i = 1; i < maxnpcs; i++) {
        fieldobject& o = map.npc[i];
        o.hp = 3;
        o.thickness = 3.625;
        o.name = "obj" + std::to_string(i);
        if (i < 5) {
            o.x = 3 + 2 * i;
            o.y = 4;
            continue;
        }
        int k = i - 5;
        o.x = i < 29 ? 4 : i < 53 ? 3 : 2 + (i - 53) % 13;
        o.y = i < 29 ? 4 : i < 53 ? 5 : 6 + (i - 53) / 13;
        o.sprite = k % 9;
        o.solidtype = k % 3;
        o.walktype = walks[k % 7];
        o.triggertype = k / 3 % 4;
        if (o.triggertype == stepon)
            o.thickness = 0.0;
    }
    map.npc[30].name = longishname;
    map.npc[90].name = longname;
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
    crowd(map);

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
        scriptholder = pos * 37 % (maxnpcs + 6) - 1;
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
    // Up to 60 ticks, ending five after the last one with a script running:
    // with the table full, ticks are what an input costs most.
    for (int tick = 0, idle = 0; tick < 60 && idle < 5 && scriptwork - start < fuzzworkbudget; tick++) {
        idle = scriptrunning() ? 0 : idle + 1;
        key[KEY_RCONTROL] = tick % 3 == 0;
        key[KEY_RIGHT] = tick % 4 == 1;
        key[KEY_DOWN] = tick % 8 == 5;
        fuzztick(game);
    }
    composeframe(*game.graphics, *game.images, *game.textboxes, map);
    framesatthefarends(game, map);
    return 0;
}
