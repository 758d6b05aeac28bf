// Checks of the data files, made at start-up before the window opens: a file
// that is cut short, damaged, or no plain file at all stops the game with a
// message, instead of a hang, a crash inside a library, memory taken without
// bound, or pictures and sounds that silently go missing.
#ifndef DATAFILECHECK_H
#define DATAFILECHECK_H

#include <cstdint>
#include <string>
#include <vector>

// Every file the game reads at start-up, in the order checked. The music
// module may be missing (the game never plays it), but one that is there is
// checked like the rest.
struct datafile
{
    const char* path;
    bool needed;
};
extern const datafile datafiles[21];

// No data file is read past this; the largest the game has is the 384 KB font.
const int64_t largestdatafile = 16 << 20;
// No sheet or picture is larger on either side; the largest the game has are
// 640 wide and 1152 high.
const int largestpicture = 2048;
// graphics/font.dat with every packing undone; the game's own is 69 bytes.
const uint64_t largestallegrodatafile = 64 << 10;

// What is wrong with the data file at path, or "" when it looks sound. It is
// opened without waiting and must be a regular file of at most
// largestdatafile bytes; then its bytes are looked into by its kind (".pcx",
// ".dat", ".wav", ".ttf"; other files only have to be readable). When there is
// no file at path, sets missing and gives "".
std::string datafiledamage(const std::string& path, bool& missing);

// The checks of each kind, on the file's bytes:
// a PCX picture is of a size a sheet can be, its bytes per line fit its width,
// its run-length data covers every row its header declares, and a picture of
// 256 colours has its palette;
std::string pcxdamage(const std::vector<unsigned char>& file);
// an Allegro datafile, packed or not, holds only what the game's generator
// writes (DATA objects with their properties), every count and size stays
// inside the file, and it is at most largestallegrodatafile bytes unpacked;
std::string allegrodatafiledamage(const std::vector<unsigned char>& file);
// a WAV sound is PCM in a form the sound library reads, and its header and
// every chunk fit the file;
std::string wavdamage(const std::vector<unsigned char>& file);
// the font gives a drawn glyph for every printable ASCII character.
std::string fontdamage(const std::vector<unsigned char>& file);

#endif
