// STUB: the script engine fills this file.
#include "map/mapclass.h"
void mapclass::loadmap(std::string, textboxclass&, imageclass&, soundclass&) {}
