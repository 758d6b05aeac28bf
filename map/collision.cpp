// STUB: the world model fills this file.
#include "map/mapclass.h"
int mapclass::passability(int, soundclass&, bool) { return -2; }
