// A small TrueType text layer on FreeType: one-bit glyphs, one colour,
// whole-pixel advances, no kerning, clipped to the target bitmap.
#ifndef ALFONT_H
#define ALFONT_H

#include <allegro.h>

struct ALFONT_FONT;

int alfont_init();
void alfont_exit();
ALFONT_FONT* alfont_load_font(const char* filename);
void alfont_destroy_font(ALFONT_FONT* f);
// size is the line height in pixels: scaled ascender plus the magnitude of the scaled descender
int alfont_set_font_size(ALFONT_FONT* f, int size);
int alfont_text_height(ALFONT_FONT* f);
int alfont_text_length(ALFONT_FONT* f, const char* text);
void alfont_text_mode(int mode);
// Draws text with its line's top-left corner at (x, y), within the bitmap's
// clip rectangle (the whole bitmap when clipping is off). Only glyphs that
// reach into it are drawn, so a line costs what of it shows, and the walk
// along the characters before the clip.
void alfont_textout(BITMAP* bmp, ALFONT_FONT* f, const char* text, int x, int y, int color);

#endif
