// The picture sheets, the back buffer, the font and the drawing primitives.
#include "display/graphicsclass.h"

#include "display/fastdraw.h"
#include "display/imageclass.h"
#include "shell/fatal.h"
#include "shell/globals.h"

PALETTE dummypal;

namespace {

BITMAP* loadpicture(const char* filename)
{
    BITMAP* picture = load_pcx(filename, dummypal);
    if (!picture)
        fatal(std::string("cannot read picture ") + filename);
    return picture;
}

// Loads a sheet into the scratch picture and cuts it into cells, left to right, top to
// bottom. A cell the sheet does not reach keeps the mask colour: drawn masked, it shows nothing.
void cutsheet(BITMAP*& scratch, const char* filename, BITMAP** cells, int cellw, int cellh, int columns, int rows)
{
    scratch = loadpicture(filename);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            BITMAP* cell = create_bitmap(cellw, cellh);
            clear_to_color(cell, bitmap_mask_color(cell));
            blit(scratch, cell, c * cellw, r * cellh, 0, 0, cellw, cellh);
            cells[r * columns + c] = cell;
        }
    destroy_bitmap(scratch);
    scratch = nullptr;
}

// The picture at index i of an array of n, or null when there is none.
template <int n>
BITMAP* cell(BITMAP* (&cells)[n], int i)
{
    return i >= 0 && i < n ? cells[i] : nullptr;
}

void drawmasked(BITMAP* target, BITMAP* picture, int x, int y)
{
    if (picture)
        maskedsprite(target, picture, x, y);
}

// One filled rectangle in the translucent mode with the burn blender; ends in the solid mode.
void wash(BITMAP* target, int x1, int y1, int x2, int y2, int color, int r, int g, int b, int a)
{
    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
    set_burn_blender(r, g, b, a);
    transfill(target, x1, y1, x2, y2, color);
    solid_mode();
}

}

graphicsclass::graphicsclass()
    : buffer(nullptr), fontfile(nullptr), ttffont(nullptr), tiles(), lightsprite(nullptr), npcsprites(),
      itemsprites(), rainsprites(), cursorsprites(), cutscenes(), smallsprites()
{
    cutsheet(buffer, "graphics/tilemap.pcx", tiles, 32, 32, 20, 15);
    cutsheet(buffer, "graphics/people.pcx", npcsprites, 32, 64, 12, 18);
    cutsheet(buffer, "graphics/small.pcx", smallsprites, 64, 64, 10, 10);
    lightsprite = loadpicture("graphics/lights.pcx");
    cutsheet(buffer, "graphics/rain.pcx", rainsprites, 32, 32, 8, 1);
    cutsheet(buffer, "graphics/items.pcx", itemsprites, 40, 40, 12, 1);
    cutsheet(buffer, "graphics/cursors.pcx", cursorsprites, 15, 15, 4, 1);
    cutscenes[0] = loadpicture("graphics/cut0.pcx");
    cutscenes[1] = loadpicture("graphics/cut1.pcx");
    cutscenes[2] = loadpicture("graphics/cut2.pcx");
    cutscenes[3] = loadpicture("graphics/cut3.pcx");

    buffer = create_bitmap(640, 480);
    clear_bitmap(buffer);
    fontfile = load_datafile("graphics/font.dat");
    if (!fontfile)
        fatal("cannot read data file graphics/font.dat");
    ttffont = alfont_load_font("graphics/ANTQUAI.ttf");
    if (!ttffont)
        fatal("cannot read font graphics/ANTQUAI.ttf");
    alfont_set_font_size(ttffont, 24);
}

// Opaque: mask-coloured pixels are copied too.
void graphicsclass::drawtile(int x, int y, int tile)
{
    if (BITMAP* t = cell(tiles, tile))
        blit(t, buffer, 0, 0, x, y, 32, 32);
}

void graphicsclass::drawtranstile(int x, int y, int tile)
{
    drawmasked(buffer, cell(tiles, tile), x, y);
}

void graphicsclass::drawnpc(int x, int y, int frame)
{
    drawmasked(buffer, cell(npcsprites, frame), x, y);
}

void graphicsclass::drawsmall(int x, int y, int frame)
{
    drawmasked(buffer, cell(smallsprites, frame), x, y);
}

void graphicsclass::drawrainfall(int x, int y, int frame)
{
    drawmasked(buffer, cell(rainsprites, frame), x, y);
}

void graphicsclass::drawcursor(int x, int y, int frame)
{
    drawmasked(buffer, cell(cursorsprites, frame), x, y);
}

// A negative item is no item: nothing is drawn.
void graphicsclass::drawitem(int x, int y, int item)
{
    drawmasked(buffer, cell(itemsprites, item), x, y);
}

void graphicsclass::dimage(int i, imageclass& images)
{
    if (i < 0 || i >= 10)
        return;
    const imclass& image = images.images[i];
    drawmasked(buffer, cell(cutscenes, image.picture), image.x, image.y);
}

// Translucent with whatever blender was set last.
void graphicsclass::drawlight(int x, int y)
{
    if (lightsprite)
        transsprite(buffer, lightsprite, x, y);
}

void graphicsclass::cls()
{
    clear_bitmap(buffer);
}

void graphicsclass::white()
{
    clear_to_color(buffer, makecol(255, 255, 255));
}

void graphicsclass::render()
{
    if (screen)
        blit(buffer, screen, 0, 0, 0, 0, 640, 480);
}

void graphicsclass::fade(int level)
{
    if (level < 0)
        level = 0;
    if (level > 255)
        level = 255;
    wash(buffer, 0, 0, 639, 479, makecol(0, 0, 0), 0, 0, 0, level);
}

void graphicsclass::rain()
{
    BITMAP* frame = cell(rainsprites, rainframe);
    for (int r = 0; r < 15; r++)
        for (int c = 0; c < 20; c++)
            drawmasked(buffer, frame, 32 * c, 32 * r);
    wash(buffer, 0, 0, 639, 479, makecol(0, 0, 64), 0, 0, 64, 64);
}

// A translucent blue panel in a three-pixel frame: black, light grey, black.
void graphicsclass::box(int x, int y, int w, int h)
{
    int x2 = x + w, y2 = y + h;
    wash(buffer, x, y, x2, y2, makecol(6, 80, 160), 0, 0, 0, 96);
    rect(buffer, x - 2, y - 2, x2 + 2, y2 + 2, makecol(0, 0, 0));
    rect(buffer, x - 1, y - 1, x2 + 1, y2 + 1, makecol(196, 196, 196));
    rect(buffer, x, y, x2, y2, makecol(0, 0, 0));
}

// Text with a one-pixel black outline: four black copies, then the style's colour on top.
void graphicsclass::print(int x, int y, std::string text, int style)
{
    static const int colours[6][3] = {
        {255, 255, 255}, {255, 255, 32}, {160, 31, 6}, {0, 128, 255}, {24, 160, 6}, {80, 160, 120},
    };
    if (style < 0 || style > 5)
        style = 0;
    const char* s = text.c_str();
    int black = makecol(0, 0, 0);
    alfont_textout(buffer, ttffont, s, x - 1, y, black);
    alfont_textout(buffer, ttffont, s, x + 1, y, black);
    alfont_textout(buffer, ttffont, s, x, y - 1, black);
    alfont_textout(buffer, ttffont, s, x, y + 1, black);
    const int* c = colours[style];
    alfont_textout(buffer, ttffont, s, x, y, makecol(c[0], c[1], c[2]));
}
