// What the program says about its display, in the program's language: that it found none
// to open (naming each display it tried) and that the one it had was lost.
#pragma once

#include <string>

#include "platform/gtk/display_choice.h"

namespace platform::gtk {

std::string NoDisplayMessage(const DisplaysTried& tried);

enum class DisplayKind { Wayland, X11 };
std::string LostDisplayMessage(DisplayKind kind, const char* name);

}  // namespace platform::gtk
