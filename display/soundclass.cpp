// The six sound samples.
#include "display/soundclass.h"

#include "shell/work.h"

const char* const soundclass::files[6] = {"sound/rain.wav", "sound/open.wav", "sound/lit.wav",
                                          "sound/hit.wav",  "sound/kill.wav", "sound/sword.wav"};

soundclass::soundclass()
{
    // load_sample gives null for a file it cannot read, and the entry stays null; main looks
    // through all six afterwards and stops the game on the first null.
    for (int i = 0; i < 6; i++)
        samples[i] = load_sample(files[i]);
}

void soundclass::play(int i)
{
    if (i >= 0 && i < 6 && samples[i]) {
        chargework(samplecharge);
        play_sample(samples[i], 255, 128, 1000, 0);
    }
}
