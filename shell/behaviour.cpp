// STUB: object behaviours fill this file.
#include "shell/behaviour.h"
void thunderbirth(int, mapclass&, soundclass&) {}
void behaviours(mapclass&, soundclass&) {}
void effects(mapclass&) {}
