#ifndef FATAL_H
#define FATAL_H

#include <string>

// Stops the game when it cannot go on: leaves the graphics mode, prints
// "orvent: " and the message to standard error and exits with status 1.
[[noreturn]] void fatal(const std::string& message);

#endif
