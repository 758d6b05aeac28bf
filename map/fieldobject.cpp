// Field objects: start values, move targets, effects; the boxes of the tick
// and the walking cycle.
#include "map/fieldobject.h"

#include <ostream>

#include "map/mapclass.h"

// The function's static string outlives its callers, so str() can return a reference even for a
// name that has no text.
const std::string& objectname::none()
{
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& out, const objectname& name)
{
    return out << name.str();
}

smalleffectsclass::smalleffectsclass()
    : frame(0), delay(0), type(0), framedelay(0), lastdelay(0), firstframe(0), lastframe(0), xoffset(0),
      yoffset(0), front(true)
{
}

fieldobject::fieldobject()
    : x(0), y(0), xoffset(0), yoffset(0), newx(0), newy(0), newxoffset(0), newyoffset(0), cornerx1(0),
      cornery1(0), cornerx2(0), cornery2(0), spareint(0), walkcounter(0), dir(0), frame(0), animcounter(0),
      jumpdelay(0), triggertype(0), sprite(0), contact(0), contactobject(0), walktype(0), solidtype(0),
      jumppower(0), effectcount(0), height(0.0), tempheight(0.0), thickness(0.0), animated(false),
      spareflag(false), jumping(false), hurttimer(0), hp(0), maxhp(0)
{
}

// Resets only part of the object: solidtype, thickness, jumppower, hp and maxhp, among others,
// keep their old values, so whoever reuses a slot must set them where they matter.
void fieldobject::init(int nx, int ny, int nsprite, int nwalktype, int ntriggertype, std::string nname)
{
    x = nx;
    y = ny;
    sprite = nsprite;
    walktype = nwalktype;
    triggertype = ntriggertype;
    name = std::move(nname);
    xoffset = yoffset = 0;
    dir = frame = animcounter = contact = walkcounter = effectcount = hurttimer = 0;
    height = tempheight = 0.0;
    spareflag = jumping = false;
}

int keeptile(long long tile)
{
    return tile < -farthesttile ? -farthesttile : tile > farthesttile ? farthesttile : (int)tile;
}

// Brings an offset into -31..0 by carrying whole tiles (in one step, so
// that a huge distance from a script costs no time and cannot overflow).
static void carry(int& tile, int& offset, long long moved)
{
    // Positive distances round up to whole tiles and negative ones round toward zero, which leaves
    // the offset in -31..0. A distance of 8 gives one tile and offset -24; -40 gives minus one
    // tile and offset -8; -32 gives minus one tile and offset 0.
    long long tiles = moved > 0 ? (moved + 31) / 32 : -(-moved / 32);
    tile = keeptile(tile + tiles);
    offset = (int)(moved - tiles * 32);
}

// Works out the target from the present position and stores it in the new fields. Without commit
// the object stays put, so that passability can test the target and take it; with commit it is
// taken untested. An unknown direction adds no distance and leaves dir alone.
void fieldobject::move(int ndir, int pixels, bool commit)
{
    long long movedx = xoffset;
    long long movedy = yoffset;
    switch (ndir) {
    case down: movedy += pixels; dir = ndir; break;
    case up: movedy -= pixels; dir = ndir; break;
    case left: movedx -= pixels; dir = ndir; break;
    case right: movedx += pixels; dir = ndir; break;
    }
    newx = x;
    newy = y;
    carry(newy, newyoffset, movedy);
    carry(newx, newxoffset, movedx);
    if (commit) {
        x = newx;
        y = newy;
        xoffset = newxoffset;
        yoffset = newyoffset;
    }
}

// The count wraps at ten, so a tenth effect empties the list.
void fieldobject::addeffect(int nxoffset, int nyoffset, int ntype, int nfirstframe, int nlastframe, int nframedelay,
                            int nlastdelay, bool nfront)
{
    if (effectcount < 0 || effectcount > 9)
        effectcount = 0;
    smalleffectsclass& e = effect[effectcount];
    e.xoffset = nxoffset;
    e.yoffset = nyoffset;
    e.type = ntype;
    e.firstframe = nfirstframe;
    e.lastframe = nlastframe;
    e.framedelay = nframedelay;
    e.lastdelay = nlastdelay;
    e.front = nfront;
    e.frame = 0;
    // The delay starts full, so that the first frame has its own time too.
    e.delay = nframedelay;
    effectcount = (effectcount + 1) % 10;
}

// Always the top effect goes, whatever e says; an empty list stays empty.
void fieldobject::deleteeffect(int)
{
    if (effectcount > 0)
        effectcount--;
}

// Fixes every object's box for the tick; passability and the stacking test compare against these
// corners, not against later moves. Tile 5 with offset -10 spans pixels 150 to 181, both ends
// included.
void mapclass::calculatecornercoor()
{
    for (int i = 0; i < npccount; i++) {
        fieldobject& o = npc[i];
        // Clearing this lets npcanimation advance the object once more.
        o.animated = false;
        o.cornerx1 = o.x * 32 + o.xoffset;
        o.cornery1 = o.y * 32 + o.yoffset;
        o.cornerx2 = o.cornerx1 + 31;
        o.cornery2 = o.cornery1 + 31;
    }
}

// Frames 0, 0, 1, 1, 1, 0, 0, 0, 2, 2, 2, 0 from a standing start.
void mapclass::npcanimation(int i)
{
    // The flag allows one step between clearings, and passability sets it on a blocked object to
    // hold its walking frame.
    if (!validnpc(i) || npc[i].animated)
        return;
    fieldobject& o = npc[i];
    o.animcounter = (o.animcounter + 1) % 12;
    if (o.animcounter < 3)
        o.frame = 0;
    else if (o.animcounter < 6)
        o.frame = 1;
    else if (o.animcounter < 9)
        o.frame = 0;
    else
        o.frame = 2;
    o.animated = true;
}
