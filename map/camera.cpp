// STUB: the world model fills this file.
#include "map/mapclass.h"
void mapclass::centercam(int) {}
void mapclass::camerastep() {}
