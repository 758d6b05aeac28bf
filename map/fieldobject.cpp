// STUB: the world model fills this file.
#include "map/fieldobject.h"
#include "map/mapclass.h"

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
void fieldobject::init(int nx, int ny, int nsprite, int nwalktype, int ntriggertype, std::string nname)
{
    x = nx;
    y = ny;
    sprite = nsprite;
    walktype = nwalktype;
    triggertype = ntriggertype;
    name = nname;
}
void fieldobject::move(int, int, bool) {}
void fieldobject::addeffect(int, int, int, int, int, int, int, bool) {}
void fieldobject::deleteeffect(int) {}
void mapclass::calculatecornercoor() {}
void mapclass::npcanimation(int) {}
