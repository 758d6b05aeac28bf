// STUB: the world model fills this file.
#include "map/mapclass.h"
void mapclass::gettempheight(int) {}
void mapclass::heightpass(int) {}
