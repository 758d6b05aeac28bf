// Every picture the game draws, the back buffer, the font and the drawing primitives.
#ifndef GRAPHICSCLASS_H
#define GRAPHICSCLASS_H

#include <allegro.h>

#include <string>

#include "display/alfont.h"

class imageclass;
class textboxclass;

extern PALETTE dummypal;

class graphicsclass
{
public:
    // Loads every sheet from graphics/ relative to the working directory.
    // Stops the game with a message naming the file when one cannot be read.
    graphicsclass();

    void drawtile(int x, int y, int tile);
    void drawtranstile(int x, int y, int tile);
    void drawnpc(int x, int y, int frame);
    void drawsmall(int x, int y, int frame);
    void drawrainfall(int x, int y, int frame);
    void drawcursor(int x, int y, int frame);
    void drawitem(int x, int y, int item);
    void dimage(int i, imageclass& images);
    void drawlight(int x, int y);
    void cls();
    void white();
    void render();
    void fade(int level);
    void rain();
    void box(int x, int y, int w, int h);
    void print(int x, int y, std::string text, int style);
    void dtextbox(int i, textboxclass& textboxes);

    BITMAP* buffer;
    DATAFILE* fontfile;
    ALFONT_FONT* ttffont;
    BITMAP* tiles[300];
    BITMAP* lightsprite;
    BITMAP* npcsprites[216];
    BITMAP* itemsprites[12];
    BITMAP* rainsprites[8];
    BITMAP* cursorsprites[4];
    BITMAP* cutscenes[20];
    BITMAP* smallsprites[100];
};

#endif
