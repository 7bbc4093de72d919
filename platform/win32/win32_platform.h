// Internal state of the Win32 / WGL backend: the records behind window handles and the
// Win32Backend class, which implements platform::Backend. Only platform/win32 and its
// tests include this header. It sees <windows.h> and the seam (platform/seam/), whose names
// are the layer's own, and of the core only its resource lookups and UTF-16 texts, never
// platform/types.h (the core's names, which <windows.h> declares differently).
//
// One concern per file (the core's own Windows pieces, the registry settings, the file
// access and the UTF-16 conversions, live in platform/core/):
//   win32_system.cpp        start-up, shutdown, window classes, the record registry
//   win32_event_loop.cpp    pending test, one dispatch, bounded wait, clock, reports,
//                           the core's paints and timers inside the system's own loops
//   win32_frame_clock.cpp   RequestFrame / FrameDue at the monitor's refresh
//   win32_window.cpp        frame, pane and status-bar windows, layout, their reports
//   win32_menu.cpp          menu bar from the menu resource, item state, menu reports
//   win32_accelerators.cpp  accelerator table from the resource
//   win32_statusbar.cpp     status-bar parts and texts, lock keys
//   win32_icon.cpp          the program's icons at a DPI's sizes
//   win32_view_automation.cpp  the view's element for UI Automation
//   win32_running_mark.cpp  the named mutex the setup program looks for
//   win32_dialog_template.cpp  in-memory dialog templates (no window system calls)
//   win32_dialog.cpp        modeless dialogs from a template, run by the core's loop
//   win32_message_box.cpp   message boxes of our own, run by the core's loop
//   win32_file_dialog.cpp   the common Open / Save As dialogs
//   wgl_context.cpp         pixel formats, contexts, swaps, entry points
//   win32_command_line.cpp  the command line as UTF-8 arguments
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/utf16.h"
#include "platform/resource_registry.h"
#include "platform/seam/backend.h"
#include "platform/seam/held_reports.h"
#include "platform/seam/screen_fit.h"

namespace platform::win32 {

class Win32Backend;
class ViewElement;

// The view pane's element for UI Automation (win32_view_automation.cpp): its name, its
// description and its control type. Kept by the pane's record for the window's life.
class ViewAutomation {
 public:
  explicit ViewAutomation(HWND pane);
  ~ViewAutomation();
  ViewAutomation(const ViewAutomation&) = delete;
  ViewAutomation& operator=(const ViewAutomation&) = delete;

  void SetDescription(const std::string& description);
  // The answer to WM_GETOBJECT for UI Automation's root object; nothing for the other
  // object ids, which stay the system's (MSAA).
  std::optional<LRESULT> Answer(WPARAM wParam, LPARAM lParam);

 private:
  HWND pane_;
  ViewElement* element_;  // a COM object: UI Automation may keep it beyond the window
  bool asked_ = false;    // a client asked, so UI Automation is loaded and holds it
};

// The system calls behind the frame clock's pace, in one table that tests stand in for:
// Wine has one monitor and timers as fine as asked, so tests give the backend monitors of
// other refresh rates and record what it asks of the system's timers.
struct PacingCalls {
  HMONITOR(WINAPI* monitorFromWindow)(HWND window, DWORD flags);
  BOOL(WINAPI* getMonitorInfo)(HMONITOR monitor, LPMONITORINFO info);
  BOOL(WINAPI* enumDisplaySettings)(LPCWSTR device, DWORD mode, DEVMODEW* settings);
  UINT_PTR(WINAPI* setCoalescableTimer)(HWND window, UINT_PTR id, UINT elapse, TIMERPROC call,
                                        ULONG tolerance);
  BOOL(WINAPI* killTimer)(HWND window, UINT_PTR id);
  UINT(WINAPI* timeBeginPeriod)(UINT ms);
  UINT(WINAPI* timeEndPeriod)(UINT ms);
};
// The system's own.
const PacingCalls& SystemPacingCalls();

inline NativeHandle ToHandle(HWND hwnd) { return reinterpret_cast<NativeHandle>(hwnd); }
inline HWND ToHwnd(NativeHandle handle) { return reinterpret_cast<HWND>(handle); }

// Window class names.
inline constexpr wchar_t kFrameClass[] = L"VantorelFrame";
inline constexpr wchar_t kPaneClass[] = L"VantorelView";

struct WindowRecord {
  Win32Backend* system = nullptr;
  NativeKind kind = NativeKind::Frame;
  HWND hwnd = nullptr;
  HWND frame = nullptr;      // the owning frame; its own handle for a frame
  bool destroying = false;   // set before DestroyWindow, so late messages report nothing
  int reportedWidth = -1;    // last size reported through Resized
  int reportedHeight = -1;

