// Game state shared by every part of the game: plain globals, each given its
// start value by resetglobals() in globals.cpp, before main and again in tests.
#ifndef GLOBALS_H
#define GLOBALS_H

#include <atomic>
#include <string>

// Main loop and modes
extern std::atomic<int> speed_counter;
// Also set by the window's close button (the library's input thread) and by
// SIGTERM or SIGINT, so it is atomic.
extern std::atomic<bool> killgame;
extern int gametype;      // 0 fieldmode, 1 menumode
extern int controltype;   // 0 herocontrol, 1 menucontrol
extern int updatetype;
extern bool test;
extern int partysize;

enum { fieldmode = 0, menumode = 1 };
enum { herocontrol = 0, menucontrol = 1 };

// Weather
extern bool raining;
extern int rainframe;
extern bool lightning;
extern int lightningframe;

// Keys: bindings and the per-tick state (left, right, down, up, menu, confirm, cancel, square)
extern int leftkey, rightkey, downkey, upkey, menukey, confirmkey, cancelkey, squarekey;
extern bool khit[8];
extern bool kpress[8];
extern int kdelay[8];

// Hero
extern int hero;
extern bool attacking;
extern bool playerlock;
extern bool canattack;
extern bool orventhurt;

// Status display
extern bool guion;
extern int guipos;
extern int sp;
extern int sptotal;
extern int usingskill;

// Drawing
extern int vergetile;

// Script runner
extern std::string scriptname;
extern int scriptpos;
extern int scriptend;
extern int scripttime;    // >0 ticks to wait, 0 run, -1 textwait, -2 fade out, -3 fade in
extern int scriptholder;
extern int speaker;
extern double textheight;
extern bool build6fix1;
extern bool fadeon;
extern int fadelevel;

enum { textwait = -1, fadeoutwait = -2, fadeinwait = -3 };

// Dialogue
extern int scriptmode;    // 0 scriptmodenormal, 1 scriptmodetext
extern int scriptcount;
extern bool fasttextkludge;
extern bool indentkludge;
extern int defstyle;
extern int longestline;
extern bool defplacement;
extern int defnpc;
extern int defpos;
extern int defnpcx;
extern int defnpcy;

enum { scriptmodenormal = 0, scriptmodetext = 1 };

// Flow and object commands
extern int scriptdo;
extern int scriptdocount;
extern int scriptwalktype;

// Puts every global above back to its initial value (for tests).
void resetglobals();

#endif
