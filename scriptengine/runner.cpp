// Statement words, script and section lookup, the command dispatch and the runner.
#include "scriptengine/script.h"

#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "map/mapclass.h"
#include "scriptengine/commands.h"
#include "shell/globals.h"
#include "shell/util.h"

// Work a runner tick may do before it leaves the rest of the script to the
// next tick: some 60,000 short statements. Ordinary scripts stay far below it;
// a script that restarts itself through "custom" without a wait would
// otherwise never let the tick end.
const long long maxtickwork = 2500000;

// Work the map loads of one tick may do before the rest of the script waits
// for the next tick as well. A load under way always has its own allowance
// (maxloadwork), whatever the tick did before it.
const long long maxtickloadwork = 1000000;

// The fixed part of what a statement costs to split and run, and to scan in a
// lookup, in work units; the characters walked come on top.
const long long statementcharge = 25;
const long long scancharge = 8;

static const std::string& statementat(const mapclass& map, int i)
{
    static const std::string empty;
    if (i < 0 || i >= map.scriptlinecount || i >= maxstatements)
        return empty;
    return map.scriptline[i];
}

void namescript(const std::string& name)
{
    chargework((long long)name.size());
    scriptname = name;
}

bool scriptrunning()
{
    return std::string_view(scriptname) != "NULL";
}

void killscript()
{
    scriptpos = 0;
    scripttime = 0;
    scriptholder = 0;
    scriptend = 0;
    defnpc = -1;
    defpos = -1;
    defnpcx = 0;
    defnpcy = 0;
    defstyle = 0;
    setstring(scriptname, "NULL");
}

static bool isdelimiter(char c, bool executing)
{
    switch (c) {
    case ' ':
    case '{':
    case ';':
    case '(':
    case ')':
        return true;
    case '/':
        return executing;
    case '}':
        return !executing;
    default:
        return false;
    }
}

// The first delimiter at or after `from`, or the end of the statement. Long
// words are walked sixteen characters at a time where the processor can.
static size_t nextdelimiter(const std::string& statement, size_t from, bool executing)
{
    const char* text = statement.data();
    size_t size = statement.size();
#ifdef __SSE2__
    const __m128i delimiters[6] = {_mm_set1_epi8(' '), _mm_set1_epi8('{'), _mm_set1_epi8(';'),
                                   _mm_set1_epi8('('), _mm_set1_epi8(')'), _mm_set1_epi8(executing ? '/' : '}')};
    for (; from + 16 <= size; from += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        __m128i found = _mm_cmpeq_epi8(chunk, delimiters[0]);
        for (int k = 1; k < 6; k++)
            found = _mm_or_si128(found, _mm_cmpeq_epi8(chunk, delimiters[k]));
        if (int mask = _mm_movemask_epi8(found))
            return from + (size_t)__builtin_ctz((unsigned)mask);
    }
#endif
    while (from < size && !isdelimiter(text[from], executing))
        from++;
    return from;
}

int splitstatement(const std::string& statement, std::string* words, bool executing)
{
    int count = 0;
    size_t start = 0;
    while (count < maxwords) {
        size_t end = nextdelimiter(statement, start, executing);
        if (end == statement.size()) {
            start = end;
            break;
        }
        words[count++].assign(statement, start, end - start);
        start = end + 1;
    }
    chargework(statementcharge + wordcharge * count + (long long)start);
    return count;
}

namespace {

// The lookups only look at the first two words of a statement split with the
// search delimiters, so only the characters up to the second delimiter are
// walked. A statement of one word leaves the second slot as the statement
// before it filled it; the slots are views into the statements.
void headwords(const std::string& statement, std::string_view* words)
{
    size_t start = 0;
    for (int count = 0; count < 2; count++) {
        size_t end = nextdelimiter(statement, start, false);
        if (end == statement.size()) {
            start = end;
            break;
        }
        words[count] = std::string_view(statement).substr(start, end - start);
        start = end + 1;
    }
    chargework(scancharge + (long long)start);
}

// The two slots joined equal `word` followed by `name`.
bool joins(const std::string_view* words, std::string_view word, std::string_view name)
{
    std::string_view a = words[0], b = words[1];
    if (a.size() + b.size() != word.size() + name.size())
        return false;
    if (a.size() <= word.size())
        return word.substr(0, a.size()) == a && b.substr(0, word.size() - a.size()) == word.substr(a.size()) &&
               b.substr(word.size() - a.size()) == name;
    return a.substr(0, word.size()) == word && a.substr(word.size()) == name.substr(0, a.size() - word.size()) &&
           b == name.substr(a.size() - word.size());
}

}  // namespace

