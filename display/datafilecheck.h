// Checks of the data files, made at start-up before the window opens: a file
// that is cut short or damaged stops the game with a message, instead of a
// crash inside a library or pictures and text that silently go missing.
#ifndef DATAFILECHECK_H
#define DATAFILECHECK_H

#include <string>
#include <vector>

// What is wrong with the data file at path, by its kind (a ".pcx" picture,
// an Allegro ".dat" datafile or a ".ttf" font), or "" when it looks sound.
// Files of other kinds are not looked into.
std::string datafiledamage(const std::string& path);

// The checks of each kind, on the file's bytes (the font by its path):
// a PCX picture's run-length data covers every row its header declares (and
// a picture of 256 colours has its palette);
std::string pcxdamage(const std::vector<unsigned char>& file);
// every count and size in an Allegro datafile, packed or not, stays inside the file;
std::string allegrodatafiledamage(const std::vector<unsigned char>& file);
// the font gives a drawn glyph for every printable ASCII character.
std::string fontdamage(const std::string& path);

#endif
