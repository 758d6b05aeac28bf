// STUB: the text boxes fill this file.
#include "display/textboxclass.h"
tb::tb() : x(0), y(0), w(0), h(0), destx(0), desty(0), destw(0), desth(0), firstline(0), lastline(0), numlines(0),
    firststyle(0), linestyle(0), active(true), opentype(0), closetype(0), animstate(0), xspeed(0), yspeed(0), boxtype(0) {}
textboxclass::textboxclass() : boxcount(0), spare(200), linepos(0), cursortype(0), cursorx(0), cursory(0), menupos(0),
    menuvisible(0), menubox(0), menusize(0), menutop(0), menubottom(0) {}
textboxclass::~textboxclass() {}
void textboxclass::addline(std::string) {}
void textboxclass::create(bool, int, int, int, int, int, int, int, int) {}
void textboxclass::destroy(int) {}
void textboxclass::killall() {}
void textboxclass::createmenu(std::string, int, int) {}
int textboxclass::slot(int position) { return ((position % 500) + 500) % 500; }
