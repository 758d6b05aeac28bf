// STUB: pictures fill this file.
#include "display/imageclass.h"
imclass::imclass() : x(0), y(0), picture(0), active(false) {}
imageclass::imageclass() : imagecount(0) {}
void imageclass::create(int, int, int) {}
void imageclass::destroy() {}
