// Reading NAME.map and NAME.scr, then running the map's "init" script.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/globals.h"
#include "shell/util.h"

static int loaddepth = 0;

long long loadwork = 0;
long long worklimit = LLONG_MAX;

// What a load costs in work units besides the characters of its files (one
// unit each, which covers taking them apart too) and the stacking of its
// objects: opening the files and clearing the map and its statements, and a
// unit for each character of the path, which is copied a few times.
const long long loadcharge = 10000;

namespace {

// The file's first characters, as many as the load has work left for (each
// costs a unit): what lies beyond counts as the end of the file. So a load
// reads at most a few megabytes, a 100 by 100 map with 2000 statements being
// a tenth of a megabyte. Only a plain file is read, and no further than the
// size it has when it is opened: a device, a FIFO or a directory reads as a
// missing file does (nothing), and so does a file that says it is empty, as
// the kernel's own files do, however much they would give.
std::string_view readcapped(const std::string& path)
{
    // One buffer serves every file: a file is taken apart before the next is read.
    static std::vector<char> buffer;
    long long left = std::min(worklimit - scriptwork, maxloadwork);
    size_t limit = left > 0 ? (size_t)left : 0;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::string_view();
    // Opening does not wait, should the path have become a FIFO meanwhile.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::string_view();
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        close(fd);
        return std::string_view();
    }
    limit = std::min(limit, (size_t)st.st_size);
    if (buffer.size() < limit)
        buffer.resize(limit);
    size_t size = 0;
    while (size < limit) {
        ssize_t got = read(fd, buffer.data() + size, limit - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += (size_t)got;
    }
    close(fd);
    chargework((long long)size);
    return std::string_view(buffer.data(), size);
}

bool blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool terminator(char c)
{
    return c == '{' || c == '}' || c == ';';
}

// Whitespace-separated values, read as a C++ stream reads them in the classic
// locale. A read that fails leaves its target as it was, and after one failure
// every later read fails too.
class tokenreader
{
public:
    explicit tokenreader(const std::string& file) : text(file.empty() ? std::string_view() : readcapped(file)) {}

    bool read(std::string_view& word)
    {
        if (!skipblanks())
            return false;
        size_t start = pos;
        while (pos < text.size() && !blank(text[pos]))
            pos++;
        word = text.substr(start, pos - start);
        return true;
    }

    // A decimal number with an optional sign; it fails without a digit and
    // outside the target's range, and ends at the first other character.
    template <class T> bool read(T& target)
    {
        if (!skipblanks())
            return false;
        bool negative = text[pos] == '-';
        if (negative || text[pos] == '+')
            pos++;
        // Digits past 2^40 cannot bring the value back into an int.
        const long long past = 1LL << 40;
        size_t digits = pos;
        long long magnitude = 0;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; pos++)
            if (magnitude < past)
                magnitude = magnitude * 10 + (text[pos] - '0');
        long long value = negative ? -magnitude : magnitude;
        if (pos == digits || value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
            return fail();
        target = (T)value;
        return true;
    }

    bool good() const { return !failed; }

private:
    bool skipblanks()
    {
        if (failed)
            return false;
        while (pos < text.size() && blank(text[pos]))
            pos++;
        return pos < text.size() || fail();
    }

    bool fail()
    {
        failed = true;
        return false;
    }

    std::string_view text;
    size_t pos = 0;
    bool failed = false;
};

// The statements of a script file: words joined by single blanks up to a word
// that ends in "{", "}" or ";". Those beginning with "#" are comments; words
// after the last such word are dropped, and so are statements past the table.
// Returns their number.
int readstatements(std::string_view text, std::string* lines)
{
    int count = 0;
    size_t i = 0, n = text.size();
    while (count < maxstatements) {
        while (i < n && blank(text[i]))
            i++;
        size_t start = i;
        bool ended = false;
        while (i < n && !ended) {
            while (i < n && !blank(text[i]))
                i++;
            ended = terminator(text[i - 1]);
            while (!ended && i < n && blank(text[i]))
                i++;
        }
        if (!ended)
            break;
        if (text[start] == '#')
            continue;
        std::string& line = lines[count++];
        for (size_t k = start; k < i;) {
            size_t word = k;
            while (k < i && !blank(text[k]))
                k++;
            line.append(text.substr(word, k - word));
            while (k < i && blank(text[k]))
                k++;
            if (k < i)
                line += ' ';
        }
    }
    return count;
}

int clampsize(long long n)
{
    return n < 1 ? 1 : n > maxmapsize ? maxmapsize : (int)n;
}

}  // namespace

void mapclass::readfiles(const std::string& path)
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
        std::string_view name;
        if (file.read(name))
            o.name = name;
        o.x = keeptile(o.x);
        o.y = keeptile(o.y);
        o.sprite = 0;
        o.walktype = nomove;
        o.thickness = 3.625;
        o.height = 0.0;
        o.jumping = false;
        o.hp = 3;
    }
    // The slots past the count keep their records, but no name of theirs is
    // read before a later load clears it (a name is read only for an object
    // met in the same tick): a long one gives its memory back.
    for (int i = npccount; i < maxnpcs; i++)
        if (npc[i].name.size() > longtext)
            npc[i].name = "NULL";
    for (long long k = npccount - party; counted && k < filecount && file.good(); k++) {
        int x, y;
        std::string_view name;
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

    // The map file is done with: its text gives way to the script file's.
    scriptlinecount = 0;
    for (std::string& line : scriptline)
        setstring(line);
    scriptlinecount = readstatements(path.empty() ? std::string_view() : readcapped(path + ".scr"), scriptline);
}

void mapclass::runinit(textboxclass& textboxes, imageclass& images, soundclass& sounds)
{
    scriptname = "init";
    startposition();
    while (scriptrunning()) {
        process(textboxes, images, sounds);
        scriptpos++;
        if (scriptpos == scriptend || scriptpos > scriptlinecount || !scriptrunning() || outofwork())
            killscript();
    }
}

// A load reads both files, then runs "init" while its chain (this load and
// those nested in its "init" runs) has work left. The chain's work is kept
// apart (loadwork): it does not count against the runner's budget of the tick
// that changed the map.
void mapclass::loadmap(std::string path, textboxclass& textboxes, imageclass& images, soundclass& sounds)
{
    long long before = scriptwork;
    long long outerlimit = worklimit;
    bool outermost = loaddepth == 0;
    if (outermost)
        worklimit = scriptwork + maxloadwork;
    chargework(loadcharge + (long long)path.size());
    loaddepth++;
    readfiles(path);
    if (loaddepth <= maxloaddepth && !outofwork())
        runinit(textboxes, images, sounds);
    loaddepth--;
    if (outermost) {
        worklimit = outerlimit;
        loadwork += scriptwork - before;
    }
}
