// Ground heights from the cells, stacking of overlapping objects, falling.
#include <algorithm>

#include "map/mapclass.h"
#include "shell/util.h"
#include "shell/work.h"

void mapclass::gettempheight(int i)
{
    if (!validnpc(i))
        return;
    fieldobject& o = npc[i];
    bool leftcolumn = o.xoffset < 0;
    // The row above counts only from its ninth pixel.
    bool rowabove = o.yoffset < -8;
    o.tempheight = atheight(o.x, o.y);
    if (leftcolumn && atheight(o.x - 1, o.y) > o.tempheight)
        o.tempheight = atheight(o.x - 1, o.y);
    if (rowabove && atheight(o.x, o.y - 1) > o.tempheight)
        o.tempheight = atheight(o.x, o.y - 1);
    if (leftcolumn && rowabove && atheight(o.x - 1, o.y - 1) > o.tempheight)
        o.tempheight = atheight(o.x - 1, o.y - 1);
}

// Does one of a's corners lie in b's box of this tick?
static bool overlaps(const fieldobject& a, const fieldobject& b)
{
    const int px[4] = {a.cornerx1, a.cornerx1 + 31, a.cornerx2 - 31, a.cornerx2};
    const int py[4] = {a.cornery1, a.cornery1, a.cornery2, a.cornery2};
    for (int c = 0; c < 4; c++)
        if (inbox(b.cornerx1, b.cornery1, b.cornerx2, b.cornery2, px[c], py[c]))
            return true;
    return false;
}

void mapclass::heightpass(int i)
{
    if (!validnpc(i))
        return;
    fieldobject& o = npc[i];

    nearcount = 0;
    int count = std::clamp(npccount, 0, maxnpcs);
    for (int j = 0; j < count; j++)
        if (inbox(o.x - 1, o.y - 1, o.x + 2, o.y + 2, npc[j].x, npc[j].y))
            nearlist[nearcount++] = j;
    chargework(stackscancharge * count + stackpaircharge * nearcount);

    // The upper one of an overlapping pair stands on the lower one; at equal
    // heights i is the upper one.
    for (int n = 0; n < nearcount; n++) {
        int j = nearlist[n];
        if (j == i || !overlaps(o, npc[j]))
            continue;
        fieldobject& upper = npc[j].height > o.height ? npc[j] : o;
        fieldobject& lower = &upper == &o ? npc[j] : o;
        double standing = lower.height + lower.thickness;
        if (standing > upper.tempheight)
            upper.tempheight = standing;
    }

    if (!o.jumping && o.height > o.tempheight) {
        o.height -= 0.5;
        o.frame = 2;
    }
    if (o.tempheight > o.height)
        o.height = o.tempheight;
}
