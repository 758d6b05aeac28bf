#include "shell/gui.h"

#include <allegro.h>

#include "display/graphicsclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"
#include "shell/hero.h"

void showgui()
{
    guion = true;
    guipos = -210;
}

void hidegui()
{
    guion = false;
    guipos = 5;
}

namespace {

// A bar of length L inside its frame, L + 1 pixels wide.
void bar(graphicsclass& g, int x, int y, long long length)
{
    if (length > 1000)
        length = 1000;
    rectfill(g.buffer, x, y, x + (int)length, y + 8, makecol(92, 130, 84));
}

}  // namespace

void drawgui(graphicsclass& g, mapclass& map)
{
    const int p = guipos;
    g.print(p + 45, 5, "Health", 5);
    g.box(p + 105, 11, 102, 10);
    // Only a hero with a maximum has a health bar, and only its bar can end the game.
    fieldobject* h = heroobject(map);
    if (h && h->maxhp > 0) {
        long long length = (long long)h->hp * 100 / h->maxhp;
        if (length <= 0)
            killgame = true;
        else
            bar(g, p + 106, 12, length);
    }
    g.print(p + 57, 22, " Skill", 5);
    g.box(p + 105, 28, 102, 10);
    if (sptotal > 0) {
        long long length = (long long)sp * 100 / sptotal;
        if (length > 0)
            bar(g, p + 106, 29, length);
    }
    g.box(p, 5, 41, 41);
    g.drawitem(p + 1, 6, usingskill);
}

void guislide()
{
    if (guion) {
        if (guipos <= 4)
            guipos += 25;
    } else if (guipos > -210) {
        guipos -= 25;
    }
}
