// The entry: start-up, the main loop and shut-down.
#include <allegro.h>
#include <dumb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "display/alfont.h"
#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/globals.h"

static void increment_speed_counter()
{
    speed_counter++;
}
END_OF_STATIC_FUNCTION(increment_speed_counter)

static bool fileexists(const char* path)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

int main()
{
    std::srand((unsigned)std::time(nullptr));
    alfont_init();
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        fatal("cannot start the game library");
    std::atexit(&dumb_exit);
    dumb_register_stdfiles();
    // No sound card is no reason to stop: the game goes on silent.
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0)
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    install_keyboard();
    install_timer();
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0)
        fatal(std::string("cannot open the 640 by 480 graphics mode at 16-bit colour: ") + allegro_error);
    set_window_title("Orvent");
    LOCK_VARIABLE(speed_counter);
    LOCK_FUNCTION(increment_speed_counter);
    install_int_ex(increment_speed_counter, 34090);

    graphicsclass* graphics = new graphicsclass();
    imageclass* images = new imageclass();
    textboxclass* textboxes = new textboxclass();
    alfont_text_mode(-1);
    DUH* music = dumb_load_it("music/streets.it");
    soundclass* sounds = new soundclass();
    mapclass* map = new mapclass();

    if (!fileexists("maps/map00.map"))
        fatal("missing map file maps/map00.map");
    startgame(*images, *textboxes, *sounds, *map);

    while (mainpass(*graphics, *images, *textboxes, *sounds, *map)) {
    }

    if (music)
        unload_duh(music);
    alfont_exit();
    delete map;
    delete textboxes;
    return 0;
}
END_OF_MAIN()
