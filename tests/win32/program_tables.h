// The program's own resource tables as the Win32 side's plain descriptions, through the
// backend's conversions, for tests that build real windows from them. No Win32 header.
#pragma once

#include <vector>

#include "platform/win32/win32_api.h"

namespace win32_test {

// The main frame with the program's menu, accelerators and icon, 640 x 480.
platform::win32::WindowDesc MainFrame();
platform::win32::DialogDesc AboutBox();
// The status bar's panes as the program sets them: the message pane and four indicators.
std::vector<platform::win32::StatusPaneDesc> StatusPanes();
// The accelerator table's entries, in order.
std::vector<platform::win32::AcceleratorDesc> Accelerators();

}  // namespace win32_test
