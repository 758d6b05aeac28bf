/*
 * Ends the program on an unrecoverable error, restoring text mode only if a screen exists.
 */
#include "shell/fatal.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

[[noreturn]] void fatal(const std::string& message)
{
    if (screen)
        set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    std::fprintf(stderr, "orvent: %s\n", message.c_str());
    std::fflush(stderr);
    std::exit(1);
}
