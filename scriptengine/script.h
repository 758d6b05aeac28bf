// The script runner: words of a statement, lookup and one tick of running.
#ifndef SCRIPT_H
#define SCRIPT_H

#include <string>

#include "shell/work.h"

class mapclass;
class textboxclass;
class imageclass;
class soundclass;

const int maxwords = 50;

// The part of scriptwork done inside map loads with their "init" runs; the
// runner's budget of a tick leaves it out.
extern long long loadwork;
// Work a map load and the loads nested in its "init" runs may do together (a
// load has no ticks to spread over): reading 3 MB of files, or some 58,000
// short statements, or 7 loads of a 100 by 100 map with 102 objects and an
// "init" of 2000 statements.
const long long maxloadwork = 3000000;
// The scriptwork at which reading, lookups and "init" runs stop: inside a
// load, where its allowance ends; outside one, never (a lookup of the runner
// scans the statements at most twice, and the load that read them was bounded).
extern long long worklimit;
bool outofwork();   // scriptwork has reached worklimit

// True for a "changemap" word that names a file inside maps/ (no "..", no leading "/").
bool insidemaps(const std::string& word);

void killscript();
// Sets scriptname to a name a map file or a script gave, charging its copy:
// such a name may be as long as a load reads.
void namescript(const std::string& name);
// A script runs: scriptname is not "NULL".
bool scriptrunning();
// Splits a statement into at most 50 words; executing=false uses the search delimiters.
// Returns the number of words stored; slots past that are left as they were.
int splitstatement(const std::string& statement, std::string* words, bool executing);
// The number of words of the statement being executed; its slots past them read empty.
extern int executedwords;
// One tick of the runner, with the bump and step-on triggers when no script runs.
void scriptrunner(mapclass& map, textboxclass& textboxes, imageclass& images, soundclass& sounds);

#endif
