// The stack of text boxes, the ring of text lines and the one open menu.
#ifndef TEXTBOXCLASS_H
#define TEXTBOXCLASS_H

#include <string>

class graphicsclass;

enum { instant = 0, zoom = 1, slideup = 2, slidedown = 3, slideleft = 4, slideright = 5 };

// The characters a ring line keeps; the widest box shows fewer than 100.
const int maxlinelength = 1000;

class tb
{
public:
    tb();

    double x;
    double y;
    double w;
    double h;
    int destx;
    int desty;
    int destw;
    int desth;
    int firstline;
    int lastline;
    int numlines;
    int firststyle;
    int linestyle;
    bool active;
    int opentype;
    int closetype;
    int animstate;
    double xspeed;
    double yspeed;
    int boxtype;
};

class textboxclass
{
public:
    textboxclass();
    ~textboxclass();

    void addline(const std::string& text);
    void create(bool fixed, int x, int y, int numlines, int firststyle, int linestyle, int opentype,
                int closetype, int boxtype);
    void destroy(int i);
    void killall();
    void createmenu(std::string name, int items, int cursortype);
    // The ring slot of a ring position that may run past 499 or below 0.
    static int slot(int position);

    tb boxes[100];
    std::string lines[500];
    int boxcount;
    int spare;
    int linepos;
    int cursortype;
    int cursorx;
    int cursory;
    int menupos;
    int menuvisible;
    int menubox;
    int menusize;
    int menutop;
    int menubottom;
    std::string menuname;
    std::string menuoption;
};

void ProcessTextboxes(textboxclass& textboxes);
void drawcur(graphicsclass& g, textboxclass& textboxes);

#endif
