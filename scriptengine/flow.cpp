// STUB: the flow commands fill this file.
#include "scriptengine/commands.h"

SCRIPTCOMMAND(cmdshowgui) {}
SCRIPTCOMMAND(cmdhidegui) {}
SCRIPTCOMMAND(cmdset) {}
SCRIPTCOMMAND(cmdlockhero) {}
SCRIPTCOMMAND(cmdunlockhero) {}
SCRIPTCOMMAND(cmdautoscript) {}
SCRIPTCOMMAND(cmdif) {}
SCRIPTCOMMAND(cmddo) {}
SCRIPTCOMMAND(cmdloop) {}
SCRIPTCOMMAND(cmdwait) {}
SCRIPTCOMMAND(cmdscriptholder) {}
SCRIPTCOMMAND(cmdkillgame) {}
SCRIPTCOMMAND(cmdchangemap) {}
SCRIPTCOMMAND(cmdbreak) {}
SCRIPTCOMMAND(cmdcustom) {}
