// Shared painting helpers: materials, shaded shapes and textures that all
// sheets use, so the art keeps one look (dark outline, four shades, light
// from the top left).
#pragma once
#include "picture.h"

namespace mat {
extern const ramp grass, dirt, sand, water, stone, wood, plaster, roofred, roofslate, rock,
    leaves, leavesautumn, pine, bark, iron, gold, ice, cloth, skin;
}

// Light falls from the top left, a little from the front.
double lightat(double nx, double ny);  // normal's x and y (screen), z implied

// Picks a ramp shade for a brightness in 0..1; the 4x4 Bayer matrix mixes
// two neighbouring shades in a band around each step (dither 0 turns it off).
colour shadepick(const ramp& r, double v, int x, int y, double dither = 0.08);

// A lit ellipsoid (rocks, bushes, barrels seen from above).
void blob(picture& p, double cx, double cy, double rx, double ry, const ramp& r,
          double dither = 0.08);
// A lumpy foliage mass made of many small lit blobs inside an ellipse.
void foliage(picture& p, double cx, double cy, double rx, double ry, const ramp& r, uint32_t seed);
// Soft shadow cast to the lower right: darkens opaque pixels of p inside the ellipse.
void castshadow(picture& p, double cx, double cy, double rx, double ry, double strength = 0.7);

// A rectangle lit on its top and left edges and shaded on the others.
void bevel(picture& p, int x1, int y1, int x2, int y2, const ramp& r);
// A post or upright beam: lit left edge, dark right edge.
void post(picture& p, int x, int y1, int y2, int width, const ramp& r);
// Upright planks side by side, each width pixels wide, their tones alternating.
void planks(picture& p, int x1, int y1, int x2, int y2, int width, const ramp& r);
// A wooden board with lines of carved writing.
void signboard(picture& p, int x1, int y1, int x2, int y2, int lines);
// A boulder: a lit ellipsoid with a smaller lump on its upper side and a crack.
void boulder(picture& p, double cx, double cy, double rx, double ry);

// Darkens or lightens existing opaque pixels inside a rectangle.
void tint(picture& p, int x1, int y1, int x2, int y2, double f);

// Seamless ground textures for a whole 32 by 32 tile.
void grasstexture(picture& t, uint32_t seed, int tufts);
void dirttexture(picture& t, uint32_t seed, int stones);
void sandtexture(picture& t, uint32_t seed);
void watertexture(picture& t, uint32_t seed, int glints);
void thickettexture(picture& t, uint32_t seed);
void woodfloortexture(picture& t, bool knot);
