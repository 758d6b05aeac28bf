// Fuzzes the map and script loader, then runs the real game on what it loaded:
// a few hundred ticks with keys taken from the input, and a frame drawn.
// Input: map file text, a 0 byte, script file text, a 0 byte, key bytes.
// The script may change to the map "other", a copy of the same files.
//
// The first key byte also sets how the files are used:
// - bit 0: they are read as a script changing maps reads them: a tiny first
//   map's "intro" changes to them in the first tick, with "intro" as the
//   auto-script, so that every later change of map reads them again and
//   starts their "intro";
// - bit 1: a crowd: the map's objects are made up to 102 with copies of its
//   own objects (or "crowd" ones), on as few cells as bits 3-4 say (1 to 4),
//   beside its first object;
// - bit 2: long names: the last names of the map's objects, crowd included,
//   are repeated to 16 KB << bits 5-7 characters (16 KB to 2 MB), as many of
//   them as fit in 2.4 MB, so that a load still has work left for the script
//   file: one name of 2 MB, or nine of 256 KB, ..., or 102 of 16 KB; the
//   removal of any object before them moves them.
// Inputs are at most 64 KB: so a map still reaches the table's 102 objects
// and names as long as a load reads.
#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

const uint8_t changingbit = 1, crowdbit = 2, longnamesbit = 4;
// Characters all long names may take together.
const size_t allnames = 2400000;

void writeall(const std::string& path, std::string_view text)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// The end of the part that begins at start: the next 0 byte, or the end.
size_t partend(const uint8_t* data, size_t size, size_t start)
{
    while (start < size && data[start] != 0)
        start++;
    return start;
}

// The words of a map file, split at the blanks the loader skips.
std::vector<std::string_view> words(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::vector<std::string_view> found;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i]))
            i++;
        size_t start = i;
        while (i < text.size() && !blank(text[i]))
            i++;
        if (i > start)
            found.push_back(text.substr(start, i - start));
    }
    return found;
}

// A word that is a whole decimal number from 0 to 100,000 (where counts and
// positions that matter lie), or -1.
long number(std::string_view word)
{
    if (word.empty() || word.size() > 6 || !std::all_of(word.begin(), word.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return -1;
    long n = std::stol(std::string(word));
    return n <= 100000 ? n : -1;
}

std::string lengthened(std::string_view name, size_t length)
{
    std::string s;
    s.reserve(length + name.size());
    while (s.size() < length)
        s.append(name);
    return s;
}

// The map file with its objects made as costly as the mode asks; the loader
// reads the same words, as only the blanks between them change. A first word
// that is no count is taken as no objects.
std::string costlymap(std::string_view text, uint8_t mode)
{
    std::vector<std::string_view> w = words(text);
    long given = w.empty() ? -1 : number(w[0]);
    size_t filed = given < 0 ? 0 : std::min<size_t>((size_t)given, (w.size() - 1) / 3);
    size_t rest = given < 0 ? std::min<size_t>(1, w.size()) : 1 + 3 * filed;

    // Each object as x, y and name; the crowd stands on a square of cells
    // from the first object's cell.
    std::vector<std::string> objects;
    for (size_t k = 0; k < filed; k++)
        objects.push_back(std::string(w[1 + 3 * k]) + " " + std::string(w[2 + 3 * k]) + " ");
    long x = filed > 0 ? number(w[1]) : -1, y = filed > 0 ? number(w[2]) : -1;
    if (x < 0 || y < 0)
        x = y = 1;
    int cells = 1 + ((mode >> 3) & 3);
    size_t total = mode & crowdbit ? std::max<size_t>(filed, maxnpcs - 1) : filed;
    for (size_t k = filed; k < total; k++) {
        int c = (int)(k % (size_t)cells);
        objects.push_back(std::to_string(x + c % 2) + " " + std::to_string(y + c / 2) + " ");
    }

    size_t length = size_t{16384} << (mode >> 5);
    size_t longones = mode & longnamesbit ? std::min(total, allnames / length) : 0;
    std::string out = std::to_string(given > 0 && (size_t)given > total ? (size_t)given : total) + "\n";
    for (size_t k = 0; k < total; k++) {
        std::string_view name = k < filed ? w[3 + 3 * k] : filed > 0 ? w[3 + 3 * (k % filed)] : "crowd";
        out.append(objects[k]);
        out.append(k + longones >= total ? lengthened(name, length) : std::string(name)).append("\n");
    }
    for (size_t k = rest; k < w.size(); k++)
        out.append(w[k]).append(k + 1 < w.size() ? " " : "\n");
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzgame& game = fuzzsetup();
    fuzzreset(game);

    size_t mapend = partend(data, size, 0);
    size_t scriptstart = mapend < size ? mapend + 1 : size;
    size_t scriptend = partend(data, size, scriptstart);
    size_t keystart = scriptend < size ? scriptend + 1 : size;
    uint8_t mode = keystart < size ? data[keystart] : 0;

    std::string_view maptext((const char*)data, mapend);
    std::string costly;
    if (mode & (crowdbit | longnamesbit)) {
        costly = costlymap(maptext, mode);
        maptext = costly;
    }
    std::string_view scripttext((const char*)data + scriptstart, scriptend - scriptstart);
    for (const char* name : {"maps/fuzz", "maps/other"}) {
        writeall(std::string(name) + ".map", maptext);
        writeall(std::string(name) + ".scr", scripttext);
    }

    static const std::string first = "script intro {\nautoscript intro;\nchangemap fuzz 9 0 0;\n}\n";
    static const std::string cell = "0 1 1 1 1 1 -1 0";
    writeall("maps/first.scr", first);
    writeall("maps/first.map", cell);
    bool changing = mode & changingbit;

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
