// STUB: the main menu fills this file.
#include "shell/menu.h"
void openmainmenu(textboxclass&) {}
void menukeys(textboxclass&) {}
