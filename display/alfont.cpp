// STUB: the text layer fills this file.
#include "display/alfont.h"
struct ALFONT_FONT { int size; };
int alfont_init() { return 0; }
void alfont_exit() {}
ALFONT_FONT* alfont_load_font(const char*) { return new ALFONT_FONT{0}; }
void alfont_destroy_font(ALFONT_FONT* f) { delete f; }
int alfont_set_font_size(ALFONT_FONT* f, int size) { f->size = size; return 0; }
int alfont_text_height(ALFONT_FONT* f) { return f->size; }
int alfont_text_length(ALFONT_FONT*, const char*) { return 0; }
void alfont_text_mode(int) {}
void alfont_textout(BITMAP*, ALFONT_FONT*, const char*, int, int, int) {}
