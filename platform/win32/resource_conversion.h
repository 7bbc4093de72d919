// Conversions from the core's resource tables and window descriptions (platform/types.h
// names) to the Win32 side's plain descriptions (win32_api.h). Seen by the adapter and by
// tests that build real windows from the program's tables; never by a file that includes
// <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

IconImageDesc Convert(const IconImage& image);
std::vector<IconImageDesc> Convert(const IconResource* icon);
std::vector<MenuPopupDesc> Convert(const MenuResource& menu);
WindowDesc Convert(const NativeWindowDesc& desc);
DialogControlDesc::Kind Convert(DialogControl::Kind kind);
DialogDesc Convert(const DialogResource& dialog);
// A message box of `type` (MB_OK / MB_YESNO, an icon, MB_DEFBUTTON2).
MessageBoxDesc Convert(const std::string& text, const std::string& caption, UINT type);

}  // namespace platform::win32
