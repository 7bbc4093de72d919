// The window system's state behind the handles: living windows, the posted-message queue,
// the quit request, timers and device contexts. One instance serves the UI thread.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/seam/backend.h"
#include "platform/types.h"
#include "platform/core/timer_table.h"
#include "platform/core/window_record.h"

namespace platform {

class WindowSystem {
 public:
  static WindowSystem& Get();

  Backend* backend = nullptr;
  std::deque<MSG> posted;
  std::optional<int> quitCode;
  TimerTable timers;

  // --- windows -------------------------------------------------------------------------
  WindowRecord* AddWindow(CWnd* owner, HWND parent);
  // Forgets the record; its handle becomes invalid.
  void RemoveWindow(HWND hwnd);
  bool IsLive(HWND hwnd) const { return hwnd && m_records.count(hwnd) > 0; }
  HWND FromNative(NativeHandle native) const;
  void SetNative(HWND hwnd, NativeHandle native);
  const std::vector<HWND>& Windows() const { return m_order; }

  // --- paint state ---------------------------------------------------------------------
  // Shown: WS_VISIBLE on the window and all its ancestors.
  bool IsShown(HWND hwnd) const;
  void Invalidate(HWND hwnd);
  // Asks the frame clock for the paint of an invalid, shown window.
  void RequestPaint(HWND hwnd);
  void Validate(HWND hwnd);
  // A shown window waits for its paint: timers are held back.
  bool AnyPaintPending() const;
  HWND FirstDuePaint(HWND filter) const;

  // --- device contexts -----------------------------------------------------------------
  HDC NewDC(HWND hwnd);
  bool IsLiveDC(HDC hdc) const { return hdc && m_dcs.count(hdc) > 0; }
  void FreeDC(HDC hdc);

  // --- the message being handled, for Default() ----------------------------------------
  std::vector<MSG> handling;

 private:
  std::unordered_map<HWND, std::unique_ptr<WindowRecord>> m_records;
  std::vector<HWND> m_order;  // creation order
  std::unordered_map<NativeHandle, HWND> m_byNative;
  std::unordered_map<HDC, std::unique_ptr<DeviceContextRecord>> m_dcs;
};

// Destroys the window and its children: WM_DESTROY parent first, then native objects and
// timers bottom-up, then WM_NCDESTROY children first and PostNcDestroy of each object.
BOOL DestroyWindowTree(HWND hwnd);
// The native object of a window object, 0 when it has no live window.
NativeHandle NativeOf(const CWnd* wnd);
// Sends a message to a live window's object; 0 for a dead handle.
LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
