// A GLib call in the program's code.
#include <glib.h>

void Stray() { g_main_context_iteration(nullptr, FALSE); }
