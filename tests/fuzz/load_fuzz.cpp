// Fuzzes the map and script loader, then runs the real game on what it loaded:
// a few hundred ticks with keys taken from the input, and a frame drawn.
// Input: map file text, a 0 byte, script file text, a 0 byte, key bytes.
// The script may change to the map "other", a copy of the same files. When the
// first key byte is odd the files are read as a script changing maps reads
// them: a tiny first map's "intro" changes to them in the first tick, with
// "intro" as the auto-script, so that every later change of map reads them
// again and starts their "intro".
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
#include "scriptengine/script.h"
#include "shell/game.h"
#include "shell/globals.h"

static void writeall(const char* path, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// The end of the part that begins at start: the next 0 byte, or the end.
static size_t partend(const uint8_t* data, size_t size, size_t start)
{
    while (start < size && data[start] != 0)
        start++;
    return start;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame& game = fuzzsetup();
    fuzzreset(game);

    size_t mapend = partend(data, size, 0);
    size_t scriptstart = mapend < size ? mapend + 1 : size;
    size_t scriptend = partend(data, size, scriptstart);
    size_t keystart = scriptend < size ? scriptend + 1 : size;

    for (const char* name : {"maps/fuzz", "maps/other"}) {
        writeall((std::string(name) + ".map").c_str(), data, mapend);
        writeall((std::string(name) + ".scr").c_str(), data + scriptstart, scriptend - scriptstart);
    }

    static const std::string first = "script intro {\nautoscript intro;\nchangemap fuzz 9 0 0;\n}\n";
    static const std::string cell = "0 1 1 1 1 1 -1 0";
    writeall("maps/first.scr", (const uint8_t*)first.data(), first.size());
    writeall("maps/first.map", (const uint8_t*)cell.data(), cell.size());
    bool changing = keystart < size && (data[keystart] & 1);

    mapclass& map = *game.map;
    long long start = scriptwork;
    map.loadmap(changing ? "maps/first" : "maps/fuzz", *game.textboxes, *game.images, *game.sounds);
    map.npc[0].init(9, 0, 0, 0, 0, "Orvent");
    killscript();
    scriptname = "intro";
    map.startposition();

    static const int keys[8] = {KEY_LEFT,  KEY_RIGHT,    KEY_DOWN,   KEY_UP,
                                KEY_ENTER, KEY_RCONTROL, KEY_RSHIFT, KEY_ALTGR};
    size_t k = keystart;
    for (int tick = 0; tick < 300 && !killgame && scriptwork - start < fuzzworkbudget; tick++) {
        uint8_t held = k < size ? data[k++] : (uint8_t)(tick * 37);
        for (int i = 0; i < 8; i++)
            key[keys[i]] = (held >> i) & 1;
        fuzztick(game);
    }
    composeframe(*game.graphics, *game.images, *game.textboxes, map);
    return 0;
}
