// Monitors and timers for the frame clock's tests, in place of the system's (Wine has one
// monitor at 60 Hz and fine timers of its own): monitors of chosen refresh rates, the one
// the frame is on, and a record of what the backend asks of the system's timers, which
// are still the system's.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace win32_test {

struct StandInMonitor {
  std::wstring device;  // "\\.\DISPLAY1"
  DWORD hertz;          // as the display settings give it (0 and 1: the hardware's default)
};

struct PacingStandIn {
  // Gives the backend these calls, with `monitors`, the frame on the first of them.
  static platform::win32::PacingCalls Calls(std::vector<StandInMonitor> monitors);

  static inline std::vector<StandInMonitor> monitors;
  static inline std::size_t frameOn = 0;  // index into monitors
  // "timer 16 no-coalescing", "kill", "resolution 1", "resolution 1 end", in order.
  static inline std::vector<std::string> asked;
};

}  // namespace win32_test
