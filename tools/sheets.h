// The generator's sheets: each function draws one picture file's content.
#pragma once
#include <string>

#include "picture.h"

// Every sheet reads its table or grids from the art source directory and
// returns false (with a message on stderr) when a source is unusable.
bool maketilesheet(const std::string& datadir, picture& sheet);
bool makepeoplesheet(const std::string& datadir, picture& sheet);
picture makesmallsheet();
picture makelights();
picture makerainsheet();
picture makeitemsheet();
picture makecursorsheet();
picture makecutscene(int n);
