// Reads the numbered tables under data/ (tiles.txt, people.txt): one entry
// per line, "NUMBER WORD KEY description...", "#" starts a comment line.
#pragma once
#include <string>
#include <vector>

struct tableentry {
    int number;
    std::string layer;  // second word
    std::string key;    // third word: what to draw
    int line;
};

bool readtable(const std::string& path, std::vector<tableentry>& out);
