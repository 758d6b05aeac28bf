/*
 * Holds the state that ticks, drawing and script commands share, with no logic beyond assigning
 * start values, so a reset leaves the loaded map and open text boxes as they were.
 */
#include "shell/globals.h"

#include <allegro.h>

#include "shell/work.h"

// Defined here, given their start values by resetglobals() below (run once
// before main), so that every start value stands in one place.
std::atomic<int> speed_counter(0);
// Not touched by resetglobals(), so the count carries on across a reset.
long long scriptwork = 0;
std::atomic<bool> killgame(false);
int gametype;
int controltype;
int updatetype;
bool test;
// Script object numbers start after this many slots: with 1, object 0 of cmdnpcinit is map.npc[1].
int partysize;

bool raining;
int rainframe;
bool lightning;
int lightningframe;

int leftkey;
int rightkey;
int downkey;
int upkey;
int menukey;
int confirmkey;
int cancelkey;
int squarekey;
bool khit[8];
bool kpress[8];
int kdelay[8];

int hero;
bool attacking;
bool playerlock;
bool canattack;
bool orventhurt;

bool guion;
int guipos;
int sp;
int sptotal;
int usingskill;

int vergetile;

std::string scriptname;
int scriptpos;
int scriptend;
int scripttime;
int scriptholder;
int speaker;
double textheight;
bool build6fix1;
bool fadeon;
int fadelevel;

int scriptmode;
int scriptcount;
bool fasttextkludge;
bool indentkludge;
int defstyle;
int longestline;
bool defplacement;
int defnpc;
int defpos;
int defnpcx;
int defnpcy;

int scriptdo;
int scriptdocount;
// A single slot: cmdlocknpc saves the holder's walk type here and cmdunlocknpc puts it back, so
// the two must come in pairs.
int scriptwalktype;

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
    // Puts the status display past the left edge: a full bar ends at x = -210 + 206 = -4.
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

// Stands last because the statics of one file are initialized in order: scriptname must be
// constructed before resetglobals() assigns to it. The comma turns the void call into a value.
static const bool started = (resetglobals(), true);
