// The script runner: words of a statement, lookup and one tick of running.
#ifndef SCRIPT_H
#define SCRIPT_H

#include <string>

class mapclass;
class textboxclass;
class imageclass;
class soundclass;

const int maxwords = 50;

// Work done so far: characters of statements split (100 more per statement)
// and tokens of map and script files read (30 each, what a token costs);
// the runner and a map's "init" run bound their work by it.
extern long long scriptwork;

// True for a "changemap" word that names a file inside maps/ (no "..", no leading "/").
bool insidemaps(const std::string& word);

void killscript();
// Splits a statement into at most 50 words; executing=false uses the search delimiters.
// Returns the number of words stored; slots past that are left as they were.
int splitstatement(const std::string& statement, std::string* words, bool executing);
// One tick of the runner, with the bump and step-on triggers when no script runs.
void scriptrunner(mapclass& map, textboxclass& textboxes, imageclass& images, soundclass& sounds);

#endif
