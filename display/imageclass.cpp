// The pictures that scripts show over the map, at most 10 at a time.
#include "display/imageclass.h"

imclass::imclass() : x(0), y(0), picture(0), active(false) {}

imageclass::imageclass() : imagecount(0) {}

// With the list full the new picture is not shown.
void imageclass::create(int x, int y, int picture)
{
    if (imagecount < 0 || imagecount >= 10)
        return;
    imclass& image = images[imagecount];
    image.x = x;
    image.y = y;
    image.picture = picture;
    image.active = true;
    imagecount++;
}

void imageclass::destroy()
{
    imagecount = 0;
}
