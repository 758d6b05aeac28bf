// Shared between the tile sheet's files.
#pragma once
#include <functional>
#include <string>

#include "paint.h"

const int T = 32;

// Seeds of the shared ground textures, so that a transition's grass matches
// tile 0 and its path matches the plain path tile.
const uint32_t grassseed = 11, dirtseed = 21, sandseed = 31, waterseed = 41;

picture plaingrass();
// Plain grass with the shadow that an object on it casts.
void shadowongrass(picture& t, double cx, double cy, double rx, double ry, double strength);
// Draws fn nine times, shifted by a whole tile each way, so a pattern that
// runs over an edge comes back on the opposite edge: the tile repeats
// without a seam.
void wrapped(const std::function<void(int, int)>& fn);
// Puts an object picture (drawn on its own, then outlined) onto a tile.
void place(picture& t, picture obj, bool withoutline = true);

// Each returns false for a key it does not know.
bool paintnaturetile(picture& t, const std::string& key);
bool paintbuildingtile(picture& t, const std::string& key);
void tallgrassoverlay(picture& t);
// Sandstone slabs: the shrine's floor, warm against its grey walls.
void pavingtexture(picture& t);
