// The eight logical keys, sampled once per tick from Allegro's key[] array.
#ifndef INPUT_H
#define INPUT_H

enum { kleft = 0, kright = 1, kdown = 2, kup = 3, kmenu = 4, kconfirm = 5, kcancel = 6, ksquare = 7 };

void processinput();
void clearinput();

#endif
