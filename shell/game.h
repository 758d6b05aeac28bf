// The tick, the frame and one pass of the main loop, callable from tests.
#ifndef GAME_H
#define GAME_H

class graphicsclass;
class imageclass;
class textboxclass;
class soundclass;
class mapclass;

// The start-up steps after the five objects exist: the hero's stats, the first
// map, the hero placed, the opening script set up, no tick owed.
void startgame(imageclass& images, textboxclass& textboxes, soundclass& sounds, mapclass& map);
void logictick(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, soundclass& sounds,
               mapclass& map);
// The frame on the back buffer, without showing it.
void composeframe(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, mapclass& map);
// The frame composed, then shown after the vertical retrace.
void drawframe(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, mapclass& map);
// One pass of the main loop: a frame, then the owed ticks, at most 35 (the
// rest are dropped); false when killgame ends the loop before drawing.
bool mainpass(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, soundclass& sounds,
              mapclass& map);

#endif
