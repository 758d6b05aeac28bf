// The flow and state commands: flags and sections, repeats, waits, the end of a
// script, the auto-script, the change of map, the hero lock and the status display.
#include <string_view>

#include "map/mapclass.h"
#include "scriptengine/commands.h"
#include "scriptengine/script.h"
#include "shell/globals.h"
#include "shell/gui.h"
#include "shell/util.h"

// "on" and "off" read as 1 and 0 in "set" and "if".
static int flagvalue(const std::string& word)
{
    if (std::string_view(word) == "on")
        return 1;
    if (std::string_view(word) == "off")
        return 0;
    return sti(word);
}

static bool validflag(int f)
{
    return f >= 0 && f < maxflags;
}

// A flag index outside the table is ignored.
SCRIPTCOMMAND(cmdset)
{
    int f = sti(words[1]);
    if (validflag(f))
        map.flag[f] = flagvalue(words[2]);
}

// A flag index outside the table never holds, so the section is not entered.
SCRIPTCOMMAND(cmdif)
{
    int f = sti(words[1]);
    if (validflag(f) && map.flag[f] == flagvalue(words[2]))
        map.startsub(words[3]);
}

SCRIPTCOMMAND(cmddo)
{
    scriptdo = scriptpos;
    scriptdocount = sti(words[1]);
}

// The runner's advance then lands on the statement after the "do".
SCRIPTCOMMAND(cmdloop)
{
    if (scriptdocount > 0) {
        scriptpos = scriptdo;
        scriptdocount--;
    }
}

SCRIPTCOMMAND(cmdwait)
{
    scripttime = sti(words[1]);
}

SCRIPTCOMMAND(cmdbreak)
{
    killscript();
}

SCRIPTCOMMAND(cmdautoscript)
{
    map.autoscript = words[1];
}

SCRIPTCOMMAND(cmdcustom)
{
    map.autoscript = words[1];
    map.runautoscript = true;
}

// The map word comes from a script file: it may only name a file inside maps/.
bool insidemaps(const std::string& word)
{
    return word.find("..") == std::string::npos && (word.empty() || word[0] != '/');
}

SCRIPTCOMMAND(cmdchangemap)
{
    if (map.validnpc(hero)) {
        fieldobject& h = map.npc[hero];
        h.x = keeptile(sti(words[2]));
        h.y = keeptile(sti(words[3]));
        h.xoffset = 0;
        h.yoffset = 0;
    }

    // An empty path reads no files: a map word leaving maps/ acts as a missing map.
    map.loadmap(insidemaps(words[1]) ? "maps/" + words[1] : "", textboxes, images, sounds);

    // The load ran the new map's "init"; hero may have changed meanwhile.
    if (map.validnpc(hero)) {
        fieldobject& h = map.npc[hero];
        h.height = sti(words[4]);
        map.camerax = h.x - 9;
        map.cameray = h.y - 7;
    }
    if (map.camerax < 0)
        map.camerax = 0;
    if (map.cameray < 0)
        map.cameray = 0;
    if (map.camerax > map.mapwidth)
        map.camerax = map.mapwidth;
    if (map.cameray > map.mapheight)
        map.cameray = map.mapheight;

    if (map.autoscript != "NULL")
        map.runautoscript = true;
}

SCRIPTCOMMAND(cmdkillgame)
{
    killgame = true;
}

SCRIPTCOMMAND(cmdscriptholder)
{
    scriptholder = sti(words[1]);
}

SCRIPTCOMMAND(cmdlockhero)
{
    playerlock = true;
}

SCRIPTCOMMAND(cmdunlockhero)
{
    playerlock = false;
}

// Only a change starts the status display's slide.
SCRIPTCOMMAND(cmdshowgui)
{
    if (!guion)
        showgui();
}

SCRIPTCOMMAND(cmdhidegui)
{
    if (guion)
        hidegui();
}
