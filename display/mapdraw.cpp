// STUB: the map drawing fills this file.
#include "map/mapclass.h"
#include "display/graphicsclass.h"
void mapclass::drawmap(graphicsclass&) {}
void mapclass::draweffect(int, int, int, graphicsclass&, bool) {}
