#include "shell/globals.h"

#include <allegro.h>

std::atomic<int> speed_counter(0);
bool killgame = false;
int gametype = 0;
int controltype = 0;
int updatetype = 1;
bool test = false;
int partysize = 1;

bool raining = false;
int rainframe = 0;
bool lightning = false;
int lightningframe = 0;

int leftkey = KEY_LEFT;
int rightkey = KEY_RIGHT;
int downkey = KEY_DOWN;
int upkey = KEY_UP;
int menukey = KEY_ENTER;
int confirmkey = KEY_RCONTROL;
int cancelkey = KEY_RSHIFT;
int squarekey = KEY_ALTGR;
bool khit[8];
bool kpress[8];
int kdelay[8];

int hero = 0;
bool attacking = false;
bool playerlock = false;
bool canattack = true;
bool orventhurt = false;

bool guion = false;
int guipos = -210;
int sp = 0;
int sptotal = 0;
int usingskill = 1;

int vergetile = 127;

std::string scriptname;
int scriptpos = 0;
int scriptend = 0;
int scripttime = 0;
int scriptholder = 0;
int speaker = 0;
double textheight = 0.0;
bool build6fix1 = false;
bool fadeon = false;
int fadelevel = 0;

int scriptmode = 0;
int scriptcount = 0;
bool fasttextkludge = false;
bool indentkludge = false;
int defstyle = 0;
int longestline = 0;
bool defplacement = true;
int defnpc = -1;
int defpos = -1;
int defnpcx = 0;
int defnpcy = 0;

int scriptdo = 0;
int scriptdocount = 0;
int scriptwalktype = 0;

void resetglobals()
{
    speed_counter = 0;
    killgame = false;
    gametype = 0;
    controltype = 0;
    updatetype = 1;
    test = false;
    partysize = 1;
    raining = false;
    rainframe = 0;
    lightning = false;
    lightningframe = 0;
    leftkey = KEY_LEFT;
    rightkey = KEY_RIGHT;
    downkey = KEY_DOWN;
    upkey = KEY_UP;
    menukey = KEY_ENTER;
    confirmkey = KEY_RCONTROL;
    cancelkey = KEY_RSHIFT;
    squarekey = KEY_ALTGR;
    for (int i = 0; i < 8; i++) {
        khit[i] = false;
        kpress[i] = false;
        kdelay[i] = 0;
    }
    hero = 0;
    attacking = false;
    playerlock = false;
    canattack = true;
    orventhurt = false;
    guion = false;
    guipos = -210;
    sp = 0;
    sptotal = 0;
    usingskill = 1;
    vergetile = 127;
    scriptname = "";
    scriptpos = 0;
    scriptend = 0;
    scripttime = 0;
    scriptholder = 0;
    speaker = 0;
    textheight = 0.0;
    build6fix1 = false;
    fadeon = false;
    fadelevel = 0;
    scriptmode = 0;
    scriptcount = 0;
    fasttextkludge = false;
    indentkludge = false;
    defstyle = 0;
    longestline = 0;
    defplacement = true;
    defnpc = -1;
    defpos = -1;
    defnpcx = 0;
    defnpcy = 0;
    scriptdo = 0;
    scriptdocount = 0;
    scriptwalktype = 0;
}
