// STUB: the text boxes fill this file.
#include "display/textboxclass.h"
#include "display/graphicsclass.h"
void ProcessTextboxes(textboxclass&) {}
void graphicsclass::dtextbox(int, textboxclass&) {}
void drawcur(graphicsclass&, textboxclass&) {}
