// Shared set-up of the fuzz targets: headless Allegro in a scratch folder,
// the tiny test sheets and short samples; and the ticks under the oracles for
// work and memory that no bound counts.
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

// One tick of the game, then the oracles: a tick that takes far longer than
// the work it charged can explain holds work that is not counted, and memory
// that has grown far beyond what one input's files and boxes need is kept by
// something that should have given it back. Either aborts with the figures,
// so that libFuzzer keeps the input as a crash.
void fuzztick(fuzzgame& game);

#endif
