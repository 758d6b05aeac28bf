// Shared helpers for the unit tests.
#ifndef TESTUTIL_H
#define TESTUTIL_H

#include <string>

// Every global back to its start value and every key of Allegro's key[] up.
void resetgame();
// Holds (or releases) one key in Allegro's key[] array.
void setkey(int scancode, bool down);
// Writes text to a file (creating it) and returns the path.
std::string writefile(const std::string& path, const std::string& text);
// A fresh temporary directory for one test.
std::string tempdir();

#endif
