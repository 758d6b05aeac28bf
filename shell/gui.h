// The status display in the top-left corner.
#ifndef GUI_H
#define GUI_H

class graphicsclass;
class mapclass;

void showgui();
void hidegui();
void drawgui(graphicsclass& g, mapclass& map);
void guislide();

#endif
