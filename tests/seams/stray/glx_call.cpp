// A GLX call in the view.
#include <GL/glx.h>

void Stray() { glXGetCurrentContext(); }
