/*
 * Sets up a new game, then alternates pictures and ticks. A pass draws first and then works off
 * the ticks counted in speed_counter, so a picture shows the state the previous pass left. Within
 * a tick, input comes before movement, and the script runner, text boxes and camera follow in both
 * modes. killgame is tested only at the top of a pass, so setting it while drawing or ticking
 * still lets that pass finish.
 */
#include "shell/game.h"

#include <allegro.h>

#include "display/graphicsclass.h"
#include "display/imageclass.h"
#include "display/soundclass.h"
#include "display/textboxclass.h"
#include "map/mapclass.h"
#include "scriptengine/script.h"
#include "shell/behaviour.h"
#include "shell/globals.h"
#include "shell/gui.h"
#include "shell/hero.h"
#include "shell/input.h"
#include "shell/menu.h"

void startgame(imageclass& images, textboxclass& textboxes, soundclass& sounds, mapclass& map)
{
    map.autoscript = "NULL";
    map.runautoscript = false;
    partysize = 1;
    map.npc[0].hp = 15;
    map.npc[0].maxhp = 15;
    sptotal = 10;
    sp = 10;
    map.loadmap("maps/map00", textboxes, images, sounds);
    map.npc[0].init(9, 0, 0, 0, 0, "Orvent");
    clearinput();
    killscript();
    scriptname = "intro";
    map.startposition();
    // Ticks counted during the map load are dropped; otherwise the first pass would run them in a
    // burst.
    speed_counter = 0;
}

void logictick(graphicsclass&, imageclass& images, textboxclass& textboxes, soundclass& sounds, mapclass& map)
{
    processinput();
    map.calculatecornercoor();
    hurtblink(map);
    // Cleared before the hero moves, or a map contact from the last tick would still hold the
    // hero's frame at 0 in standingposes().
    for (int i = 0; i < map.npccount; i++)
        map.npc[i].contact = nocontact;

    if (gametype == fieldmode) {
        bool keys = controltype == herocontrol;
        if (keys) {
            herokeys(map, textboxes, sounds);
            standingposes(map);
        }
        for (int i = 0; i < map.npccount; i++)
            map.gettempheight(i);
        for (int i = 0; i < map.npccount; i++) {
            jumprise(map, i);
            map.heightpass(i);
        }
        behaviours(map, sounds);
        effects(map);
    } else {
        menukeys(textboxes);
    }

    // Comes after the keys, so a script that confirm() started or released can go on in this same
    // tick.
    scriptrunner(map, textboxes, images, sounds);
    ProcessTextboxes(textboxes);
    map.camerastep();

    if (raining) {
        rainframe--;
        if (rainframe < 0)
            rainframe = 5;
    }
    // A flash set to 5 earlier in this tick drops to 4 here and ends on the sixth tick, when the
    // count falls below 0.
    if (lightning) {
        lightningframe--;
        if (lightningframe < 0)
            lightning = false;
    }
    guislide();
}

void composeframe(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, mapclass& map)
{
    graphics.cls();
    if (gametype == fieldmode) {
        map.drawmap(graphics);
        if (raining)
            graphics.rain();
        if (lightning)
            graphics.white();
        for (int i = 0; i < images.imagecount; i++)
            graphics.dimage(i, images);
    }
    for (int i = 0; i < textboxes.boxcount; i++)
        graphics.dtextbox(i, textboxes);
    drawgui(graphics, map);
    drawcur(graphics, textboxes);
    if (fadeon)
        graphics.fade(fadelevel);
}

void drawframe(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, mapclass& map)
{
    composeframe(graphics, images, textboxes, map);
    if (screen) {
        vsync();
        graphics.render();
    }
}

// A pass runs at most a second's worth of owed ticks, then drops the rest
// and draws: a machine too slow for the ticks, or a tick too heavy, slows the
// game down instead of never letting it draw again.
const int maxpassticks = 35;

bool mainpass(graphicsclass& graphics, imageclass& images, textboxclass& textboxes, soundclass& sounds,
              mapclass& map)
{
    if (killgame)
        return false;
    drawframe(graphics, images, textboxes, map);
    // With 40 ticks owed and none added meanwhile, 35 run and 5 are dropped; with exactly 35, the
    // counter reaches 0 and nothing is dropped.
    for (int ran = 0; speed_counter > 0; ran++) {
        if (ran == maxpassticks) {
            speed_counter = 0;
            break;
        }
        logictick(graphics, images, textboxes, sounds, map);
        speed_counter--;
    }
    return true;
}
