// Reading NAME.map and NAME.scr, then running the map's "init" script.
#include <fstream>

#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/globals.h"

// Loads nested through "changemap" in "init" scripts; the load at this depth
// reads its files but runs no "init", which ends a chain of maps that keep
// changing to each other.
const int maxloaddepth = 8;
static int loaddepth = 0;

// Work an "init" run may do (it has no ticks to spread over) before it ends.
// In the runner's units: about 40,000 short statements.
const long long maxinitwork = 4000000;

namespace {

// Whitespace-separated values. A read that fails leaves its target as it was,
// and after one failure every later read fails too.
class tokenreader
{
public:
    explicit tokenreader(const std::string& file)
    {
        if (!file.empty())
            in.open(file);
        if (!in.is_open())
            in.setstate(std::ios::failbit);
    }

    template <class T> bool read(T& target)
    {
        T value;
        if (!(in >> value))
            return false;
        target = value;
        scriptwork += 30;
        return true;
    }

    bool good() const { return !in.fail(); }

private:
    std::ifstream in;
};

int clampsize(long long n)
{
    return n < 1 ? 1 : n > maxmapsize ? maxmapsize : (int)n;
}

bool terminates(const std::string& word)
{
    char last = word.back();
    return last == '{' || last == '}' || last == ';';
}

}  // namespace

void mapclass::loadmap(std::string path, textboxclass& textboxes, imageclass& images, soundclass& sounds)
{
    killscript();
    tokenreader file(path.empty() ? "" : path + ".map");

    // Objects beyond the table are read and dropped; a count that cannot be
    // read keeps the earlier one, as the reads below do.
    int party = partysize < 0 ? 0 : partysize > maxnpcs ? maxnpcs : partysize;
    int filecount = npccount;
    bool counted = file.read(filecount);
    long long total = (long long)filecount + party;
    npccount = total < party ? party : total > maxnpcs ? maxnpcs : (int)total;

    for (int i = 0; i < party; i++) {
        npc[i].thickness = 3.625;
        npc[i].height = 0.0;
    }
    for (int i = party; i < npccount; i++) {
        clearnpc(i);
        fieldobject& o = npc[i];
        file.read(o.x);
        file.read(o.y);
        file.read(o.name);
        o.x = keeptile(o.x);
        o.y = keeptile(o.y);
        o.sprite = 0;
        o.walktype = nomove;
        o.thickness = 3.625;
        o.height = 0.0;
        o.jumping = false;
        o.hp = 3;
    }
    for (long long k = npccount - party; counted && k < filecount && file.good(); k++) {
        int x, y;
        std::string name;
        file.read(x);
        file.read(y);
        file.read(name);
    }

    // The second pair is the size the map gets; a size outside 1..100 is cut to
    // fit, while the cells are still read row by row over the file's width.
    int width = mapwidth, height = mapheight;
    file.read(width);
    file.read(height);
    file.read(width);
    file.read(height);
    mapwidth = clampsize(width);
    mapheight = clampsize(height);
    for (int y = 0; y < height && y < maxmapsize && file.good(); y++)
        for (int x = 0; x < width && file.good(); x++) {
            int16_t cell[3] = {0, 0, 0};
            bool inside = x < maxmapsize;
            if (inside) {
                cell[0] = normaltile[x][y];
                cell[1] = toptile[x][y];
                cell[2] = tileheight[x][y];
            }
            for (int16_t& value : cell)
                file.read(value);
            if (inside) {
                normaltile[x][y] = cell[0];
                toptile[x][y] = cell[1];
                tileheight[x][y] = cell[2];
            }
        }

    for (int i = 0; i < npccount; i++)
        gettempheight(i);
    for (int i = 0; i < npccount; i++)
        heightpass(i);

    // Statements end at a word ending in "{", "}" or ";"; those beginning with
    // "#" are comments. Statements past the table are dropped.
    scriptlinecount = 0;
    for (std::string& line : scriptline)
        line.clear();
    tokenreader script(path.empty() ? "" : path + ".scr");
    std::string word, statement;
    while (scriptlinecount < maxstatements && script.read(word)) {
        statement += statement.empty() ? word : " " + word;
        if (!terminates(word))
            continue;
        if (statement[0] != '#')
            scriptline[scriptlinecount++] = statement;
        statement.clear();
    }

    if (loaddepth >= maxloaddepth)
        return;
    loaddepth++;
    long long start = scriptwork;
    scriptname = "init";
    startposition();
    while (scriptname != "NULL") {
        process(textboxes, images, sounds);
        scriptpos++;
        if (scriptpos == scriptend || scriptpos > scriptlinecount || scriptname == "NULL" ||
            scriptwork - start >= maxinitwork)
            killscript();
    }
    loaddepth--;
}
