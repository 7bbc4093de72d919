// Win32 backend: the program's icons at the sizes a DPI asks for, loaded from the icon
// resources of the program file (written at build time from the program's icon images)
// with comctl32's LoadIconWithScaleDown: the resource's image of that size where it has
// one, else a larger one scaled down rather than a smaller one scaled up. So every size
// the icon files hold is used, and a DPI whose size they lack still gets an icon of its
// size.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {
namespace {

using LoadIconWithScaleDownCall = HRESULT(WINAPI*)(HINSTANCE, PCWSTR, int, int, HICON*);

// NOTE: mingw-w64's import library of comctl32 lacks LoadIconWithScaleDown, so it is
// found in the comctl32 the manifest gives the program (version 6, which exports it).
// Without it LoadImage scales the nearest image to the size.
LoadIconWithScaleDownCall FindLoadIconWithScaleDown() {
  HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  return controls ? reinterpret_cast<LoadIconWithScaleDownCall>(
                        reinterpret_cast<void*>(::GetProcAddress(controls, "LoadIconWithScaleDown")))
                  : nullptr;
}

}  // namespace

HICON LoadIconForDpi(ResourceId id, int metric, UINT dpi) {
  static const LoadIconWithScaleDownCall loadIcon = FindLoadIconWithScaleDown();
  const int size = GetSystemMetricsForDpi(metric, dpi);
  if (size <= 0) return nullptr;
  HINSTANCE program = GetModuleHandleW(nullptr);
  if (!loadIcon) {
    return static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
  }
  HICON icon = nullptr;
  return SUCCEEDED(loadIcon(program, MAKEINTRESOURCEW(id), size, size, &icon)) ? icon : nullptr;
}

}  // namespace platform::win32
