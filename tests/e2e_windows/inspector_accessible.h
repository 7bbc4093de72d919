// The inspector's MSAA reading of a window and its child windows (inspector_accessible.cpp).
// Included after <windows.h>.
#pragma once

namespace inspector {

// Prints the window's accessible role, state and name, then each visible child window's.
int ShowAccessible(HWND window);

}  // namespace inspector
