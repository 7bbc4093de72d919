// The core's record of one window: its object, native counterpart, family and the paint
// state that the message queue looks at. HWND points to one of these.
#pragma once

#include <string>
#include <vector>

#include "platform/seam/backend.h"
#include "platform/types.h"

class CWnd;

struct WindowRecord {
  CWnd* owner = nullptr;
  platform::NativeHandle native = 0;
  platform::NativeKind kind = platform::NativeKind::Pane;
  WindowRecord* parent = nullptr;
  std::vector<WindowRecord*> children;
  DWORD style = 0;
  UINT id = 0;
  std::string text;
  bool destroying = false;
  bool minimized = false;  // frames: the last size report was 0 x 0

  // Paint state (panes only; frames and bars are drawn by the toolkit).
  bool invalid = false;   // waits for its paint
  bool paintDue = false;  // FrameDue arrived while invalid
};

struct DeviceContextRecord {
  HWND window;
};

struct GLContextRecord {
  platform::NativeHandle native;
};
