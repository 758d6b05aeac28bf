// STUB: the script engine fills this file.
#include "scriptengine/script.h"
#include "map/mapclass.h"
#include "shell/globals.h"
void killscript() { scriptname = "NULL"; scriptpos = scriptend = scripttime = scriptholder = 0; }
int splitstatement(const std::string&, std::string*, bool) { return 0; }
void scriptrunner(mapclass&, textboxclass&, imageclass&, soundclass&) {}
void mapclass::startposition() { killscript(); }
void mapclass::startsub(std::string) {}
void mapclass::process(textboxclass&, imageclass&, soundclass&) {}
