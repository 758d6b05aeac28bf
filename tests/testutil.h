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

// Resident memory of this process in kB: now, and its peak since the last
// resetpeakmemory (which gives false where the kernel cannot reset it).
long residentkb();
long peakresidentkb();
bool resetpeakmemory();

// AddressSanitizer pads every block and keeps freed ones aside, so memory
// figures measured under it say nothing about the game's.
#if defined(__SANITIZE_ADDRESS__)
const bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool sanitized = true;
#else
const bool sanitized = false;
#endif
#else
const bool sanitized = false;
#endif

#endif
