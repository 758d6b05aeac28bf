#include "shell/input.h"

#include <allegro.h>

#include "shell/globals.h"

void processinput()
{
    const int bound[8] = {leftkey, rightkey, downkey, upkey, menukey, confirmkey, cancelkey, squarekey};
    for (int i = 0; i < 8; i++) {
        bool down = bound[i] >= 0 && bound[i] < KEY_MAX && key[bound[i]] != 0;
        if (!down) {
            khit[i] = false;
            kpress[i] = false;
            kdelay[i] = 0;
        } else if (i < 4) {
            if (!kpress[i])
                kdelay[i] = -6;
            kpress[i] = true;
        } else {
            khit[i] = !kpress[i];
            kpress[i] = true;
        }
    }
    // Direction keys repeat: at once, after 11 ticks, then every third tick.
    // A countdown below -2 marks the first pulse of a press.
    for (int i = 0; i < 4; i++) {
        if (!kpress[i])
            continue;
        if (!khit[i]) {
            kdelay[i]--;
            if (kdelay[i] <= 0)
                khit[i] = true;
        } else {
            kdelay[i] = kdelay[i] < -2 ? 10 : 2;
            khit[i] = false;
        }
    }
}

void clearinput()
{
    for (int i = 0; i < 8; i++)
        kdelay[i] = 0;
}
