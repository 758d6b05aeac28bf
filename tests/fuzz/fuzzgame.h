// Shared set-up of the fuzz targets: headless Allegro in a scratch folder,
// the tiny test sheets, short samples, and the five objects.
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

// The scratch folder is the working directory from here on; maps written to
// maps/ there load as the game loads its own.
fuzzgame& fuzzsetup();
// Every global and key back to the start, the boxes and pictures gone, a fresh map.
void fuzzreset(fuzzgame& game);
// Script work one input may spend on ticks; past it the input's run stops
// early (each tick is bounded by the runner itself, this keeps inputs fast).
const long long fuzzworkbudget = 3000000;

#endif
