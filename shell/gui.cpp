// STUB: the status display fills this file.
#include "shell/gui.h"
void showgui() {}
void hidegui() {}
void drawgui(graphicsclass&, mapclass&) {}
void guislide() {}
