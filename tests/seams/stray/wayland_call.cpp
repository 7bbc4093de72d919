// A Wayland call in the program's code.
#include <wayland-client.h>

void Stray() { wl_display_connect(nullptr); }
