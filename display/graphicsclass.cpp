// STUB: the graphics fill this file.
#include "display/graphicsclass.h"
#include "display/imageclass.h"
PALETTE dummypal;
graphicsclass::graphicsclass() : fontfile(nullptr), ttffont(nullptr), tiles(), lightsprite(nullptr), npcsprites(),
    itemsprites(), rainsprites(), cursorsprites(), cutscenes(), smallsprites()
{
    buffer = create_bitmap(640, 480);
}
void graphicsclass::drawtile(int, int, int) {}
void graphicsclass::drawtranstile(int, int, int) {}
void graphicsclass::drawnpc(int, int, int) {}
void graphicsclass::drawsmall(int, int, int) {}
void graphicsclass::drawrainfall(int, int, int) {}
void graphicsclass::drawcursor(int, int, int) {}
void graphicsclass::drawitem(int, int, int) {}
void graphicsclass::dimage(int, imageclass&) {}
void graphicsclass::drawlight(int, int) {}
void graphicsclass::cls() { clear_bitmap(buffer); }
void graphicsclass::white() {}
void graphicsclass::render() { blit(buffer, screen, 0, 0, 0, 0, 640, 480); }
void graphicsclass::fade(int) {}
void graphicsclass::rain() {}
void graphicsclass::box(int, int, int, int) {}
void graphicsclass::print(int, int, std::string, int) {}
