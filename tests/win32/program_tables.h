// The program's own resource tables, for tests that build real windows from them. No
// Win32 header.
#pragma once

#include <vector>

#include "platform/seam/backend.h"

namespace win32_test {

// The main frame with the program's menu, accelerators and icon, 640 x 480.
platform::NativeWindowDesc MainFrame();
const platform::DialogResource& AboutBox();
// The status bar's panes as the program sets them: the message pane and four indicators.
std::vector<platform::StatusPane> StatusPanes();

}  // namespace win32_test
