/*
 * Moves opening boxes towards their resting place and draws boxes, their text and the menu cursor.
 * ProcessTextboxes changes the current position or size that create set up, one step a call, until
 * animstate is 0. dtextbox draws from those current values, while drawcur works from the resting
 * position and so does not follow the opening movement.
 */
#include <allegro.h>

#include "display/fastdraw.h"
#include "display/graphicsclass.h"
#include "display/textboxclass.h"
#include "shell/globals.h"

namespace {

// A screen coordinate from a box position, truncated toward zero. Scripts can put
// boxes anywhere; far off the screen every value draws the same (nothing), so
// the value is held where the arithmetic on it cannot overflow.
int screenint(double v)
{
    const double limit = 1000000.0;
    // Only NaN differs from itself; it must be caught before the cast, which is undefined for it.
    if (v != v)
        return 0;
    if (v > limit)
        return (int)limit;
    if (v < -limit)
        return (int)-limit;
    return (int)v;
}

void openingstep(tb& b)
{
    switch (b.opentype) {
    case zoom:
        b.w += b.xspeed;
        b.h += b.yspeed;
        if (b.w >= b.destw)
            b.w = b.destw;
        if (b.h >= b.desth)
            b.h = b.desth;
        // Width and height may arrive on different steps, so the box stays in state 1 until both
        // have been set to their targets.
        if (b.w == b.destw && b.h == b.desth)
            b.animstate = 0;
        break;
    case slideup:
        b.y -= b.yspeed;
        if (b.y <= b.desty) {
            b.y = b.desty;
            b.animstate = 0;
        }
        break;
    case slidedown:
        b.y += b.yspeed;
        if (b.y >= b.desty) {
            b.y = b.desty;
            b.animstate = 0;
        }
        break;
    case slideleft:
        b.x -= b.xspeed;
        if (b.x <= b.destx) {
            b.x = b.destx;
            b.animstate = 0;
        }
        break;
    case slideright:
        b.x += b.xspeed;
        if (b.x >= b.destx) {
            b.x = b.destx;
            b.animstate = 0;
        }
        break;
    default:
        break;
    }
}

} // namespace

void ProcessTextboxes(textboxclass& textboxes)
{
    for (int i = 0; i < textboxes.boxcount; i++) {
        tb& b = textboxes.boxes[i];
        if (b.animstate == 1 || b.animstate == 3)
            openingstep(b);
    }
}

void graphicsclass::dtextbox(int i, textboxclass& textboxes)
{
    if (i < 0 || i >= 100)
        return;
    const tb& b = textboxes.boxes[i];
    if (!b.active)
        return;
    int X = screenint(b.x), Y = screenint(b.y), W = screenint(b.w), H = screenint(b.h);

    if (b.boxtype == 0) {
        box(X, Y, W, H);
    } else if (b.boxtype == 2) {
        int T = screenint(textheight);
        // The blender counts only in translucent mode, so both are set before transfill;
        // solid_mode then makes later drawing opaque again.
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        set_burn_blender(0, 0, 0, 128);
        transfill(buffer, X, Y - T, X + W, Y + H - T, makecol(0, 0, 128));
        solid_mode();
    }

    // A zooming box has not reached its full size, so its text waits until the zoom ends; sliding
    // boxes carry theirs along.
    if (b.animstate == 1)
        return;
    // Lines run on below the box; only the rows near the buffer are worth a print.
    long long count = (long long)b.lastline - b.firstline + 1;
    // Skips rows far above the buffer: with Y at -500, k starts at 21, whose row lies at -101.
    long long k = Y < -100 ? (-100LL - Y) / 19 : 0;
    int first = textboxclass::slot(b.firstline);
    for (; k < count; k++) {
        long long y = Y + 19 * k;
        if (y > buffer->h)
            break;
        print(X + 5, (int)y, textboxes.lines[(first + k) % 500], k == 0 ? b.firststyle : b.linestyle);
    }
}

void drawcur(graphicsclass& g, textboxclass& textboxes)
{
    if (controltype != menucontrol)
        return;
    g.drawcursor(textboxes.cursorx, textboxes.cursory, textboxes.cursortype);
    if (textboxes.menubox < 0 || textboxes.menubox >= 100)
        return;
    const tb& m = textboxes.boxes[textboxes.menubox];
    int x = screenint((double)m.destx + m.destw / 2 - 6);
    // menutop and menubottom keep the ends set by createmenu, so a difference means that items lie
    // hidden on that side.
    if (textboxes.menutop != m.firstline)
        g.drawcursor(x, screenint((double)m.desty - 5), 3);
    if (textboxes.menubottom != m.lastline)
        g.drawcursor(x, screenint((double)m.desty + m.desth - 9), 2);
}
