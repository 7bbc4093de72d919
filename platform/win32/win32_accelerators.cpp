// Win32 backend: the frame's accelerator table, made from the resource at run time.
// The event loop translates the frame's key messages through it; a match arrives as
// WM_COMMAND, which the frame reports as Command.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {

HACCEL CreateAcceleratorTableFor(const AcceleratorResource* accelerators) {
  if (!accelerators || accelerators->entries.empty()) return nullptr;
  std::vector<ACCEL> table;
  for (const Accelerator& entry : accelerators->entries)
    table.push_back({entry.flags, entry.key, static_cast<WORD>(entry.command)});
  return CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
}

}  // namespace platform::win32
