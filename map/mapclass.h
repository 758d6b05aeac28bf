// The one map: field objects, tile layers, camera, statements and flags.
#ifndef MAPCLASS_H
#define MAPCLASS_H

#include <cstdint>
#include <string>

#include "map/fieldobject.h"

class graphicsclass;
class textboxclass;
class imageclass;
class soundclass;

const int maxnpcs = 103;
const int maxmapsize = 100;
const int maxflags = 1000;
const int maxstatements = 2000;
// Loads nested through "changemap" in "init" scripts; a load deeper than this
// reads its files but runs no "init", which ends a chain of maps that keep
// changing to each other.
const int maxloaddepth = 8;

class mapclass
{
public:
    mapclass();
    ~mapclass();

    // Tiles; outside the map: impassable, no top tile, height 0.
    int atpos(int x, int y);
    int attop(int x, int y);
    int atheight(int x, int y);
    void setnormal(int x, int y, int value);
    void settop(int x, int y, int value);
    void setheight(int x, int y, int value);
    bool inside(int x, int y);
    bool validnpc(int i);    // i names a slot of npc[]

    // Object records
    void copynpc(int dst, int src);
    void clearnpc(int i);
    void removenpc(int n);   // shifts every later object down one slot

    // Files
    void loadmap(std::string path, textboxclass& textboxes, imageclass& images, soundclass& sounds);
    void readfiles(const std::string& path);   // the two files of a load, before its "init" run
    void runinit(textboxclass& textboxes, imageclass& images, soundclass& sounds);

    // Movement, collision, heights
    void calculatecornercoor();
    void npcanimation(int i);
    int passability(int i, soundclass& sounds, bool commit);
    void gettempheight(int i);
    void heightpass(int i);

    // Camera
    void centercam(int i);
    void camerastep();      // one pan step, or following the hero

    // Drawing
    void drawmap(graphicsclass& g);
    void draweffect(int i, int x, int y, graphicsclass& g, bool front);

    // Scripts
    void startposition();
    void startsub(std::string label);
    void process(textboxclass& textboxes, imageclass& images, soundclass& sounds);

    fieldobject npc[maxnpcs];
    int nearcount;
    int nearlist[maxnpcs];
    bool camerapan;
    int camerapanticks;
    int mapwidth;
    int mapheight;
    double camerax;
    double cameray;
    double cameraxoff;
    double camerayoff;
    int npccount;
    bool textfirstline;
    int scriptlinecount;
    std::string autoscript;
    bool runautoscript;
    int flag[maxflags];
    std::string scriptline[maxstatements];
    int16_t normaltile[maxmapsize][maxmapsize];
    int16_t toptile[maxmapsize][maxmapsize];
    int16_t tileheight[maxmapsize][maxmapsize];
};

#endif
