// Whether an object may take its move target, and what the target meets:
// cells, other objects by their solidity, pushing, and contact damage.
#include <algorithm>

#include "display/soundclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"
#include "shell/util.h"
#include "shell/work.h"

// Another object may stand this far above or below and still be met.
static const double reach = 3.625;

static bool hurts(const fieldobject& o) { return o.walktype > 5; }

// Knock-backs whose own test is running. That test runs before the hurt
// timer is set, so it can meet a hurting object and knock the hero back
// again, towards where he came from. Our end of such a chain: no knock-back
// starts inside the second one's test. Between two hurting objects the chain
// would never end by itself. Where it would (a block pushed by one
// knock-back changes what a later one meets), it is cut all the same, so a
// chain costs the hero at most two hit points, not one for each knock-back.
static int knockdepth = 0;
static const int deepestknockback = 2;

// Knocks the hero 32 pixels back against its facing; the facing stays.
static void knockback(mapclass& map, soundclass& sounds)
{
    fieldobject& h = map.npc[hero];
    int d = h.dir;
    h.move(backwards(d), 32, false);
    knockdepth++;
    map.passability(hero, sounds, true);
    knockdepth--;
    map.npcanimation(hero);
    h.dir = d;
    h.hurttimer = 70;
    h.hp--;
    sounds.play(hitsound);
}

int mapclass::passability(int i, soundclass& sounds, bool commit)
{
    if (!validnpc(i))
        return -1;
    fieldobject& o = npc[i];

    // The four cells the target box touches.
    int xl = o.newxoffset < 0 ? o.newx - 1 : o.newx;
    int yt = o.newyoffset < 0 ? o.newy - 1 : o.newy;
    const int cellx[4] = {xl, o.newx, o.newx, xl};
    const int celly[4] = {yt, o.newy, yt, o.newy};
    if (o.triggertype != ghost) {
        bool climbs = o.walktype != slidingblock;
        for (int c = 0; c < 4; c++) {
            if (atpos(cellx[c], celly[c]) < 0 || (climbs && atheight(cellx[c], celly[c]) > o.height)) {
                o.animated = true;
                o.contact = mapcontact;
                o.contactobject = 0;
                return -1;
            }
        }
    }

    // The target's corners against every other object's box of this tick.
    const int left = o.newx * 32 + o.newxoffset;
    const int top = o.newy * 32 + o.newyoffset;
    const int cornerx[4] = {left, left, left + 31, left + 31};
    const int cornery[4] = {top, top + 31, top, top + 31};
    auto blockedby = [&](int k) {
        o.animated = true;
        if (commit) {
            o.contact = objectcontact;
            o.contactobject = k;
        }
        return k;
    };
    bool touched = false;
    bool knockedback = false;
    int count = std::min(npccount, maxnpcs);
    for (int k = 0; k < count; k++) {
        if (k == i)
            continue;
        chargework(objecttestcharge);
        fieldobject& other = npc[k];
        bool met = false;
        for (int c = 0; c < 4 && !met; c++)
            met = inbox(other.cornerx1, other.cornery1, other.cornerx2, other.cornery2, cornerx[c], cornery[c]);
        if (!met || other.triggertype == ghost)
            continue;
        if (diff(other.height, o.height) > reach && other.triggertype != stepon)
            continue;

        if (((hurts(other) && i == hero) || (hurts(o) && k == hero)) && !attacking && npc[hero].hurttimer == 0 &&
            other.hurttimer == 0) {
            // The chain is cut: no knock-back, no blow and no sound.
            if (knockdepth == deepestknockback)
                return blockedby(k);
            knockback(*this, sounds);
            knockedback = knockedback || i == hero;
        }

        int a = other.solidtype;
        int b = o.solidtype;
        if ((a == solid && b == solid) || (a == solid && b == pushable) || (a == pushable && b == pushable))
            return blockedby(k);
        if (a == passthrough || b == passthrough) {
            if (!commit)
                return k;
            o.contact = touchcontact;
            o.contactobject = k;
            touched = true;
            continue;
        }
        if (a == pushable && b == solid) {
            if (!commit)
                return k;
            if (other.walktype == slidingblock) {
                if (other.walkcounter == 1) {
                    o.animated = true;
                    return k;
                }
                other.move(o.dir, 16, false);
                other.walkcounter = 1;
            } else {
                other.move(o.dir, 8, false);
            }
            o.contact = objectcontact;
            o.contactobject = k;
            if (passability(k, sounds, true) != -2) {
                o.animated = true;
                return k;
            }
            touched = true;
        }
    }

    if (!commit)
        return -2;
    if (!touched) {
        o.contact = nocontact;
        o.contactobject = 0;
    }
    // A hero knocked back inside its own test stays where that test left
    // it, a place it was tested free to take (or where it stood); the
    // target it was walking to is dropped.
    if (!knockedback) {
        o.x = o.newx;
        o.y = o.newy;
        o.xoffset = o.newxoffset;
        o.yoffset = o.newyoffset;
    }
    return -2;
}
