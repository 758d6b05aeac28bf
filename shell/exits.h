#ifndef EXITS_H
#define EXITS_H

// The ways the game is ended from outside.
//
// Called before the game library starts, so that it runs after the library's
// own exit handler: a game stopped by SIGTERM or SIGINT ends, after its whole
// shut-down, by that signal.
void registerstopexit();

// Called once the game library has started:
// - the window's close button and SIGTERM or SIGINT set killgame, so the loop
//   leaves at the top of its next pass and the normal shut-down runs; a game
//   that has not ended a short while after the signal, or a second signal,
//   ends at once by the signal;
// - a lost display ends the process at once with status 1.
void installexits();

#endif
