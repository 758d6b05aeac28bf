// The map object: construction, the tile accessors and the object records.
#include "map/mapclass.h"

#include "shell/work.h"

mapclass::mapclass()
    : nearcount(0), nearlist(), camerapan(false), camerapanticks(0), mapwidth(100), mapheight(100),
      camerax(0.0), cameray(0.0), cameraxoff(0.0), camerayoff(0.0), npccount(0), textfirstline(false),
      scriptlinecount(0), runautoscript(false), flag(), normaltile(), toptile(), tileheight()
{
}

mapclass::~mapclass() {}

bool mapclass::inside(int x, int y) { return x >= 0 && y >= 0 && x < mapwidth && y < mapheight; }

bool mapclass::validnpc(int i) { return i >= 0 && i < maxnpcs; }

int mapclass::atpos(int x, int y) { return inside(x, y) ? normaltile[x][y] : -1; }
int mapclass::attop(int x, int y) { return inside(x, y) ? toptile[x][y] : -1; }
int mapclass::atheight(int x, int y) { return inside(x, y) ? tileheight[x][y] : 0; }

// Cells keep the low 16 bits of what they are given.
void mapclass::setnormal(int x, int y, int value)
{
    if (inside(x, y))
        normaltile[x][y] = (int16_t)value;
}

void mapclass::settop(int x, int y, int value)
{
    if (inside(x, y))
        toptile[x][y] = (int16_t)value;
}

void mapclass::setheight(int x, int y, int value)
{
    if (inside(x, y))
        tileheight[x][y] = (int16_t)value;
}

// The effects, hurt timer and maximum stay with the slot.
void mapclass::copynpc(int dst, int src)
{
    if (!validnpc(dst) || !validnpc(src))
        return;
    fieldobject& d = npc[dst];
    const fieldobject& s = npc[src];
    d.name = s.name;
    d.x = s.x;
    d.y = s.y;
    d.xoffset = s.xoffset;
    d.yoffset = s.yoffset;
    d.newx = s.newx;
    d.newy = s.newy;
    d.newxoffset = s.newxoffset;
    d.newyoffset = s.newyoffset;
    d.cornerx1 = s.cornerx1;
    d.cornery1 = s.cornery1;
    d.cornerx2 = s.cornerx2;
    d.cornery2 = s.cornery2;
    d.spareint = s.spareint;
    d.walkcounter = s.walkcounter;
    d.dir = s.dir;
    d.frame = s.frame;
    d.animcounter = s.animcounter;
    d.jumpdelay = s.jumpdelay;
    d.triggertype = s.triggertype;
    d.sprite = s.sprite;
    d.contact = s.contact;
    d.contactobject = s.contactobject;
    d.walktype = s.walktype;
    d.solidtype = s.solidtype;
    d.jumppower = s.jumppower;
    d.height = s.height;
    d.tempheight = s.tempheight;
    d.thickness = s.thickness;
    d.animated = s.animated;
    d.spareflag = s.spareflag;
    d.jumping = s.jumping;
    d.hp = s.hp;
}

// The effects, hurt timer, hit points and maximum stay as they were.
void mapclass::clearnpc(int i)
{
    if (!validnpc(i))
        return;
    static const objectname null("NULL");
    fieldobject& o = npc[i];
    o.name = null;
    o.x = o.y = o.xoffset = o.yoffset = 0;
    o.newx = o.newy = o.newxoffset = o.newyoffset = 0;
    o.cornerx1 = o.cornery1 = o.cornerx2 = o.cornery2 = 0;
    o.spareint = o.walkcounter = o.dir = o.frame = o.animcounter = o.jumpdelay = 0;
    o.triggertype = o.sprite = o.contact = o.contactobject = 0;
    o.walktype = o.solidtype = o.jumppower = 0;
    o.height = o.tempheight = o.thickness = 0.0;
    o.animated = o.spareflag = o.jumping = false;
}

// Every later object moves down one slot; indexes held elsewhere are not
// adjusted. At or beyond the last object only the count drops.
void mapclass::removenpc(int n)
{
    if (n < 0 || npccount <= 0)
        return;
    for (int j = n; j < npccount - 1 && j + 1 < maxnpcs; j++) {
        chargework(objectcopycharge);
        copynpc(j, j + 1);
    }
    npccount--;
}
