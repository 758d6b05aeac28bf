// Small helpers shared by every subsystem.
#ifndef UTIL_H
#define UTIL_H

#include <string>

int sti(const std::string& s);
bool inbox(int x1, int y1, int x2, int y2, int px, int py);
double diff(double a, double b);
int backwards(int dir);
std::string its(int n);
// Sets s to text; a string that held a long text gives its memory back
// instead of keeping a buffer for what it no longer holds.
void setstring(std::string& s, const char* text = "");

#endif
