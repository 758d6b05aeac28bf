// The commands that act on the world: objects, tiles, camera, weather,
// sounds, pictures and fades. Indexes and numbers from the script that would
// reach past a table make the command do nothing instead.
#include <cstdint>
#include <string>

#include "display/imageclass.h"
#include "display/soundclass.h"
#include "map/mapclass.h"
#include "scriptengine/commands.h"
#include "shell/globals.h"
#include "shell/util.h"
#include "shell/work.h"

namespace {

const int tilecount = 300;        // tiles on the tile sheet
const int picturecount = 4;       // cut-scene pictures
const int maximages = 10;

bool inuse(mapclass& map, long long i)
{
    return i >= 0 && i < map.npccount && i < maxnpcs;
}

// 0 to 3 for the four facing words, -1 for any other word.
int facingword(const std::string& word)
{
    const char* names[4] = {"down", "up", "left", "right"};
    for (int i = 0; i < 4; i++)
        if (word == names[i])
            return i;
    return -1;
}

// The cell DX, DY (words 1 and 2) from the holder's tile. False without a
// holder in use or far outside any map; the setters skip the rest.
bool holdercell(mapclass& map, std::string* words, int& x, int& y)
{
    if (!inuse(map, scriptholder))
        return false;
    long long cx = (long long)map.npc[scriptholder].x + sti(words[1]);
    long long cy = (long long)map.npc[scriptholder].y + sti(words[2]);
    if (cx < 0 || cy < 0 || cx >= maxmapsize || cy >= maxmapsize)
        return false;
    x = (int)cx;
    y = (int)cy;
    return true;
}

bool istile(int n)
{
    return n >= 0 && n < tilecount;
}

} // namespace

SCRIPTCOMMAND(cmddir)
{
    int facing = facingword(words[1]);
    if (facing < 0)
        facing = sti(words[1]);
    int target = words[2] == "-1" ? scriptholder : words[2] == "-2" ? hero : sti(words[2]);
    if (facing < down || facing > right || !inuse(map, target))
        return;
    map.npc[target].dir = facing;
}

SCRIPTCOMMAND(cmdfacehero)
{
    if (!inuse(map, scriptholder) || !inuse(map, hero))
        return;
    fieldobject& holder = map.npc[scriptholder];
    const fieldobject& heroobject = map.npc[hero];
    if (holder.hurttimer != 0 || holder.hp <= 0)
        return;
    // Each test reads the hero's facing anew: the holder may be the hero.
    if (heroobject.dir == right)
        holder.dir = left;
    if (heroobject.dir == left)
        holder.dir = right;
    if (heroobject.dir == down)
        holder.dir = up;
    if (heroobject.dir == up)
        holder.dir = down;
}

SCRIPTCOMMAND(cmdmovement)
{
    int n = sti(words[1]);
    if (inuse(map, n))
        map.npc[n].walktype = sti(words[2]);
}

SCRIPTCOMMAND(cmdlocknpc)
{
    if (!inuse(map, scriptholder))
        return;
    scriptwalktype = map.npc[scriptholder].walktype;
    map.npc[scriptholder].walktype = nomove;
}

SCRIPTCOMMAND(cmdunlocknpc)
{
    if (inuse(map, scriptholder))
        map.npc[scriptholder].walktype = scriptwalktype;
}

// Only the target is set here; the runner resolves the move after the statement.
SCRIPTCOMMAND(cmdmovenpc)
{
    if (!inuse(map, scriptholder))
        return;
    int facing = facingword(words[1]);
    if (facing >= 0)
        map.npc[scriptholder].move(facing, sti(words[2]), false);
    build6fix1 = true;
}

// The base tile's magnitude is drawn; a negative value makes the cell impassable.
SCRIPTCOMMAND(cmdchangetile)
{
    int x, y;
    int16_t value = (int16_t)sti(words[3]);
    if (holdercell(map, words, x, y) && istile(value < 0 ? -value : value))
        map.setnormal(x, y, value);
}

