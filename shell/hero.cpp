// STUB: hero control fills this file.
#include "shell/hero.h"
#include "shell/globals.h"
void attack() { attacking = playerlock = true; }
void stopattack() { attacking = playerlock = false; }
void hurtblink(mapclass&) {}
void herokeys(mapclass&, textboxclass&, soundclass&) {}
void standingposes(mapclass&) {}
void jumprise(mapclass&, int) {}
