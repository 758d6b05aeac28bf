/*
 * Drives the main menu and the boxes it leads to. openmainmenu() switches gametype, after which
 * logictick() calls menukeys() instead of the field steps. The menuname text is the state:
 * choose() reads it with the chosen line's text to decide what a confirm does, and the branches
 * open or destroy boxes and set the next name.
 */
#include "shell/menu.h"

#include <allegro.h>

#include <string>

#include "display/textboxclass.h"
#include "shell/globals.h"
#include "shell/input.h"

namespace {

const int rowheight = 19;

void showmainmenu(textboxclass& textboxes)
{
    textboxes.createmenu("mainmenu", 4, 1);
}

void notimplemented(textboxclass& textboxes, const char* menuname)
{
    textboxes.addline("Feature not yet implemented!");
    textboxes.create(false, 230, 160, 1, 0, 0, zoom, zoom, 0);
    // The name set here sends the next confirm to the branch of choose() that closes this notice
    // and restores the main menu.
    textboxes.menuname = menuname;
}

void askquit(textboxclass& textboxes)
{
    textboxes.addline("Are you sure?");
    textboxes.create(false, 200, 150, 1, 0, 0, zoom, zoom, 0);
    textboxes.addline("  Yes");
    textboxes.addline("  No");
    textboxes.create(false, 290, 185, 2, 0, 0, zoom, zoom, 0);
    textboxes.createmenu("quitconfirm", 2, 1);
}

void choose(textboxclass& textboxes, tb& m)
{
    int position = textboxclass::slot(textboxclass::slot(m.firstline) + textboxclass::slot(textboxes.menupos));
    textboxes.menuoption = textboxes.lines[position];
    const std::string& name = textboxes.menuname;
    const std::string& option = textboxes.menuoption;

    // name refers to the live menuname, which the calls below change. The else-if chain keeps one
    // confirm to one branch; separate tests would close a notice as soon as it opened.
    if (name == "mainmenu") {
        // The options are compared with their two leading spaces, exactly as openmainmenu() and
        // askquit() add them.
        if (option == "  Skills")
            notimplemented(textboxes, "skillmenu");
        else if (option == "  Items")
            notimplemented(textboxes, "itemmenu");
        else if (option == "  Save")
            notimplemented(textboxes, "savemenu");
        else if (option == "  Quit")
            askquit(textboxes);
    } else if (name == "quitconfirm") {
        if (option == "  Yes") {
            killgame = true;
        } else if (option == "  No") {
            // askquit() made two boxes, the question and the answers, so two are destroyed.
            textboxes.destroy(-1);
            textboxes.destroy(-1);
            showmainmenu(textboxes);
        }
    } else if (name == "savemenu" || name == "itemmenu" || name == "skillmenu") {
        textboxes.destroy(-1);
        showmainmenu(textboxes);
    }
}

void cursorup(textboxclass& textboxes, tb& m)
{
    textboxes.menupos--;
    // Above the top row the text scrolls instead of the cursor: with firstline 3 and menutop 0,
    // firstline becomes 2 while menupos returns to 0 and cursory stays.
    if (textboxes.menupos < 0) {
        if (m.firstline != textboxes.menutop) {
            m.firstline--;
            m.lastline--;
        }
        textboxes.menupos = 0;
    } else {
        textboxes.cursory -= rowheight;
    }
}

void cursordown(textboxclass& textboxes, tb& m)
{
    textboxes.menupos++;
    // With 4 visible rows, stepping down from row 3 gives 4, so the text scrolls if lines remain
    // below and menupos returns to 3.
    if (textboxes.menupos >= textboxes.menuvisible) {
        if (m.lastline != textboxes.menubottom) {
            m.firstline++;
            m.lastline++;
        }
        textboxes.menupos = textboxes.menuvisible - 1;
    } else {
        textboxes.cursory += rowheight;
    }
}

} // namespace

void openmainmenu(textboxclass& textboxes)
{
    gametype = menumode;
    textboxes.addline("  Skills");
    textboxes.addline("  Items");
    textboxes.addline("  Save");
    textboxes.addline("  Quit");
    textboxes.create(false, 50, 100, 4, 0, 0, slideright, slideup, 0);
    showmainmenu(textboxes);
}

void menukeys(textboxclass& textboxes)
{
    // Every test reads the menu box afresh: the confirm may have made a new menu.
    auto menu = [&textboxes]() -> tb* {
        int i = textboxes.menubox;
        return i >= 0 && i < 100 ? &textboxes.boxes[i] : nullptr;
    };

    if (khit[kconfirm] && menu())
        choose(textboxes, *menu());
    // The menu key counts only on the tick it goes down, so the press that opened the menu does
    // not close it. Escape is read straight from key[] and counts for as long as it is held.
    if (khit[kmenu] || key[KEY_ESC]) {
        gametype = fieldmode;
        controltype = herocontrol;
        textboxes.killall();
    }
    if (khit[kup] && menu())
        cursorup(textboxes, *menu());
    if (khit[kdown] && menu())
        cursordown(textboxes, *menu());
}
