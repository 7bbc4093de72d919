// An Xlib call in the program's code.
#include <X11/Xlib.h>

void Stray() { XOpenDisplay(nullptr); }
