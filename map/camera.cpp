// The camera: following the hero inside the follow band, and the pan.
#include <cmath>

#include "map/mapclass.h"
#include "shell/globals.h"

void mapclass::centercam(int i)
{
    if (!validnpc(i))
        return;
    const fieldobject& o = npc[i];
    if (o.x > 9 && o.x + 10 < mapwidth) {
        camerax = o.x - 9;
        cameraxoff = o.xoffset;
    }
    if (o.y > 7 && o.y + 7 < mapheight) {
        cameray = o.y - 7;
        camerayoff = o.yoffset;
    }
}

// Keeps the tile whole by moving whole tiles between offset and tile: first
// while the offset is above 0, then while it is below -31 (counted at once,
// as the two loops would).
static void carry(double& tile, double& offset)
{
    if (offset > 0) {
        double n = std::ceil(offset / 32);
        offset -= 32 * n;
        tile += n;
    }
    if (offset < -31) {
        double n = std::ceil((-31 - offset) / 32);
        offset += 32 * n;
        tile -= n;
    }
}

// One step of a pan towards the hero's followed position: the distance left
// divided by the ticks left. A count below 1 counts as 1.
static void panstep(mapclass& map)
{
    if (map.camerapanticks < 1)
        map.camerapanticks = 1;
    if (map.validnpc(hero)) {
        const fieldobject& h = map.npc[hero];
        double tx = h.x * 32.0 + h.xoffset - 288;
        double ty = h.y * 32.0 + h.yoffset - 224;
        double sx = (tx - map.camerax * 32 - map.cameraxoff) / map.camerapanticks;
        double sy = (ty - map.cameray * 32 - map.camerayoff) / map.camerapanticks;
        map.cameraxoff += sx;
        carry(map.camerax, map.cameraxoff);
        map.camerayoff += sy;
        carry(map.cameray, map.camerayoff);
    }
    map.camerapanticks--;
    if (map.camerapanticks == 0)
        map.camerapan = false;
}

void mapclass::camerastep()
{
    if (camerapan)
        panstep(*this);
    else
        centercam(hero);
}
