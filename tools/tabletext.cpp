/*
 * Turns a numbered text table into tableentry records, one whitespace-split line at a time, and
 * stops at the first malformed line, reporting its line number on stderr.
 */
#include "tabletext.h"

#include <cstdio>
#include <fstream>
#include <sstream>

bool readtable(const std::string& path, std::vector<tableentry>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "mkdata: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::istringstream words(line);
        tableentry e{0, "", "", n};
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        try {
            e.number = std::stoi(first);
        } catch (...) {
            std::fprintf(stderr, "%s:%d: a number must start the line\n", path.c_str(), n);
            return false;
        }
        if (!(words >> e.layer >> e.key)) {
            std::fprintf(stderr, "%s:%d: expected NUMBER WORD KEY\n", path.c_str(), n);
            return false;
        }
        // Entries read before a later bad line stay in out, so use it only after a true result.
        out.push_back(e);
    }
    return true;
}
