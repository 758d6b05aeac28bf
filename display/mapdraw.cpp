// The map sweep: raised base tiles and their sides, rain splashes, the objects
// with shadows and effects, and the top layer, in an order that makes raised
// ground and the top layer cover what stands behind them.
#include <allegro.h>

#include <cstdlib>

#include "display/graphicsclass.h"
#include "map/mapclass.h"
#include "shell/globals.h"

// A height in pixels, truncated toward zero; a script can raise an object
// far beyond the screen, where every lift draws the same (nothing).
static int lift(double height)
{
    double pixels = height * 16;
    if (!(pixels > -1000000.0))
        return -1000000;
    if (pixels > 1000000.0)
        return 1000000;
    return (int)pixels;
}

void mapclass::drawmap(graphicsclass& g)
{
    int cx = (int)camerax, cy = (int)cameray;
    int ox = (int)cameraxoff, oy = (int)camerayoff;
    int count = npccount < maxnpcs ? npccount : maxnpcs;

    for (int i = -1; i < 19; i++) {
        for (int j = -1; j < 21; j++) {
            int tx = cx + j, ty = cy + i;
            int sx = 32 * j - ox, sy = 32 * i - oy;
            int h = atheight(tx, ty);
            int base = atpos(tx, ty);

            g.drawtile(sx, sy - 16 * h, std::abs(base));
            if (raining && base >= 0)
                g.drawrainfall(sx, sy - 16 * h, 6 + std::rand() % 2);
            // Sides above the buffer's top edge are skipped: they would draw nothing.
            int highest = (sy + 63) / 16;
            for (int n = h < highest ? h : highest; n >= 0; n--)
                g.drawtile(sx, sy - 16 * n + 32, vergetile);

            set_burn_blender(0, 0, 0, 128);
            for (int k = 0; k < count; k++) {
                fieldobject& o = npc[k];
                if (o.sprite < 0 || o.x != tx || o.y != ty)
                    continue;
                int px = sx + o.xoffset, py = sy + o.yoffset;
                g.drawlight(px, py - lift(o.tempheight));
                py -= lift(o.height);
                draweffect(k, px, py, g, false);
                // Scripts may give any sprite base, facing and pose: a picture off the
                // sheet is not drawn (and the sum cannot overflow).
                long long frame = (long long)o.sprite + 3LL * o.dir + o.frame + (orventhurt && k == 0 ? 24 : 0);
                g.drawnpc(px, py - 32, frame >= 0 && frame < 216 ? (int)frame : -1);
                draweffect(k, px, py, g, true);
            }

            // The top tile of the cell three rows up and one column left: objects up
            // to three rows below it pass behind it.
            int t = attop(tx - 1, ty - 3);
            if (t > -1)
                g.drawtranstile(32 * (j - 1) - ox, 32 * (i - 3) - oy - 16 * atheight(tx - 1, ty - 3), t);
        }
    }
}

void mapclass::draweffect(int i, int x, int y, graphicsclass& g, bool front)
{
    if (i < 0 || i >= maxnpcs)
        return;
    fieldobject& o = npc[i];
    int count = o.effectcount < 10 ? o.effectcount : 10;
    for (int e = 0; e < count; e++) {
        smalleffectsclass& s = o.effect[e];
        if (s.front == front)
            g.drawsmall(x + s.xoffset, y + s.yoffset - 32, s.firstframe + s.frame);
    }
}
