// Fast paths of the library's drawing for 16-bit memory bitmaps: masked
// sprites, and translucent fills and sprites with the burn blender. Each gives
// pixel for pixel what the library draws, for any int position, and keeps to
// the target bitmap even with its clipping off; any other target, depth, mode
// or blender goes to the library itself.
#ifndef FASTDRAW_H
#define FASTDRAW_H

#include <allegro.h>

// draw_sprite.
void maskedsprite(BITMAP* target, BITMAP* sprite, int x, int y);
// rectfill in the current drawing mode.
void transfill(BITMAP* target, int x1, int y1, int x2, int y2, int color);
// draw_trans_sprite with the current blender.
void transsprite(BITMAP* target, BITMAP* sprite, int x, int y);

#endif
