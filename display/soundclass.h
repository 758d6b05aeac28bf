// The six sound samples: 0 rain, 1 open, 2 lightning, 3 hit, 4 kill, 5 sword.
#ifndef SOUNDCLASS_H
#define SOUNDCLASS_H

#include <allegro.h>

enum { rainsound = 0, opensound = 1, lightningsound = 2, hitsound = 3, killsound = 4, swordsound = 5 };

class soundclass
{
public:
    soundclass();

    // Plays sample i once at full volume; nothing for an index outside 0..5 or a missing sample.
    void play(int i);

    SAMPLE* samples[6];
    // The file of each sample, in the same order.
    static const char* const files[6];
};

#endif
