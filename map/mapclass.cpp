// STUB: the world model fills this file.
#include "map/mapclass.h"

mapclass::mapclass()
    : nearcount(0), camerapan(false), camerapanticks(0), mapwidth(100), mapheight(100), camerax(0.0),
      cameray(0.0), cameraxoff(0.0), camerayoff(0.0), npccount(0), textfirstline(false), scriptlinecount(0),
      runautoscript(false), flag(), normaltile(), toptile(), tileheight()
{
}
mapclass::~mapclass() {}
bool mapclass::inside(int x, int y) { return x >= 0 && y >= 0 && x < mapwidth && y < mapheight; }
int mapclass::atpos(int x, int y) { return inside(x, y) ? normaltile[x][y] : -1; }
int mapclass::attop(int x, int y) { return inside(x, y) ? toptile[x][y] : -1; }
int mapclass::atheight(int x, int y) { return inside(x, y) ? tileheight[x][y] : 0; }
void mapclass::setnormal(int x, int y, int value) { if (inside(x, y)) normaltile[x][y] = (int16_t)value; }
void mapclass::settop(int x, int y, int value) { if (inside(x, y)) toptile[x][y] = (int16_t)value; }
void mapclass::setheight(int x, int y, int value) { if (inside(x, y)) tileheight[x][y] = (int16_t)value; }
void mapclass::copynpc(int, int) {}
void mapclass::clearnpc(int) {}
void mapclass::removenpc(int) {}
