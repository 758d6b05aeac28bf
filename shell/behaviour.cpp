/*
 * Moves the map's objects once per tick and then runs down their effect timers. behaviours() picks
 * a step by walktype, and the moving steps share one sequence: move(), passability(),
 * npcanimation(). Enemies go through birth near the hero, chase, hurt pause and death. effects()
 * works on the same objects and ends the hero's attack when a swing has played out.
 */
#include "shell/behaviour.h"

#include <cstdlib>

#include "display/soundclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"
#include "shell/hero.h"
#include "shell/util.h"

// An object with sprite -1 waits until the hero is less than 6 rows and less than 8 columns away:
// 5.9 rows will do, 6.0 will not. The new sprite number keeps the birth from happening twice.
void thunderbirth(int i, mapclass& map, soundclass& sounds)
{
    fieldobject* h = heroobject(map);
    if (!map.validnpc(i) || !h)
        return;
    fieldobject& o = map.npc[i];
    if (o.sprite != -1)
        return;
    if (diff(o.y, h->y) >= 6.0)
        return;
    if (diff(o.x, h->x) >= 8.0)
        return;
    o.sprite = 108;
    o.hp = 3;
    lightning = true;
    lightningframe = 5;
    sounds.play(lightningsound);
}

namespace {

void wanderstep(mapclass& map, int i, soundclass& sounds)
{
    fieldobject& o = map.npc[i];
    // A count of 0 spends one tick on choosing a direction; the next 24 ticks ask for 2 pixels
    // each, 48 in all, before the next choice.
    if (o.walkcounter == 0) {
        o.dir = rand() % 4;
        o.walkcounter = 24;
        return;
    }
    o.walkcounter--;
    o.move(o.dir, 2, false);
    map.passability(i, sounds, true);
    map.npcanimation(i);
}

void slide(mapclass& map, int i, soundclass& sounds)
{
    fieldobject& o = map.npc[i];
    if (o.walkcounter != 1)
        return;
    o.move(o.dir, 16, false);
    // Any result other than -2 ends the slide, and the block then rests until something sets
    // walkcounter to 1 again.
    if (map.passability(i, sounds, true) != -2)
        o.walkcounter = 0;
    map.npcanimation(i);
}

void walkonthespot(mapclass& map, int i, soundclass& sounds)
{
    map.npc[i].move(map.npc[i].dir, 0, false);
    map.passability(i, sounds, true);
    map.npcanimation(i);
}

// Rows first, then columns, 2 pixels each, towards the hero's tile.
void chase(mapclass& map, int i, soundclass& sounds, fieldobject& h)
{
    fieldobject& o = map.npc[i];
    if (o.y > h.y) {
        o.move(up, 2, false);
    } else if (o.y < h.y) {
        o.move(down, 2, false);
    } else {
        // No row step: test where it stands, not a target left from a push
        // or from the map loader's cleared record.
        o.newx = o.x;
        o.newy = o.y;
        o.newxoffset = o.xoffset;
        o.newyoffset = o.yoffset;
    }
    map.passability(i, sounds, true);
    map.npcanimation(i);

    if (o.x > h.x)
        o.move(left, 2, false);
    else if (o.x < h.x)
        o.move(right, 2, false);
    map.passability(i, sounds, true);
    map.npcanimation(i);
}

// Thirteen ticks from hp 0: the kill sound every tick, frames 13 and 14, then gone.
void dying(mapclass& map, int i, soundclass& sounds)
{
    fieldobject& o = map.npc[i];
    // An enemy struck down to -2 starts further along and is gone after 11 ticks instead of 13.
    o.hp--;
    sounds.play(killsound);
    if (o.hp < -6)
        o.frame = 13;
    if (o.hp < -9)
        o.frame = 14;
    if (o.hp < -12)
        map.removenpc(i);
}

void enemystep(mapclass& map, int i, soundclass& sounds)
{
    // Birth comes first because it sets hp to 3; otherwise a waiting enemy with no hp would go
    // straight to dying.
    thunderbirth(i, map, sounds);
    fieldobject& o = map.npc[i];
    fieldobject* h = heroobject(map);
    if (o.hp <= 0) {
        dying(map, i, sounds);
    } else if (o.hurttimer == 0) {
        if (o.sprite >= 0 && h)
            chase(map, i, sounds, *h);
    } else if (o.hurttimer > 0) {
        o.hurttimer--;
        o.frame = 12;
    }
}

// One frame on when the delay has run out; true once past the last frame.
bool advance(smalleffectsclass& e)
{
    if (e.delay > 0)
        return false;
    // The delay is chosen for the frame about to show: with lastframe 2, the step from 1 to 2
    // takes lastdelay.
    e.delay = e.frame == e.lastframe - 1 ? e.lastdelay : e.framedelay;
    e.frame++;
    return e.frame > e.lastframe;
}

}  // namespace

void behaviours(mapclass& map, soundclass& sounds)
{
    // The count is read at every test: a dead enemy's removal lowers it.
    for (int i = 0; i < map.npccount && i < maxnpcs; i++) {
        switch (map.npc[i].walktype) {
        case wander:
            wanderstep(map, i, sounds);
            break;
        case slidingblock:
            slide(map, i, sounds);
            break;
        case walkonspot:
            walkonthespot(map, i, sounds);
            break;
        case enemy:
            enemystep(map, i, sounds);
            break;
        default:
            break;
        }
    }
}

void effects(mapclass& map)
{
    for (int j = 0; j < map.npccount && j < maxnpcs; j++) {
        fieldobject& o = map.npc[j];
        int n = o.effectcount;
        for (int e = 0; e < n && e < 10; e++) {
            smalleffectsclass& E = o.effect[e];
            if (E.type == 0) {
                E.delay--;
                if (advance(E))
                    o.deleteeffect(e);
            } else if (E.type == 1) {
                // When attacking has been cleared elsewhere, as by a turn in walkstep(), the swing
                // is dropped without another frame.
                if (!attacking) {
                    o.deleteeffect(e);
                    continue;
                }
                E.delay--;
                // The pose is taken before advance() raises the frame, so the number past the last
                // one is not shown.
                o.frame = 12 + E.frame;
                if (advance(E)) {
                    stopattack();
                    o.deleteeffect(e);
                }
            }
        }
    }
}
