// What moving objects do on their own each tick, and their effect timers.
#ifndef BEHAVIOUR_H
#define BEHAVIOUR_H

class mapclass;
class soundclass;

void thunderbirth(int i, mapclass& map, soundclass& sounds);
void behaviours(mapclass& map, soundclass& sounds);
void effects(mapclass& map);

#endif
