#include "shell/exits.h"

#include <X11/Xlib.h>
#include <allegro.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

#include "shell/globals.h"

namespace {

// Called from the library's input thread, like a key press.
void closerequested()
{
    killgame = true;
}

void say(const char* text)
{
    ssize_t written = write(STDERR_FILENO, text, std::char_traits<char>::length(text));
    (void)written;
}

// Xlib's own handler calls exit(), whose handlers then shut the library down:
// that waits for the library's input thread, which waits for the display lock
// that the failed call still holds, so the process hung. A display that is
// gone has nothing left to restore.
int lostdisplay(Display*)
{
    say("orvent: lost the connection to the display\n");
    _exit(1);
}

// The library's own handler for these signals shut the library down inside
// the handler. That hung when the signal came inside malloc (start-up loads
// the pictures) and aborted when it came while the library held its display
// lock. Here the handler only asks the loop to stop.
const int stopsignals[] = {SIGTERM, SIGINT};
volatile sig_atomic_t stopsignal;
timer_t deadline[2];
bool hasdeadline[2];
const timespec grace = {0, 300000000};  // the normal shut-down takes some 50 ms

void onstopsignal(int sig)
{
    if (stopsignal) {
        // A second signal, or the deadline: the signal's default ends the
        // process once this handler returns.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    stopsignal = sig;
    killgame = true;
    int i = sig == SIGTERM ? 0 : 1;
    if (hasdeadline[i]) {
        itimerspec once = {{0, 0}, grace};
        timer_settime(deadline[i], 0, &once, nullptr);
    }
}

void endbystopsignal()
{
    if (!stopsignal)
        return;
    std::fprintf(stderr, "Shutting down Allegro due to signal #%d\n", (int)stopsignal);
    std::fflush(stderr);
    signal(stopsignal, SIG_DFL);
    raise(stopsignal);
}

}  // namespace

void registerstopexit()
{
    std::atexit(endbystopsignal);
}

void installexits()
{
    set_close_button_callback(closerequested);
    XSetIOErrorHandler(lostdisplay);
    for (int i = 0; i < 2; i++) {
        sigevent expiry = {};
        expiry.sigev_notify = SIGEV_SIGNAL;
        expiry.sigev_signo = stopsignals[i];
        hasdeadline[i] = timer_create(CLOCK_MONOTONIC, &expiry, &deadline[i]) == 0;
        struct sigaction stop = {};
        stop.sa_handler = onstopsignal;
        sigemptyset(&stop.sa_mask);
        stop.sa_flags = SA_RESTART;
        sigaction(stopsignals[i], &stop, nullptr);
    }
}
