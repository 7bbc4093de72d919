// The inspector's view of a window through UI Automation (inspector_automation.cpp).
#pragma once

#include <windows.h>

namespace inspector {

// Prints the window's UI Automation properties; 1 when there is no window.
int ShowAutomation(HWND window);

}  // namespace inspector
