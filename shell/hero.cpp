/*
 * Turns the keys of a tick into the hero's swings, talks, jumps and steps, and keeps blinking,
 * poses and jumps going. logictick() calls hurtblink(), herokeys(), standingposes() and jumprise()
 * in that order, so a later one can override the frame an earlier one chose. A swing raises
 * attacking and playerlock together, and herokeys() stops early while playerlock is set.
 */
#include "shell/hero.h"

#include <cmath>

#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/globals.h"
#include "shell/input.h"
#include "shell/menu.h"

void attack()
{
    attacking = true;
    playerlock = true;
}

void stopattack()
{
    attacking = false;
    playerlock = false;
}

// Null when the index fails validnpc(). The pointer names a slot, so fetch it again after anything
// that removes objects or changes hero.
fieldobject* heroobject(mapclass& map)
{
    if (!map.validnpc(hero))
        return nullptr;
    return &map.npc[hero];
}

void hurtblink(mapclass& map)
{
    fieldobject* h = heroobject(map);
    if (!h)
        return;
    if (h->hurttimer > 0) {
        orventhurt = !orventhurt;
        h->hurttimer--;
    } else {
        // Sprite 0 is put back on each tick without a hurt timer, so another sprite given to the
        // hero does not outlast the next such tick.
        orventhurt = false;
        h->sprite = 0;
        h->hurttimer = 0;
    }
}

namespace {

// The swing effect for each facing (down, up, left, right).
struct swingplace {
    int xoffset;
    int yoffset;
    int firstframe;
    bool front;
};
const swingplace swingplaces[4] = {
    {-16, 14, 6, true},
    {-16, -14, 0, false},
    {-32, 0, 9, true},
    {3, 4, 3, true},
};

void swing(fieldobject& h)
{
    if (h.dir >= 0 && h.dir < 4) {
        const swingplace& s = swingplaces[h.dir];
        h.addeffect(s.xoffset, s.yoffset, 1, s.firstframe, 2, 2, 8, s.front);
    }
    attack();
}

// The object in front of the hero starts its script when it is a talker.
void lookahead(mapclass& map, fieldobject& h, soundclass& sounds)
{
    // confirm() swings first, so when that swing went ahead the reach is 32 and the name gets
    // "_attack"; with canattack false and no attack running, it is 16 and the plain name.
    h.move(h.dir, attacking ? 32 : 16, false);
    scriptholder = map.passability(hero, sounds, false);
    if (!map.validnpc(scriptholder) || map.npc[scriptholder].triggertype != talk)
        return;
    namescript(map.npc[scriptholder].name);
    if (attacking)
        scriptname += "_attack";
    map.startposition();
    scripttime = 0;
    scriptmode = 0;
    scriptcount = 0;
}

void confirm(mapclass& map, textboxclass& textboxes, soundclass& sounds, fieldobject* h)
{
    if (!attacking && canattack && scripttime != textwait && !playerlock && h)
        swing(*h);
    if (scriptname == "NULL") {
        if (h)
            lookahead(map, *h, sounds);
    } else if (scripttime == textwait) {
        if (textboxes.boxcount > 0)
            textboxes.destroy(-1);
        scripttime = 0;
    }
}

void walkstep(mapclass& map, fieldobject& h, soundclass& sounds, int d)
{
    if (h.dir != d)
        stopattack();
    h.move(d, 8, false);
    map.passability(hero, sounds, true);
    map.npcanimation(hero);
}

// The axes are stepped one after the other, so left and up together ask for 8 each way, and a step
// blocked on one axis leaves the other to be tried. Left wins over right, and up over down.
void walk(mapclass& map, fieldobject& h, soundclass& sounds)
{
    if (kpress[kleft])
        walkstep(map, h, sounds, left);
    else if (kpress[kright])
        walkstep(map, h, sounds, right);
    if (kpress[kup])
        walkstep(map, h, sounds, up);
    else if (kpress[kdown])
        walkstep(map, h, sounds, down);
}

}  // namespace

void herokeys(mapclass& map, textboxclass& textboxes, soundclass& sounds)
{
    fieldobject* h = heroobject(map);
    if (khit[kconfirm])
        confirm(map, textboxes, sounds, h);
    // Tested after confirm(), since a swing begun there sets the lock for this same tick.
    if (playerlock)
        return;
    if (khit[ksquare]) {
        raining = !raining;
        lightning = true;
        lightningframe = 5;
        sounds.play(lightningsound);
    }
    if (khit[kcancel] && h && !h->jumping && h->height == h->tempheight) {
        h->jumppower = 6;
        h->jumpdelay = 2;
        h->jumping = true;
    }
    if (khit[kmenu])
        openmainmenu(textboxes);
    if (h)
        walk(map, *h, sounds);
}

void standingposes(mapclass& map)
{
    for (int i = 0; i < map.npccount && i < maxnpcs; i++)
        if (!map.npc[i].animated)
            map.npc[i].frame = 0;
    fieldobject* h = heroobject(map);
    if (h && h->contact == mapcontact)
        h->frame = 0;
}

// Every second tick takes 1 off the power and adds a quarter of the new power's root to the
// height. From power 6 the gains run from sqrt(5)/4 down to 0, about 2.1 in 12 ticks, and the 13th
// clears jumping.
void jumprise(mapclass& map, int i)
{
    if (!map.validnpc(i))
        return;
    fieldobject& o = map.npc[i];
    if (!o.jumping)
        return;
    if (o.jumppower > 0) {
        o.jumpdelay--;
        if (o.jumpdelay == 0) {
            o.jumppower--;
            o.height += std::sqrt((double)o.jumppower) / 4.0;
        }
        if (o.jumpdelay <= 0)
            o.jumpdelay = 2;
    } else {
        o.jumping = false;
    }
    o.frame = 2;
}