  // Frame
  HMENU menuBar = nullptr;
  std::vector<HMENU> popups;  // index = popup index of the menu resource
  HACCEL accelerators = nullptr;
  ResourceId iconId = 0;     // 0: none
  HMONITOR monitor = nullptr;  // the one whose refresh paces the frame clock
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  bool minimized = false;

  // Pane
  HDC dc = nullptr;          // the class's own DC (CS_OWNDC), kept for the window's life
  std::unique_ptr<ViewAutomation> automation;
  int pixelFormat = 0;
  bool swapIntervalAsked = false;  // once, at the first MakeCurrent on the pane
  bool frameRequested = false;

  // Status bar
  std::vector<int> paneWidthChars;
  HFONT font = nullptr;      // the status font at the frame's DPI, owned by the record
};

class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  void SetEvents(BackendEvents* events) override;
  bool HasPendingInput() override;
  void DispatchInput() override;
  void Wait(int timeoutMs) override;
  std::uint64_t NowMs() override;

  NativeHandle CreateNativeWindow(const NativeWindowDesc& desc) override;
  void DestroyNativeWindow(NativeHandle window) override;
  void ShowNativeWindow(NativeHandle window, bool show) override;
  void SetWindowTitle(NativeHandle window, const std::string& title) override;
  void GetClientSize(NativeHandle window, int& cx, int& cy) override;
  void RequestFrame(NativeHandle window) override;

  void SetMenuItemState(NativeHandle frame, CommandId id, bool enabled, bool checked) override;
  void SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) override;
  void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) override;
  // The view's description is its help text for UI Automation. A status-bar part is named
  // by its text: the system's accessibility reads the parts as they show.
  void SetAccessibleDescription(NativeHandle window, const std::string& description) override;
  void SetStatusPaneName(NativeHandle, int, const std::string&) override {}
  KeyboardLocks GetKeyboardLocks() override;

  int RunMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                    MessageBoxStyle type, const ModalLoop& loop) override;
  int RunDialog(NativeHandle owner, const DialogResource& dialog, const ModalLoop& loop) override;
  std::optional<std::string> RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                           const std::string& title,
                                           const std::string& allFilesFilterName,
                                           const std::string& folder, const std::string& fileName,
                                           const ModalLoop& loop) override;

  int ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) override;
  bool SetPixelFormat(NativeHandle window, int format) override;
  NativeHandle CreateGLContext(NativeHandle window) override;
  bool MakeCurrent(NativeHandle window, NativeHandle context) override;
  bool DeleteGLContext(NativeHandle context) override;
  bool SwapBuffers(NativeHandle window) override;
  void* GetProcAddress(const char* name) override;

  // Used by the window procedures of the backend's files and by tests.
  // Delivers a report: at once while Wait or DispatchInput runs, otherwise (Win32 sends
  // messages from inside calls the core makes, such as ShowWindow) from the next of them.
  void Report(HWND window, HeldReports::Report report) {
    reports_.Make(ToHandle(window), std::move(report));
  }
  WindowRecord* Find(HWND hwnd) const;
  WindowRecord* FindKind(NativeHandle handle, NativeKind kind) const;
  // The pane and status bar of a frame, or null.
  WindowRecord* ChildOf(HWND frame, NativeKind kind) const;
  // Places the pane above the status bar in the frame's client area.
  void LayoutFrame(WindowRecord& frame);
  // The frame a modal window belongs to: the owner's frame, else the newest frame.
  HWND OwnerFrame(NativeHandle owner) const;
  // Modeless dialogs that take their keyboard messages first (IsDialogMessage).
  void AddDialog(HWND dialog) { dialogs_.push_back(dialog); }
  void RemoveDialog(HWND dialog);
  // The frame clock: the refresh period of the frame's monitor, in milliseconds.
  double FramePeriodMs() const { return framePeriodMs_; }
  // Tests: the calls the pace comes from; the system's until then.
  void UsePacingCalls(const PacingCalls& calls) { pacing_ = calls; }
  // Takes the refresh of the frame's monitor when the frame is on another one than before,
  // or when the display's settings changed.
  void FollowMonitorOf(WindowRecord& frame, bool settingsChanged);
  // The system's own modal loops (the menu bar's tracking, live move and resize, the common
  // file dialogs): while one runs, a timer on the frame (null: none) asks the core for its
  // due paints and timers.
  void EnterSystemLoop(HWND frame);
  void LeaveSystemLoop();
  bool InSystemLoop() const { return systemLoopDepth_ > 0; }
  // The frame's timer messages and the menu and size-move loops' notifications; true when
  // it was one of them.
  bool HandleSystemLoopMessage(UINT message, WPARAM wParam, HWND frame);

 private:
  WindowRecord* Register(std::unique_ptr<WindowRecord> record);
  HWND CreateFrame(const NativeWindowDesc& desc, WindowRecord& record);
  HWND CreatePane(WindowRecord& frame, WindowRecord& record);
  HWND CreateStatusBar(WindowRecord& frame, WindowRecord& record);
  void ReleaseRecord(WindowRecord& record);
  bool DispatchOneMessage();
  bool TranslateCopyKey(const MSG& msg);
  bool TranslateForWindows(MSG& msg);
  // Frame clock (win32_frame_clock.cpp).
  void StartFrameClock();
  void StopFrameClock();
  void ArmFrameClock();
  bool FrameClockSignalled() const;
  void FireFrameClock();
  void SystemLoopTick();
  void ArmSystemLoopTimer();

  HeldReports reports_;
  std::map<HWND, std::unique_ptr<WindowRecord>> windows_;
  std::vector<HWND> frameOrder_;   // frames, oldest first
  std::vector<HWND> dialogs_;
  std::map<NativeHandle, HGLRC> contexts_;
  NativeHandle nextContext_ = 1;
  HMODULE openGl_ = nullptr;
  LARGE_INTEGER counterFrequency_{};
  HANDLE frameTimer_ = nullptr;
  bool frameTimerArmed_ = false;
  double framePeriodMs_ = 1000.0 / 60.0;
  double lastFrameMs_ = 0.0;
  double scheduledFrameMs_ = 0.0;
  PacingCalls pacing_ = SystemPacingCalls();
  int systemLoopDepth_ = 0;
  HWND systemLoopFrame_ = nullptr;  // the frame whose timer runs while the system's loop does
  bool inSystemLoopTick_ = false;
};

