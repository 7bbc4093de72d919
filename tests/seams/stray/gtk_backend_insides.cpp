// The program reaching into the GTK backend.
#include "platform/gtk/gtk_platform.h"
