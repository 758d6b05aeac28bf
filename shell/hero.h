// The hero's steps of the tick: hurt blink, keys, standing poses, jump rise.
#ifndef HERO_H
#define HERO_H

class mapclass;
class textboxclass;
class soundclass;
class fieldobject;

void attack();
void stopattack();
void hurtblink(mapclass& map);
void herokeys(mapclass& map, textboxclass& textboxes, soundclass& sounds);
void standingposes(mapclass& map);
void jumprise(mapclass& map, int i);

// The object that `hero` names, or null when a script has set it outside the object array.
fieldobject* heroobject(mapclass& map);

#endif
