// Entry point of the GTK 3 / X11 / GLX backend. This header pulls in no toolkit header, so
// the program's start-up code can create the backend without seeing GTK.
#pragma once

#include <memory>
#include <string>

#include "platform/seam/backend.h"

namespace platform {

// Initialises GTK on its X11 backend (consuming GTK's own command-line options) and
// returns the backend. Returns null and sets `error` (for example "GTK: cannot open
// display") when no X display can be opened.
std::unique_ptr<Backend> CreateGtkBackend(int& argc, char**& argv, std::string& error);

}  // namespace platform