// --- helpers shared between the backend's files ------------------------------------------

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Builds the menu bar; fills record.menuBar and record.popups.
HMENU BuildMenuBar(const MenuResource& menu, std::vector<HMENU>& popups);
// Handles the frame's menu messages; true when the message was one of them.
bool HandleMenuMessage(WindowRecord& frame, UINT message, WPARAM wParam, LPARAM lParam);
// The accelerator table of the resource, or null when there is none or it is empty.
HACCEL CreateAcceleratorTableFor(const AcceleratorResource* accelerators);

// Status-bar parts: right edges for a bar of `barWidth` pixels whose indicator panes are
// `widthChars` characters of `charWidth` pixels wide (plus the borders); pane 0 stretches.
std::vector<int> StatusPartEdges(const std::vector<int>& widthChars, int charWidth, int barWidth,
                                 int borderWidth);
void ApplyStatusParts(WindowRecord& bar);
KeyboardLocks ReadKeyboardLocks();

// The program file's icon `id` at the size of the system metric (SM_CXICON, SM_CXSMICON)
// for `dpi`, owned by the caller; null when the file has no such icon.
HICON LoadIconForDpi(ResourceId id, int metric, UINT dpi);

// The template of a dialog in the layout DLGTEMPLATE / DLGITEMTEMPLATE expect (WORDs,
// DWORD-aligned items). `style` gains DS_SETFONT when the font is given.
std::vector<WORD> BuildDialogTemplate(const DialogResource& dialog);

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
int RunModalWindow(Win32Backend& system, HWND window, HWND owner, ModalAnswer& answer,
                   const ModalLoop& loop);

// The work area of the monitor the window is on (the nearest one); empty when unknown.
ScreenRect WorkAreaOf(HWND window);
// Tests choose the work area every window gets (an empty one: the monitor's again).
void ChooseWorkArea(const ScreenRect& area);
// Moves the window, its frame included, into that work area, shrunk where it is larger.
void KeepInWorkArea(HWND window);

}  // namespace platform::win32
