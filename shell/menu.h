// The main menu: opening it and its keys.
#ifndef MENU_H
#define MENU_H

class textboxclass;

void openmainmenu(textboxclass& textboxes);
void menukeys(textboxclass& textboxes);

#endif
