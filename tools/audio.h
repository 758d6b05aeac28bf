// Sound and music for the game, synthesized: six WAV samples and the IT
// module, plus the small Allegro datafile.
#pragma once
#include <string>
#include <vector>

const int samplerate = 22050;

// A mono sound in -1..1.
typedef std::vector<float> sound;

sound makerain();       // a seamless loop
sound makeopen();       // a chime
sound makethunder();
sound makehit();
sound makekill();
sound makesword();

bool writewav(const sound& s, const std::string& path);  // 16-bit mono PCM
bool writeitmodule(const std::string& path);
bool writedatafile(const std::string& path);
