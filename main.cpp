// The entry: start-up, the main loop and shut-down.
#include <allegro.h>
#include <dumb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "display/alfont.h"
#include "display/datafilecheck.h"
#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "shell/exits.h"
#include "shell/fatal.h"
#include "shell/game.h"
#include "shell/globals.h"

// Called by Allegro's timer, apart from the main loop, so it must stay short and touch locked
// memory alone. The macro after it marks its end for LOCK_FUNCTION.
static void increment_speed_counter()
{
    speed_counter++;
}
END_OF_STATIC_FUNCTION(increment_speed_counter)

// The first data file missing or damaged stops the game before its window opens.
static void checkdatafiles()
{
    for (const datafile& file : datafiles) {
        bool missing = false;
        std::string damage = datafiledamage(file.path, missing);
        // Absence is fatal just for a file marked as needed, but reported damage is fatal for
        // either kind.
        if (missing && file.needed)
            fatal(std::string("missing data file ") + file.path + " (run the game from its build/game folder)");
        if (!damage.empty())
            fatal(std::string("damaged data file ") + file.path + ": " + damage);
    }
}

// Without a sound card the sound library prints its failed probes on standard
// error, eight lines at every start; they say nothing the player needs.
static int installsoundquietly(int digitaldriver)
{
    // Text already buffered must go out first, or it would be written to /dev/null with the
    // probes.
    std::fflush(stderr);
    int kept = dup(STDERR_FILENO);
    int nowhere = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved, since otherwise standard error could not
    // be brought back.
    if (kept >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    int result = install_sound(digitaldriver, MIDI_NONE, nullptr);
    if (kept >= 0) {
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    if (nowhere >= 0)
        close(nowhere);
    return result;
}

int main()
{
    checkdatafiles();
    std::srand((unsigned)std::time(nullptr));
    alfont_init();
    registerstopexit();
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        fatal(allegro_error[0] ? std::string("cannot start the game library: ") + allegro_error
                               : std::string("cannot start the game library (no display?)"));
    installexits();
    // Exit handlers run in reverse order of registration, so this one runs before the Allegro
    // shut-down registered through install_allegro.
    std::atexit(&dumb_exit);
    dumb_register_stdfiles();
    // No sound card is no reason to stop: the game goes on silent.
    if (installsoundquietly(DIGI_AUTODETECT) != 0)
        install_sound(DIGI_NONE, MIDI_NONE, nullptr);
    install_keyboard();
    install_timer();
    // The depth applies to the next set_gfx_mode call, so it has to be set first.
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0)
        fatal(std::string("cannot open the 640 by 480 graphics mode at 16-bit colour: ") + allegro_error);
    set_window_title("Orvent");
    // Counter and handler are locked before the timer is installed, because the first tick may
    // come at once.
    LOCK_VARIABLE(speed_counter);
    LOCK_FUNCTION(increment_speed_counter);
    install_int_ex(increment_speed_counter, 34090);

    graphicsclass* graphics = new graphicsclass();
    imageclass* images = new imageclass();
    textboxclass* textboxes = new textboxclass();
    alfont_text_mode(-1);
    // A null result is no reason to stop: the game goes on, and the unloading after the loop is
    // skipped.
    DUH* music = dumb_load_it("music/streets.it");
    soundclass* sounds = new soundclass();
    mapclass* map = new mapclass();

    for (int i = 0; i < 6; i++)
        if (!sounds->samples[i])
            fatal(std::string("cannot read sound file ") + soundclass::files[i]);
    startgame(*images, *textboxes, *sounds, *map);

    // Each call is one pass of the game, and the first false result leads to the shut-down below.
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
