// Shared set-up of the fuzz targets: headless Allegro, the game's data, the five objects.
#ifndef FUZZGAME_H
#define FUZZGAME_H

#include <string>

class graphicsclass;
class imageclass;
class textboxclass;
class soundclass;
class mapclass;

struct fuzzgame
{
    graphicsclass* graphics;
    imageclass* images;
    textboxclass* textboxes;
    soundclass* sounds;
    mapclass* map;
};

// Starts Allegro headless in a scratch folder that sees the built game data;
// maps written to maps/ there can be loaded as the game loads its own.
fuzzgame& fuzzsetup();
// Every global and key back to the start, the boxes and pictures gone, a fresh map.
void fuzzreset(fuzzgame& game);

#endif
