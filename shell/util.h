// Small helpers shared by every subsystem.
#ifndef UTIL_H
#define UTIL_H

#include <string>

int sti(const std::string& s);
bool inbox(int x1, int y1, int x2, int y2, int px, int py);
double diff(double a, double b);
int backwards(int dir);
std::string its(int n);
// Texts longer than this give their memory back once they are done with;
// shorter ones keep their buffer for the next text.
const size_t longtext = 4096;
// Sets s to text; a string whose buffer is longer than longtext gives it back
// instead of keeping it for what it no longer holds.
void setstring(std::string& s, const char* text = "");

#endif
