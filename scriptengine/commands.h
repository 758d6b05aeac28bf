// The script commands. Each takes the executed statement's 50 words.
#ifndef COMMANDS_H
#define COMMANDS_H

#include <string>

class mapclass;
class textboxclass;
class imageclass;
class soundclass;

// Most commands use only some of their arguments.
#define SCRIPTCOMMAND(name)                                                                             \
    void name([[maybe_unused]] mapclass& map, [[maybe_unused]] std::string* words,                      \
              [[maybe_unused]] textboxclass& textboxes, [[maybe_unused]] imageclass& images,            \
              [[maybe_unused]] soundclass& sounds)

// Dialogue
SCRIPTCOMMAND(cmdclosetext);      // "}" while a text block is open
SCRIPTCOMMAND(cmdtext);           // "text" and "fasttext"
SCRIPTCOMMAND(cmdspeaker);
SCRIPTCOMMAND(cmdtextplacement);
SCRIPTCOMMAND(cmdtextstyle);
SCRIPTCOMMAND(cmdspecial);
SCRIPTCOMMAND(cmdendtext);
SCRIPTCOMMAND(cmdtextline);       // a statement that is no command inside a text block

// Flow and state
SCRIPTCOMMAND(cmdshowgui);
SCRIPTCOMMAND(cmdhidegui);
SCRIPTCOMMAND(cmdset);
SCRIPTCOMMAND(cmdlockhero);
SCRIPTCOMMAND(cmdunlockhero);
SCRIPTCOMMAND(cmdautoscript);
SCRIPTCOMMAND(cmdif);
SCRIPTCOMMAND(cmddo);
SCRIPTCOMMAND(cmdloop);
SCRIPTCOMMAND(cmdwait);
SCRIPTCOMMAND(cmdscriptholder);
SCRIPTCOMMAND(cmdkillgame);
SCRIPTCOMMAND(cmdchangemap);
SCRIPTCOMMAND(cmdbreak);
SCRIPTCOMMAND(cmdcustom);

// Objects, map and effects
SCRIPTCOMMAND(cmdlocknpc);
SCRIPTCOMMAND(cmdunlocknpc);
SCRIPTCOMMAND(cmddir);
SCRIPTCOMMAND(cmdmovement);
SCRIPTCOMMAND(cmdfacehero);
SCRIPTCOMMAND(cmdimage);
SCRIPTCOMMAND(cmddestroyimage);
SCRIPTCOMMAND(cmdmovenpc);
SCRIPTCOMMAND(cmdchangetile);
SCRIPTCOMMAND(cmdchangetop);
SCRIPTCOMMAND(cmdchangeheight);
SCRIPTCOMMAND(cmdnpcinit);
SCRIPTCOMMAND(cmddelete);
SCRIPTCOMMAND(cmdcamera);
SCRIPTCOMMAND(cmdrain);
SCRIPTCOMMAND(cmdplaysound);
SCRIPTCOMMAND(cmdhit);
SCRIPTCOMMAND(cmdfadeout);
SCRIPTCOMMAND(cmdfadein);
SCRIPTCOMMAND(cmdblackout);
SCRIPTCOMMAND(cmdlightning);

#endif
