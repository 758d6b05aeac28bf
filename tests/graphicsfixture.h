// Tiny picture sheets for the drawing tests: every cell is filled with a colour of
// its own, with one mask-coloured pixel at (1, 1). The sheets are smaller than their
// grids, so most cells are never reached by the sheet.
#ifndef GRAPHICSFIXTURE_H
#define GRAPHICSFIXTURE_H

#include <allegro.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "display/graphicsclass.h"
#include "testutil.h"

enum { tilesheet, peoplesheet, smallsheet, rainsheet, itemsheet, cursorsheet, cutsheet, lightsheet };

// The fill colour of cell index of a sheet.
inline int cellcolour(int sheet, int index)
{
    return makecol(16 + 8 * (index % 28), 8 + 24 * sheet, 32 + 8 * (index / 28));
}

inline int maskcolour()
{
    return makecol(255, 0, 255);
}

// The font the tests use: the game's own once it is generated, else a system font.
inline std::string testfontpath()
{
    const char* game = GAME_DIR "/graphics/ANTQUAI.ttf";
    return std::filesystem::exists(game) ? game : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// A sheet of columns by rows cells; cell (c, r) has the colour of index first + r * stride + c.
inline void writesheet(const std::string& path, int sheet, int cellw, int cellh, int columns, int rows,
                       int stride, int first = 0)
{
    BITMAP* b = create_bitmap(cellw * columns, cellh * rows);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            rectfill(b, c * cellw, r * cellh, c * cellw + cellw - 1, r * cellh + cellh - 1,
                     cellcolour(sheet, first + r * stride + c));
            putpixel(b, c * cellw + 1, r * cellh + 1, maskcolour());
        }
    save_pcx(path.c_str(), b, nullptr);
    destroy_bitmap(b);
}

// A folder with graphics/ holding every file the graphics object reads.
inline std::string writegraphicsdir()
{
    std::string dir = tempdir();
    std::string g = dir + "/graphics/";
    std::filesystem::create_directory(g);
    writesheet(g + "tilemap.pcx", tilesheet, 32, 32, 3, 2, 20);
    writesheet(g + "people.pcx", peoplesheet, 32, 64, 2, 2, 12);
    writesheet(g + "small.pcx", smallsheet, 64, 64, 2, 2, 10);
    writesheet(g + "rain.pcx", rainsheet, 32, 32, 8, 1, 8);
    writesheet(g + "items.pcx", itemsheet, 40, 40, 2, 1, 12);
    writesheet(g + "cursors.pcx", cursorsheet, 15, 15, 4, 1, 4);
    writesheet(g + "lights.pcx", lightsheet, 32, 32, 1, 1, 1);
    for (int i = 0; i < 4; i++)
        writesheet(g + "cut" + std::to_string(i) + ".pcx", cutsheet, 20 + i, 10, 1, 1, 1, i);
    // An Allegro datafile with no objects.
    writefile(g + "font.dat", std::string("slh.ALL.\0\0\0\0", 12));
    std::filesystem::copy_file(testfontpath(), g + "ANTQUAI.ttf");
    return dir;
}

// Constructs a graphics object from the files under dir, as the game does from its folder.
inline graphicsclass* loadgraphics(const std::string& dir)
{
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(dir.c_str()) != 0)
        return nullptr;
    graphicsclass* g = new graphicsclass();
    if (chdir(here) != 0)
        return nullptr;
    return g;
}

// A graphics object built once from the tiny sheets; it lives, like the game's, to the end.
inline graphicsclass& testgraphics()
{
    static graphicsclass* g = nullptr;
    if (!g) {
        std::string dir = writegraphicsdir();
        g = loadgraphics(dir);
        std::filesystem::remove_all(dir);
    }
    return *g;
}

#endif
