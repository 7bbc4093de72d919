// Internal state of the Win32 / WGL backend: the records behind window handles and the
// Win32System class. Only platform/win32 and its tests include this header; it sees
// <windows.h> and the plain interface, never platform/types.h.
//
// One concern per file (the adapter to platform::Backend is win32_backend.cpp, with
// resource_conversion.cpp; the core's Windows pieces are registry_settings_store.cpp and
// file_system_win32.cpp):
//   win32_system.cpp        start-up, shutdown, window classes, the record registry
//   win32_event_loop.cpp    pending test, one dispatch, bounded wait, clock, reports,
//                           the core's paints and timers inside the system's own loops
//   win32_frame_clock.cpp   RequestFrame / FrameDue at the monitor's refresh
//   win32_window.cpp        frame, pane and status-bar windows, layout, their reports
//   win32_menu.cpp          menu bar from the menu description, item state, menu reports
//   win32_accelerators.cpp  accelerator table from the description
//   win32_statusbar.cpp     status-bar parts and texts, lock keys
//   win32_icon.cpp          icon images to HICONs
//   win32_dialog_template.cpp  in-memory dialog templates (no window system calls)
//   win32_dialog.cpp        modeless dialogs from a template, run by the core's loop
//   win32_message_box.cpp   message boxes of our own, run by the core's loop
//   win32_file_dialog.cpp   the common Open / Save As dialogs
//   wgl_context.cpp         pixel formats, contexts, swaps, entry points
//   utf16.cpp               UTF-8 <-> UTF-16
//   win32_command_line.cpp  the command line as UTF-8 arguments
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/screen_fit.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

class Win32System;

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

inline Handle ToHandle(HWND hwnd) { return reinterpret_cast<Handle>(hwnd); }
inline HWND ToHwnd(Handle handle) { return reinterpret_cast<HWND>(handle); }

// Window class names.
inline constexpr wchar_t kFrameClass[] = L"VantorelFrame";
inline constexpr wchar_t kPaneClass[] = L"VantorelView";

struct WindowRecord {
  Win32System* system = nullptr;
  WindowKind kind = WindowKind::Frame;
  HWND hwnd = nullptr;
  HWND frame = nullptr;      // the owning frame; its own handle for a frame
  bool destroying = false;   // set before DestroyWindow, so late messages report nothing
  int reportedWidth = -1;    // last size reported through Resized
  int reportedHeight = -1;

  // Frame
  HMENU menuBar = nullptr;
  std::vector<HMENU> popups;  // index = popup index of the description
  HACCEL accelerators = nullptr;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  bool minimized = false;

  // Pane
  HDC dc = nullptr;          // the class's own DC (CS_OWNDC), kept for the window's life
  int pixelFormat = 0;
  bool frameRequested = false;

  // Status bar
  std::vector<int> paneWidthChars;
};

class Win32System final : public NativeSystem {
 public:
  Win32System();
  ~Win32System() override;
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  void SetEvents(Events* events) override;
  bool HasPendingInput() override;
  void DispatchInput() override;
  void Wait(int timeoutMs) override;
  std::uint64_t NowMs() override;

  Handle CreateNativeWindow(const WindowDesc& desc) override;
  void DestroyNativeWindow(Handle window) override;
  void ShowNativeWindow(Handle window, bool show) override;
  void SetTitle(Handle frame, const std::string& title) override;
  void GetClientSize(Handle window, int& cx, int& cy) override;
  void RequestFrame(Handle window) override;

  void SetMenuItemState(Handle frame, unsigned id, bool enabled, bool checked) override;
  void SetStatusPanes(Handle bar, const std::vector<StatusPaneDesc>& panes) override;
  void SetStatusPaneText(Handle bar, int index, const std::string& text) override;
  Locks GetKeyboardLocks() override;

  int RunMessageBox(Handle owner, const MessageBoxDesc& box, const ModalLoop& loop) override;
  int RunDialog(Handle owner, const DialogDesc& dialog, const ModalLoop& loop) override;
  std::optional<std::string> RunFileDialog(Handle owner, bool save, const std::string& title,
                                           const std::string& allFilesFilterName,
                                           const std::string& folder, const std::string& fileName,
                                           const ModalLoop& loop) override;

  int ChoosePixelFormat(Handle window, const PixelRequest& request) override;
  bool SetPixelFormat(Handle window, int format) override;
  Handle CreateGLContext(Handle window) override;
  bool MakeCurrent(Handle window, Handle context) override;
  bool DeleteGLContext(Handle context) override;
  bool SwapBuffers(Handle window) override;
  void* GetProcAddress(const char* name) override;

