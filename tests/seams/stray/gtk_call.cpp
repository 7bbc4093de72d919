// A GTK call in the program's code.
#include <gtk/gtk.h>

void Stray() { gtk_init(nullptr, nullptr); }
