// STUB: sounds fill this file.
#include "display/soundclass.h"
soundclass::soundclass() { for (int i = 0; i < 6; i++) samples[i] = nullptr; }
void soundclass::play(int) {}