  // Used by the window procedures of the backend's files and by tests.
  // Delivers a report: at once while Wait or DispatchInput runs, otherwise (Win32 sends
  // messages from inside calls the core makes, such as ShowWindow) from the next of them.
  void Report(HWND window, std::function<void(Events&)> report);
  WindowRecord* Find(HWND hwnd) const;
  WindowRecord* FindKind(Handle handle, WindowKind kind) const;
  // The pane and status bar of a frame, or null.
  WindowRecord* ChildOf(HWND frame, WindowKind kind) const;
  // Places the pane above the status bar in the frame's client area.
  void LayoutFrame(WindowRecord& frame);
  // The frame a modal window belongs to: the owner's frame, else the newest frame.
  HWND OwnerFrame(Handle owner) const;
  // Modeless dialogs that take their keyboard messages first (IsDialogMessage).
  void AddDialog(HWND dialog) { dialogs_.push_back(dialog); }
  void RemoveDialog(HWND dialog);
  // The frame clock: the monitor's refresh period, in milliseconds.
  double FramePeriodMs() const { return framePeriodMs_; }
  // The system's own modal loops (the menu bar's tracking, the common file dialogs): while
  // one runs, a timer on the frame (null: none) asks the core for its due paints and timers.
  void EnterSystemLoop(HWND frame);
  void LeaveSystemLoop();
  bool InSystemLoop() const { return systemLoopDepth_ > 0; }
  // The frame's timer messages and menu-loop notifications; true when it was one of them.
  bool HandleSystemLoopMessage(UINT message, WPARAM wParam, HWND frame);

 private:
  WindowRecord* Register(std::unique_ptr<WindowRecord> record);
  HWND CreateFrame(const WindowDesc& desc, WindowRecord& record);
  HWND CreatePane(WindowRecord& frame, WindowRecord& record);
  HWND CreateStatusBar(WindowRecord& frame, WindowRecord& record);
  void ReleaseRecord(WindowRecord& record);
  bool FlushDeferredReports();
  bool DispatchOneMessage();
  bool TranslateForWindows(MSG& msg);
  // Frame clock (win32_frame_clock.cpp).
  void StartFrameClock();
  void StopFrameClock();
  void ArmFrameClock();
  bool FrameClockSignalled() const;
  void FireFrameClock();
  void SystemLoopTick();

  class DispatchScope;
  struct DeferredReport {
    HWND window;
    std::function<void(Events&)> report;
  };

  Events* events_;
  int dispatchDepth_ = 0;
  std::vector<DeferredReport> deferredReports_;
  std::map<HWND, std::unique_ptr<WindowRecord>> windows_;
  std::vector<HWND> frameOrder_;   // frames, oldest first
  std::vector<HWND> dialogs_;
  std::map<Handle, HGLRC> contexts_;
  Handle nextContext_ = 1;
  HMODULE openGl_ = nullptr;
  LARGE_INTEGER counterFrequency_{};
  HANDLE frameTimer_ = nullptr;
  bool frameTimerArmed_ = false;
  double framePeriodMs_ = 1000.0 / 60.0;
  double lastFrameMs_ = 0.0;
  double scheduledFrameMs_ = 0.0;
  int systemLoopDepth_ = 0;
  HWND systemLoopFrame_ = nullptr;  // the frame whose timer runs while the system's loop does
  bool inSystemLoopTick_ = false;
};

// --- helpers shared between the backend's files ------------------------------------------

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Builds the menu bar; fills record.menuBar and record.popups.
HMENU BuildMenuBar(const std::vector<MenuPopupDesc>& menu, std::vector<HMENU>& popups);
// Handles the frame's menu messages; true when the message was one of them.
bool HandleMenuMessage(WindowRecord& frame, UINT message, WPARAM wParam, LPARAM lParam);
// The accelerator table of the description, or null when it is empty.
HACCEL CreateAcceleratorTableFor(const std::vector<AcceleratorDesc>& accelerators);

// Status-bar parts: right edges for a bar of `barWidth` pixels whose indicator panes are
// `widthChars` characters of `charWidth` pixels wide (plus the borders); pane 0 stretches.
std::vector<int> StatusPartEdges(const std::vector<int>& widthChars, int charWidth, int barWidth,
                                 int borderWidth);
void ApplyStatusParts(WindowRecord& bar);
Locks ReadKeyboardLocks();

// The image of the icon nearest to `size` pixels as an HICON (null when there is none).
HICON CreateIconFromImages(const std::vector<IconImageDesc>& images, int size);

// The template of a dialog in the layout DLGTEMPLATE / DLGITEMTEMPLATE expect (WORDs,
// DWORD-aligned items). `style` gains DS_SETFONT when the font is given.
std::vector<WORD> BuildDialogTemplate(const DialogDesc& dialog);

// What a modal window shares: the answer, and the loop that runs until it is given.
struct ModalAnswer {
  bool done = false;
  int result = 0;
  void Set(int value) {
    if (done) return;
    result = value;
    done = true;
  }
};
// Disables the owner, shows the window centred on it, runs the core's loop until the
// answer is given, then enables the owner again and destroys the window.
int RunModalWindow(Win32System& system, HWND window, HWND owner, ModalAnswer& answer,
                   const ModalLoop& loop);

// The work area of the monitor the window is on (the nearest one); empty when unknown.
ScreenRect WorkAreaOf(HWND window);
// Tests choose the work area every window gets (an empty one: the monitor's again).
void ChooseWorkArea(const ScreenRect& area);
// Moves the window, its frame included, into that work area, shrunk where it is larger.
void KeepInWorkArea(HWND window);

}  // namespace platform::win32
