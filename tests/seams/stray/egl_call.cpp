// An EGL call in the view.
#include <EGL/egl.h>

void Stray() { eglGetCurrentContext(); }
