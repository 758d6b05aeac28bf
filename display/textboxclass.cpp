/*
 * Keeps a stack of text boxes over a ring of 500 text lines, plus the state of one menu. Lines are
 * added first; creating a box then claims the last numlines lines before linepos, works out its
 * final rectangle and sets the start and speed of its opening. Destroying takes the top box off
 * and rewinds linepos to that box's first line, so later text overwrites its lines. A menu takes
 * over the box on top at that moment, so the box must be created before it.
 */
#include "display/textboxclass.h"

#include <algorithm>
#include <climits>

#include "shell/globals.h"
#include "shell/work.h"

namespace {

// Sizes and positions come from scripts: keep the arithmetic inside int.
int clampint(long long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

// Adding 99 instead of subtracting 1 keeps the index in range: a count of 3 gives slot 2, and a
// count of 0, which create also reaches after filling slot 99, gives 99.
int topslot(int boxcount)
{
    return (boxcount + 99) % 100;
}

} // namespace

tb::tb()
    : x(0), y(0), w(0), h(0), destx(0), desty(0), destw(0), desth(0), firstline(0), lastline(0), numlines(0),
      firststyle(0), linestyle(0), active(true), opentype(0), closetype(0), animstate(0), xspeed(0), yspeed(0),
      boxtype(0)
{
}

textboxclass::textboxclass()
    : boxcount(0), spare(200), linepos(0), cursortype(0), cursorx(0), cursory(0), menupos(0), menuvisible(0),
      menubox(0), menusize(0), menutop(0), menubottom(0)
{
}

textboxclass::~textboxclass() {}

int textboxclass::slot(int position)
{
    // A remainder keeps the sign of position, so the second step lifts negatives: -3 becomes 497,
    // while 503 becomes 3.
    return ((position % 500) + 500) % 500;
}

void textboxclass::addline(const std::string& text)
{
    // A line of a megabyte would otherwise stay in the ring: 500 of them fill the memory.
    lines[linepos].assign(text, 0, maxlinelength);
    linepos = (linepos + 1) % 500;
}

void textboxclass::create(bool fixed, int x, int y, int numlines, int firststyle, int linestyle, int opentype,
                          int closetype, int boxtype)
{
    tb& b = boxes[boxcount];
    longestline = 0;

    b.numlines = numlines;
    // With linepos at 2 and five lines, first is -3 and becomes 497, and lastline becomes 501. So
    // lastline may pass the ring's end and must go through slot before it indexes lines.
    long long first = (long long)linepos - numlines;
    if (first < 0)
        first += 500;
    b.firstline = clampint(first);
    b.lastline = clampint(first + numlines - 1);
    b.firststyle = firststyle;
    b.linestyle = linestyle;

    // A box of more than 500 lines shows the same slots again: 500 looks cover them all.
    int start = slot(b.firstline);
    chargework(std::clamp(numlines, 0, 500));
    for (int k = 0; k < numlines && k < 500; k++) {
        int length = (int)lines[(start + k) % 500].size();
        if (length > longestline)
            longestline = length;
    }

    b.opentype = opentype;
    b.closetype = closetype;
    b.boxtype = boxtype;
    b.active = true;

    if (fixed) {
        b.destx = 90;
        b.desty = 370;
        b.destw = 535;
        b.desth = 80;
    } else {
        b.destx = x;
        b.desty = y;
        b.destw = clampint((long long)longestline * 9 + 10);
        b.desth = clampint((long long)numlines * 19 + 8);
    }

    long long dx = b.destx, dy = b.desty, dw = b.destw, dh = b.desth;
    switch (opentype) {
    case instant:
        b.animstate = 0;
        b.x = dx;
        b.y = dy;
        b.w = dw;
        b.h = dh;
        break;
    case zoom:
        b.animstate = 1;
        b.x = dx;
        b.y = dy;
        b.w = 6;
        b.h = 6;
        // The division is done in integers before the cast: a width of 535 gives 176, and three
        // such steps cover 528 of the 529 pixels to grow.
        b.xspeed = (double)((dw - 6) / 3);
        b.yspeed = (double)((dh - 6) / 3);
        break;
    case slideup:
    case slidedown:
    case slideleft:
    case slideright:
        b.animstate = 3;
        b.x = dx;
        b.y = dy;
        b.w = dw;
        b.h = dh;
        b.xspeed = 0;
        b.yspeed = 0;
        if (opentype == slideup) {
            b.y = 480;
            // For desty 370 this is 22, so five steps cover the 110 pixels from 480. The value is
            // positive although y has to fall.
            b.yspeed = (double)((480 - dy) / 5);
        } else if (opentype == slidedown) {
            b.y = (double)(-1 - dh);
            b.yspeed = (double)(dy / 5);
        } else if (opentype == slideleft) {
            b.x = 641;
            b.xspeed = (double)((640 - dx) / 5);
        } else {
            b.x = (double)(-1 - dw);
            b.xspeed = (double)((dx + dw) / 5);
        }
        break;
    default:
        // No caller passes another kind: the box keeps the slot's old opening state.
        break;
    }

    boxcount = (boxcount + 1) % 100;
}

void textboxclass::destroy(int)
{
    // Only the top box ever leaves, whatever index is given.
    if (boxcount <= 0)
        return;
    // This must come before the count drops, because topslot finds the box from the count.
    linepos = slot(boxes[topslot(boxcount)].firstline);
    boxcount--;
}

void textboxclass::killall()
{
    while (boxcount > 0)
        destroy(-1);
}

void textboxclass::createmenu(std::string name, int items, int cursortype)
{
    menubox = topslot(boxcount);
    tb& m = boxes[menubox];
    controltype = menucontrol;
    menuname = name;
    menuoption = "";
    menupos = 0;
    menuvisible = m.numlines;
    menusize = items;

    long long d = (long long)menusize - menuvisible;
    m.firstline = clampint(m.firstline - d);
    menutop = m.firstline;
    menubottom = m.lastline;
    m.lastline = clampint(m.lastline - d);

    this->cursortype = cursortype;
    if (cursortype == 1) {
        cursorx = clampint((long long)m.destx - 4);
        cursory = clampint((long long)m.desty + 4);
    } else if (cursortype == 0) {
        cursorx = clampint((long long)m.destx + m.destw - 4);
        cursory = clampint((long long)m.desty + 4);
        m.destw = clampint((long long)m.destw + 5);
    }
}
