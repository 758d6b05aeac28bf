// STUB: the dialogue commands fill this file.
#include "scriptengine/commands.h"

SCRIPTCOMMAND(cmdclosetext) {}
SCRIPTCOMMAND(cmdtext) {}
SCRIPTCOMMAND(cmdspeaker) {}
SCRIPTCOMMAND(cmdtextplacement) {}
SCRIPTCOMMAND(cmdtextstyle) {}
SCRIPTCOMMAND(cmdspecial) {}
SCRIPTCOMMAND(cmdendtext) {}
SCRIPTCOMMAND(cmdtextline) {}