// A negative top tile means none.
SCRIPTCOMMAND(cmdchangetop)
{
    int x, y;
    int16_t value = (int16_t)sti(words[3]);
    if (holdercell(map, words, x, y) && (value < 0 || istile(value)))
        map.settop(x, y, value);
}

SCRIPTCOMMAND(cmdchangeheight)
{
    int x, y;
    if (holdercell(map, words, x, y))
        map.setheight(x, y, sti(words[3]));
}

// N counts from the first map object, after the party slots.
SCRIPTCOMMAND(cmdnpcinit)
{
    long long i = (long long)sti(words[1]) + partysize;
    if (!inuse(map, i))
        return;
    fieldobject& o = map.npc[i];
    // Any base is kept: the map drawing leaves out poses that fall off the sheet.
    o.sprite = sti(words[2]);
    o.walktype = sti(words[3]);
    o.triggertype = sti(words[4]);
    o.solidtype = sti(words[5]);
    if (o.triggertype == stepon)
        o.thickness = 0.0;
}

// An index at or beyond the count removes the last object in use.
SCRIPTCOMMAND(cmddelete)
{
    int n = words[1] == "-1" ? scriptholder : sti(words[1]);
    if (n < 0 || map.npccount <= 0)
        return;
    if (n >= map.npccount)
        n = map.npccount - 1;
    map.removenpc(n);
}

// A count below 1 would never end the pan: it arrives in one tick instead.
SCRIPTCOMMAND(cmdcamera)
{
    int n = sti(words[1]);
    if (n == -1)
        n = scriptholder;
    if (!inuse(map, n))
        return;
    int ticks = sti(words[2]);
    hero = n;
    map.camerapan = true;
    map.camerapanticks = ticks < 1 ? 1 : ticks;
}

// Pushed 32 pixels the way the hero faces, still facing where it did.
SCRIPTCOMMAND(cmdhit)
{
    if (!inuse(map, scriptholder) || !inuse(map, hero))
        return;
    fieldobject& holder = map.npc[scriptholder];
    if (holder.hurttimer != 0 || holder.hp <= 0)
        return;
    int facing = holder.dir;
    holder.move(map.npc[hero].dir, 32, false);
    map.passability(scriptholder, sounds, true);
    map.npcanimation(scriptholder);
    holder.dir = facing;
    holder.hurttimer = 20;
    holder.hp--;
    sounds.play(swordsound);
}

// The loop starts and stops only with a change of the weather itself.
SCRIPTCOMMAND(cmdrain)
{
    SAMPLE* rain = sounds.samples[rainsound];
    if (words[1] == "on" && !raining) {
        raining = true;
        if (rain) {
            chargework(samplecharge);
            play_sample(rain, 255, 128, 1000, 1);
        }
    } else if (words[1] == "off" && raining) {
        raining = false;
        if (rain) {
            chargework(samplecharge);
            stop_sample(rain);
        }
    }
}

SCRIPTCOMMAND(cmdplaysound)
{
    sounds.play(sti(words[1]));
}

SCRIPTCOMMAND(cmdimage)
{
    int picture = sti(words[3]);
    if (picture < 0 || picture >= picturecount || images.imagecount >= maximages)
        return;
    images.create(sti(words[1]), sti(words[2]), picture);
}

SCRIPTCOMMAND(cmddestroyimage)
{
    images.destroy();
}

SCRIPTCOMMAND(cmdfadeout)
{
    fadeon = true;
    fadelevel = 0;
    scripttime = fadeoutwait;
}

SCRIPTCOMMAND(cmdfadein)
{
    fadeon = true;
    fadelevel = 255;
    scripttime = fadeinwait;
}

SCRIPTCOMMAND(cmdblackout)
{
    fadelevel = 255;
    fadeon = true;
}

SCRIPTCOMMAND(cmdlightning)
{
    sounds.play(lightningsound);
    fadelevel = 0;
    fadeon = false;
    lightning = true;
    lightningframe = 5;
}
