// The pictures that scripts show over the map.
#ifndef IMAGECLASS_H
#define IMAGECLASS_H

class imclass
{
public:
    imclass();

    int x;
    int y;
    int picture;
    bool active;
};

class imageclass
{
public:
    imageclass();

    void create(int x, int y, int picture);
    void destroy();

    imclass images[10];
    int imagecount;
};

#endif
