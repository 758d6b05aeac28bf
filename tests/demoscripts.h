// The demo world's maps and the names of their scripts, for the tests that
// go over all of it.
#ifndef DEMOSCRIPTS_H
#define DEMOSCRIPTS_H

#include <sstream>
#include <string>
#include <vector>

#include "map/mapclass.h"

inline const char* const demomaps[] = {"map00", "house", "forest"};

// Every header's name, in file order.
inline std::vector<std::string> scriptnames(const mapclass& map)
{
    std::vector<std::string> names;
    for (int i = 0; i < map.scriptlinecount; i++) {
        std::istringstream words(map.scriptline[i]);
        std::string kind, name;
        words >> kind >> name;
        if (kind == "script" || kind == "npc")
            names.push_back(name);
    }
    return names;
}

#endif
