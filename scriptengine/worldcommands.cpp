// STUB: the object, map and effect commands fill this file.
#include "scriptengine/commands.h"

SCRIPTCOMMAND(name) {}
SCRIPTCOMMAND(cmdlocknpc) {}
SCRIPTCOMMAND(cmdunlocknpc) {}
SCRIPTCOMMAND(cmddir) {}
SCRIPTCOMMAND(cmdmovement) {}
SCRIPTCOMMAND(cmdfacehero) {}
SCRIPTCOMMAND(cmdimage) {}
SCRIPTCOMMAND(cmddestroyimage) {}
SCRIPTCOMMAND(cmdmovenpc) {}
SCRIPTCOMMAND(cmdchangetile) {}
SCRIPTCOMMAND(cmdchangetop) {}
SCRIPTCOMMAND(cmdchangeheight) {}
SCRIPTCOMMAND(cmdnpcinit) {}
SCRIPTCOMMAND(cmddelete) {}
SCRIPTCOMMAND(cmdcamera) {}
SCRIPTCOMMAND(cmdrain) {}
SCRIPTCOMMAND(cmdplaysound) {}
SCRIPTCOMMAND(cmdhit) {}
SCRIPTCOMMAND(cmdfadeout) {}
SCRIPTCOMMAND(cmdfadein) {}
SCRIPTCOMMAND(cmdblackout) {}
SCRIPTCOMMAND(cmdlightning) {}