bool outofwork()
{
    return scriptwork >= worklimit;
}

// The script holder speaks unless a "speaker" command says otherwise.
static void holderspeaks(mapclass& map)
{
    speaker = scriptholder;
    textheight = map.validnpc(speaker) ? map.npc[speaker].height * 16.0 : 0.0;
}

// A lookup made inside a load whose work is used up ends as not found.
void mapclass::startposition()
{
    std::string_view words[2];
    for (;;) {
        if (joins(words, "npc", scriptname) || joins(words, "script", scriptname))
            break;
        if (scriptpos >= scriptlinecount || outofwork()) {
            killscript();
            break;
        }
        headwords(statementat(*this, scriptpos), words);
        scriptpos++;
    }

    // The range reaches one past the next header, searched from the second
    // statement after this one.
    scriptend = scriptpos + 1;
    words[0] = words[1] = std::string_view();
    while (words[0] != "npc" && words[0] != "script" && scriptend < scriptlinecount + 1) {
        if (outofwork()) {
            killscript();
            break;
        }
        headwords(statementat(*this, scriptend), words);
        scriptend++;
    }
    holderspeaks(*this);
}

void mapclass::startsub(std::string label)
{
    std::string_view words[2];
    while (!joins(words, "start", label)) {
        if (scriptpos >= scriptlinecount || outofwork()) {
            killscript();
            return;
        }
        headwords(statementat(*this, scriptpos), words);
        scriptpos++;
    }

    scriptpos--;
    scriptend = scriptpos + 1;
    words[0] = words[1] = std::string_view();
    while (!joins(words, "end", label) && scriptend < scriptlinecount + 1) {
        if (outofwork()) {
            killscript();
            return;
        }
        headwords(statementat(*this, scriptend), words);
        scriptend++;
    }
    holderspeaks(*this);
}

// The command that the first word names runs; false when it names none.
// Command words all differ, so comparing only those of the same first letter
// finds what comparing them all in the table's order finds.
static bool runcommand(std::string_view c, mapclass& map, std::string* w, textboxclass& t, imageclass& im,
                       soundclass& s)
{
#define RUN(word, command)         \
    if (c == word) {               \
        command(map, w, t, im, s); \
        return true;               \
    }
    switch (c.empty() ? '\0' : c[0]) {
    case 'a':
        RUN("autoscript", cmdautoscript)
        break;
    case 'b':
        RUN("blackout", cmdblackout)
        RUN("break", cmdbreak)
        break;
    case 'c':
        RUN("changetile", cmdchangetile)
        RUN("changetop", cmdchangetop)
        RUN("changeheight", cmdchangeheight)
        RUN("camera", cmdcamera)
        RUN("changemap", cmdchangemap)
        RUN("custom", cmdcustom)
        break;
    case 'd':
        RUN("dir", cmddir)
        RUN("do", cmddo)
        RUN("destroyimage", cmddestroyimage)
        RUN("delete", cmddelete)
        break;
    case 'e':
        RUN("endtext", cmdendtext)
        break;
    case 'f':
        RUN("fasttext", cmdtext)
        RUN("facehero", cmdfacehero)
        RUN("fadeout", cmdfadeout)
        RUN("fadein", cmdfadein)
        break;
    case 'h':
        RUN("hidegui", cmdhidegui)
        RUN("hit", cmdhit)
        break;
    case 'i':
        RUN("if", cmdif)
        RUN("image", cmdimage)
        break;
    case 'k':
        RUN("killgame", cmdkillgame)
        break;
    case 'l':
        RUN("locknpc", cmdlocknpc)
        RUN("lockhero", cmdlockhero)
        RUN("loop", cmdloop)
        RUN("lightning", cmdlightning)
        break;
    case 'm':
        RUN("movement", cmdmovement)
        RUN("movenpc", cmdmovenpc)
        break;
    case 'n':
        RUN("npcinit", cmdnpcinit)
        break;
    case 'p':
        RUN("playsound", cmdplaysound)
        break;
    case 'r':
        RUN("rain", cmdrain)
        break;
    case 's':
        RUN("speaker", cmdspeaker)
        RUN("showgui", cmdshowgui)
        RUN("set", cmdset)
        RUN("scriptholder", cmdscriptholder)
        RUN("special", cmdspecial)
        break;
    case 't':
        RUN("text", cmdtext)
        RUN("textplacement", cmdtextplacement)
        RUN("textstyle", cmdtextstyle)
        break;
    case 'u':
        RUN("unlocknpc", cmdunlocknpc)
        RUN("unlockhero", cmdunlockhero)
        break;
    case 'w':
        RUN("wait", cmdwait)
        break;
    }
#undef RUN
    return false;
}

