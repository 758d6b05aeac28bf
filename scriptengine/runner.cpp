// Statement words, script and section lookup, the command dispatch and the runner.
#include "scriptengine/script.h"

#include "map/mapclass.h"
#include "scriptengine/commands.h"
#include "shell/globals.h"

long long scriptwork = 0;

// Work a runner tick may do before it leaves the rest of the script to the next
// tick, in characters split (a statement counts 100 more): about 20,000 short
// statements, a few milliseconds. Ordinary scripts stay far below it; a script
// that restarts itself through "custom" without a wait would otherwise never
// let the tick end.
const long long maxtickwork = 2000000;

static const std::string& statementat(const mapclass& map, int i)
{
    static const std::string empty;
    if (i < 0 || i >= map.scriptlinecount || i >= maxstatements)
        return empty;
    return map.scriptline[i];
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
    scriptname = "NULL";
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

int splitstatement(const std::string& statement, std::string* words, bool executing)
{
    scriptwork += 100 + (long long)statement.size();
    int count = 0;
    std::string current;
    for (char c : statement) {
        if (!isdelimiter(c, executing)) {
            current += c;
            continue;
        }
        words[count++] = current;
        if (count == maxwords)
            break;
        current.clear();
    }
    return count;
}

// The lookups only look at the first two words; a statement of one word leaves
// the second slot as the statement before it filled it.
static std::string firsttwo(const std::string* words)
{
    return words[0] + words[1];
}

// The script holder speaks unless a "speaker" command says otherwise.
static void holderspeaks(mapclass& map)
{
    speaker = scriptholder;
    textheight = map.validnpc(speaker) ? map.npc[speaker].height * 16.0 : 0.0;
}

void mapclass::startposition()
{
    std::string words[maxwords];
    for (;;) {
        std::string joined = firsttwo(words);
        if (joined == "npc" + scriptname || joined == "script" + scriptname)
            break;
        if (scriptpos >= scriptlinecount) {
            killscript();
            break;
        }
        splitstatement(statementat(*this, scriptpos), words, false);
        scriptpos++;
    }

    // The range reaches one past the next header, searched from the second
    // statement after this one.
    scriptend = scriptpos + 1;
    words[0].clear();
    words[1].clear();
    while (words[0] != "npc" && words[0] != "script" && scriptend < scriptlinecount + 1) {
        splitstatement(statementat(*this, scriptend), words, false);
        scriptend++;
    }
    holderspeaks(*this);
}

void mapclass::startsub(std::string label)
{
    std::string words[maxwords];
    while (firsttwo(words) != "start" + label) {
        if (scriptpos >= scriptlinecount) {
            killscript();
            return;
        }
        splitstatement(statementat(*this, scriptpos), words, false);
        scriptpos++;
    }

    scriptpos--;
    scriptend = scriptpos + 1;
    words[0].clear();
    words[1].clear();
    while (firsttwo(words) != "end" + label && scriptend < scriptlinecount + 1) {
        splitstatement(statementat(*this, scriptend), words, false);
        scriptend++;
    }
    holderspeaks(*this);
}

// The first command word that matches runs; "}" closes a text block only while
// one is open. Any other statement is a line of an open block, else nothing.
void mapclass::process(textboxclass& t, imageclass& im, soundclass& s)
{
    std::string w[maxwords];
    splitstatement(statementat(*this, scriptpos), w, true);
    const std::string& c = w[0];

    if (c == "}" && scriptmode == scriptmodetext) cmdclosetext(*this, w, t, im, s);
    else if (c == "text" || c == "fasttext") cmdtext(*this, w, t, im, s);
    else if (c == "locknpc") cmdlocknpc(*this, w, t, im, s);
    else if (c == "unlocknpc") cmdunlocknpc(*this, w, t, im, s);
    else if (c == "speaker") cmdspeaker(*this, w, t, im, s);
    else if (c == "dir") cmddir(*this, w, t, im, s);
    else if (c == "showgui") cmdshowgui(*this, w, t, im, s);
    else if (c == "hidegui") cmdhidegui(*this, w, t, im, s);
    else if (c == "movement") cmdmovement(*this, w, t, im, s);
    else if (c == "set") cmdset(*this, w, t, im, s);
    else if (c == "lockhero") cmdlockhero(*this, w, t, im, s);
    else if (c == "facehero") cmdfacehero(*this, w, t, im, s);
    else if (c == "unlockhero") cmdunlockhero(*this, w, t, im, s);
    else if (c == "autoscript") cmdautoscript(*this, w, t, im, s);
    else if (c == "textplacement") cmdtextplacement(*this, w, t, im, s);
    else if (c == "textstyle") cmdtextstyle(*this, w, t, im, s);
    else if (c == "if") cmdif(*this, w, t, im, s);
    else if (c == "do") cmddo(*this, w, t, im, s);
    else if (c == "loop") cmdloop(*this, w, t, im, s);
    else if (c == "wait") cmdwait(*this, w, t, im, s);
    else if (c == "image") cmdimage(*this, w, t, im, s);
    else if (c == "destroyimage") cmddestroyimage(*this, w, t, im, s);
    else if (c == "movenpc") cmdmovenpc(*this, w, t, im, s);
    else if (c == "changetile") cmdchangetile(*this, w, t, im, s);
    else if (c == "changetop") cmdchangetop(*this, w, t, im, s);
    else if (c == "changeheight") cmdchangeheight(*this, w, t, im, s);
    else if (c == "npcinit") cmdnpcinit(*this, w, t, im, s);
    else if (c == "scriptholder") cmdscriptholder(*this, w, t, im, s);
    else if (c == "delete") cmddelete(*this, w, t, im, s);
    else if (c == "special") cmdspecial(*this, w, t, im, s);
    else if (c == "camera") cmdcamera(*this, w, t, im, s);
    else if (c == "killgame") cmdkillgame(*this, w, t, im, s);
    else if (c == "rain") cmdrain(*this, w, t, im, s);
    else if (c == "changemap") cmdchangemap(*this, w, t, im, s);
    else if (c == "playsound") cmdplaysound(*this, w, t, im, s);
    else if (c == "hit") cmdhit(*this, w, t, im, s);
    else if (c == "fadeout") cmdfadeout(*this, w, t, im, s);
    else if (c == "fadein") cmdfadein(*this, w, t, im, s);
    else if (c == "blackout") cmdblackout(*this, w, t, im, s);
    else if (c == "lightning") cmdlightning(*this, w, t, im, s);
    else if (c == "break") cmdbreak(*this, w, t, im, s);
    else if (c == "endtext") cmdendtext(*this, w, t, im, s);
    else if (c == "custom") cmdcustom(*this, w, t, im, s);
    else if (scriptmode == scriptmodetext) cmdtextline(*this, w, t, im, s);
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
        scriptname = map.npc[touched].name;
        map.startposition();
        scripttime = 0;
        scriptmode = 0;
        scriptcount = 0;
    }
}

void scriptrunner(mapclass& map, textboxclass& textboxes, imageclass& images, soundclass& sounds)
{
    if (scriptname == "NULL") {
        killscript();
        touchtriggers(map);
        return;
    }

    if (scripttime > 0)
        scripttime--;
    fadestep();

    long long start = scriptwork;
    while (scripttime == 0 && scriptname != "NULL" && scriptwork - start < maxtickwork) {
        map.process(textboxes, images, sounds);
        if (map.runautoscript) {
            map.runautoscript = false;
            killscript();
            scriptname = map.autoscript;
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