// Word slots for the statements under way, one set for each: a "changemap"
// runs the next map's "init" while its own words are still in use. Reusing
// them saves making 50 strings for every statement.
namespace {
struct wordslots
{
    std::string words[maxwords];
    int filled = 0;
};
wordslots slots[maxloaddepth + 1];
int nesting = 0;
}  // namespace

// "}" closes a text block only while one is open (no command word is "}").
// Any statement that names no command is a line of an open block, else nothing.
static void execute(mapclass& map, std::string* w, textboxclass& t, imageclass& im, soundclass& s)
{
    if (std::string_view(w[0]) == "}") {
        if (scriptmode == scriptmodetext)
            cmdclosetext(map, w, t, im, s);
    } else if (!runcommand(w[0], map, w, t, im, s) && scriptmode == scriptmodetext) {
        cmdtextline(map, w, t, im, s);
    }
}

int executedwords = 0;

void mapclass::process(textboxclass& t, imageclass& im, soundclass& s)
{
    const std::string& statement = statementat(*this, scriptpos);
    int outerwords = executedwords;
    if (nesting > maxloaddepth) {   // deeper than loads nest
        std::string w[maxwords];
        executedwords = splitstatement(statement, w, true);
        execute(*this, w, t, im, s);
        executedwords = outerwords;
        return;
    }
    // Every slot past the statement's words reads empty.
    wordslots& slot = slots[nesting];
    int count = splitstatement(statement, slot.words, true);
    for (int i = count; i < slot.filled; i++)
        slot.words[i].clear();
    slot.filled = count;
    executedwords = count;
    nesting++;
    execute(*this, slot.words, t, im, s);
    nesting--;
    executedwords = outerwords;
    // A long word's buffer goes once its statement is done with.
    for (int i = 0; i < count; i++)
        if (slot.words[i].capacity() > longtext)
            setstring(slot.words[i]);
}

// The fade waits move the level by 20 a tick, and only while the fade is on.
static void fadestep()
{
    if (!fadeon)
        return;
    if (scripttime == fadeoutwait) {
        fadelevel += 20;
        if (fadelevel > 255) {
            fadelevel = 255;
            scripttime = 0;
        }
    } else if (scripttime == fadeinwait) {
        fadelevel -= 20;
        if (fadelevel < 0) {
            fadelevel = 0;
            scripttime = 0;
            fadeon = false;
        }
    }
}

// The hero's committed moves of this tick: walking into a bump object or onto
// a step-on object starts that object's script.
static void touchtriggers(mapclass& map)
{
    if (!map.validnpc(hero))
        return;
    const fieldobject& h = map.npc[hero];
    int touched = h.contactobject;
    if (!map.validnpc(touched))
        return;
    int kind = map.npc[touched].triggertype;
    if ((h.contact == objectcontact && kind == bump) || (h.contact == touchcontact && kind == stepon)) {
        scriptholder = touched;
        namescript(map.npc[touched].name);
        map.startposition();
        scripttime = 0;
        scriptmode = 0;
        scriptcount = 0;
    }
}

void scriptrunner(mapclass& map, textboxclass& textboxes, imageclass& images, soundclass& sounds)
{
    if (!scriptrunning()) {
        killscript();
        touchtriggers(map);
        return;
    }

    if (scripttime > 0)
        scripttime--;
    fadestep();

    // Map loads are not charged to the runner's budget: they have their own.
    // A statement that would take the tick past its budget waits for the
    // next tick, unless it is the tick's first, so that one of megabytes
    // does not come on top of a full tick.
    long long ownstart = scriptwork - loadwork;
    long long loadstart = loadwork;
    while (scripttime == 0 && scriptrunning() && loadwork - loadstart < maxtickloadwork) {
        long long used = scriptwork - loadwork - ownstart;
        if (used > 0 && used + (long long)statementat(map, scriptpos).size() >= maxtickwork)
            break;
        map.process(textboxes, images, sounds);
        if (map.runautoscript) {
            map.runautoscript = false;
            killscript();
            namescript(map.autoscript);
            map.startposition();
            scriptpos--;
        }
        if (build6fix1) {
            if (map.validnpc(scriptholder)) {
                map.passability(scriptholder, sounds, true);
                map.npcanimation(scriptholder);
            }
            build6fix1 = false;
        }
        scriptpos++;
        if (scriptpos == scriptend || scriptpos > map.scriptlinecount)
            killscript();
    }
}
