// The one narrow interface between the toolkit-free core and a window-system backend.
//
// Direction of calls: the core asks the backend to create, show and change native objects
// (Backend); the backend reports facts back (BackendEvents) and never calls the program.
// The core alone orders and dispatches messages to handlers. Three implementations exist:
// the GTK/X11/GLX backend (platform/gtk), the Win32/WGL backend (platform/win32) and a fake
// one for tests that reports the same facts from a script and a fake clock.
//
// This header and platform/seam/resources.h use only the layer's own names (integer types,
// kDefaultPosition, the resource descriptions), never the core's window-system names of
// platform/types.h, so each backend implements Backend beside its system's own headers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/seam/resources.h"

namespace platform {

// A backend-owned native object (window, pane, status bar, dialog, GL context). Opaque to
// the core; 0 is "none".
using NativeHandle = std::uintptr_t;

// A frame's position or size left to the window system (the core's CW_USEDEFAULT).
inline constexpr int kDefaultPosition = static_cast<int>(0x80000000u);

enum class NativeKind {
  Frame,      // top-level window with a menu bar and a client area
  Pane,       // child filling the frame's client area above its bars (the view)
  StatusBar,  // child bar packed at the bottom of the frame
};

struct NativeWindowDesc {
  NativeKind kind;
  NativeHandle parent;          // the frame, for Pane and StatusBar
  int x = kDefaultPosition;        // Frame only: outer position, kDefaultPosition = the
  int y = kDefaultPosition;        // system's choice
  int width = kDefaultPosition;    // Frame only: outer size, decorations included, in the
  int height = kDefaultPosition;   // desktop's logical units (scaled with the desktop)
  std::string title;            // Frame only
  const MenuResource* menu = nullptr;                // Frame only, may be null
  const AcceleratorResource* accelerators = nullptr; // Frame only, may be null
  const IconResource* icon = nullptr;                // Frame only, may be null
};

// Facts the backend reports. Every report is made from inside Backend::Wait or
// Backend::DispatchInput, on the UI thread; SystemLoopIdle also from inside the system's
// own modal loops (a menu being tracked, a file dialog).
class BackendEvents {
 public:
  virtual ~BackendEvents() = default;
  // Client size of a Frame or Pane changed, in device pixels (as GL's viewport counts);
  // a minimised frame reports 0 x 0.
  virtual void Resized(NativeHandle window, int cx, int cy) = 0;
  // Part of a window was uncovered or otherwise needs repainting.
  virtual void Damaged(NativeHandle window) = 0;
  // The frame clock asks for the frame that RequestFrame asked for: paint now.
  virtual void FrameDue(NativeHandle window) = 0;
  // The user asked to close a Frame (close box, window manager). The core posts WM_CLOSE,
  // as it posts WM_COMMAND for Command: handlers never run inside the report.
  virtual void CloseRequested(NativeHandle frame) = 0;
  // A menu item was activated, or an accelerator of the frame's table was pressed.
  virtual void Command(NativeHandle frame, CommandId id) = 0;
  // A popup of the frame's menu bar is about to open (index into MenuResource::popups).
  // The core answers with SetMenuItemState for the popup's items before it is shown.
  virtual void MenuPopupOpening(NativeHandle frame, int popupIndex) = 0;
  // The highlighted menu item changed; id 0 when none is highlighted (menu closed).
  virtual void MenuItemSelected(NativeHandle frame, CommandId id) = 0;
  // The window system runs a modal loop of its own (the menu bar's tracking, a common file
  // dialog), so the core's loop does not run: the core dispatches what is due among its
  // paints and timers, and nothing else. Made at the frame clock's pace while that loop
  // lasts; only the Win32 backend needs it (GTK's menus and dialogs run the core's loop).
  virtual void SystemLoopIdle() = 0;
};

struct KeyboardLocks {
  bool caps = false;
  bool num = false;
  bool scroll = false;
  bool kana = false;
};

struct StatusPane {
  std::string text;  // shown text; "" shows an empty pane
  int minWidthChars; // width reserved, in average characters (0 = stretch: the message pane)
  std::string fitText = "";  // an indicator pane is made wide enough for this text too
};

// Runs a nested modal loop in the core until `done` becomes true: paints, timers and input
// keep being dispatched. Provided by the core to the backend's modal operations. It also
// returns, with `done` still false, when it meets the quit request (left pending for the
// outer loop): the modal operation then closes its window and returns its cancel answer
// (IDOK for MB_OK, IDNO for MB_YESNO, IDCANCEL for a dialog, nothing for a file dialog).
using ModalLoop = std::function<void(const bool& done)>;

enum class FileDialogKind { Open, Save };

// A message box's style bits and the answers of boxes and dialogs follow the system's
// numbering, which platform/types.h repeats for the core: buttons in 0x0F (MB_OK 0,
// MB_YESNO 4), the icon in 0xF0, MB_DEFBUTTON2 0x100; IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7.
using MessageBoxStyle = std::uint32_t;

// What the view asks of a pixel format; ChoosePixelFormat answers with the nearest one.
struct PixelFormatRequest {
  bool doubleBuffer;
  int colorBits;
  int depthBits;
  int alphaBits;
  int stencilBits;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- event loop --------------------------------------------------------------------
  virtual void SetEvents(BackendEvents* events) = 0;
  // True while toolkit input or internal work is waiting to be dispatched.
  virtual bool HasPendingInput() = 0;
  // Dispatches what is waiting, without blocking (one toolkit iteration).
  virtual void DispatchInput() = 0;
  // Blocks until input arrives or timeoutMs passes (-1: no limit), dispatching it.
  virtual void Wait(int timeoutMs) = 0;
  // Monotonic milliseconds; timers are measured on this clock.
  virtual std::uint64_t NowMs() = 0;

  // --- windows -------------------------------------------------------------------------
  virtual NativeHandle CreateNativeWindow(const NativeWindowDesc& desc) = 0;
  // The core destroys children (pane, status bar) before their frame.
  virtual void DestroyNativeWindow(NativeHandle window) = 0;
  virtual void ShowNativeWindow(NativeHandle window, bool show) = 0;
  // A Frame's title; a Pane's name for assistive technologies (its window text).
  virtual void SetWindowTitle(NativeHandle window, const std::string& title) = 0;
  // In device pixels, like Resized.
  virtual void GetClientSize(NativeHandle window, int& cx, int& cy) = 0;
  // Ask the frame clock for one paint of the window; answered by FrameDue at the next
  // frame. Requests before that frame share it. Every request must be answered in the end
  // (for a minimised window: once it can be drawn again), since timers wait for the paint.
  virtual void RequestFrame(NativeHandle window) = 0;

  // --- menus and bars ------------------------------------------------------------------
  virtual void SetMenuItemState(NativeHandle frame, CommandId id, bool enabled,
                                bool checked) = 0;
  virtual void SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) = 0;
  virtual void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) = 0;
  virtual KeyboardLocks GetKeyboardLocks() = 0;

  // --- accessibility -------------------------------------------------------------------
  // What assistive technologies read beyond what the window shows: a Pane's description,
  // and the name of a status-bar pane (the lock an indicator shows and whether it is on).
  // A backend whose system has no place for them ignores them.
  virtual void SetAccessibleDescription(NativeHandle window, const std::string& description) = 0;
  virtual void SetStatusPaneName(NativeHandle bar, int index, const std::string& name) = 0;

  // --- modal UI (each runs `loop` until its window is answered) ---------------------------
  // Returns IDOK / IDYES / IDNO. `text` uses "\r\n" or "\n" as line breaks.
  virtual int RunMessageBox(NativeHandle owner, const std::string& text,
                            const std::string& caption, MessageBoxStyle type,
                            const ModalLoop& loop) = 0;
  // Shows the dialog built from the template; returns IDOK or IDCANCEL, or -1 when it could
  // not be created.
  virtual int RunDialog(NativeHandle owner, const DialogResource& dialog,
                        const ModalLoop& loop) = 0;
  // Returns the chosen path, or nothing when cancelled. Offers only the all-files filter.
  // The dialog starts in `folder` (absolute; "" leaves it to the backend) and, for Save,
  // shows `fileName` in its name field ("" for an empty field).
  virtual std::optional<std::string> RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                                   const std::string& title,
                                                   const std::string& allFilesFilterName,
                                                   const std::string& folder,
                                                   const std::string& fileName,
                                                   const ModalLoop& loop) = 0;

  // --- OpenGL --------------------------------------------------------------------------
  // Index (1-based) of the available format nearest to the request; 0 only when the
  // display has no GL format at all.
  virtual int ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) = 0;
  // Gives the window a GL drawing surface with that format (once per window).
  virtual bool SetPixelFormat(NativeHandle window, int format) = 0;
  // A compatibility-profile context for the window's format; 0 on failure.
  virtual NativeHandle CreateGLContext(NativeHandle window) = 0;
  // Makes the context current on the window's surface; (0, 0) releases.
  virtual bool MakeCurrent(NativeHandle window, NativeHandle context) = 0;
  virtual bool DeleteGLContext(NativeHandle context) = 0;
  virtual bool SwapBuffers(NativeHandle window) = 0;
  // The driver's lookup; may return a non-null stub for unknown names.
  virtual void* GetProcAddress(const char* name) = 0;
};

}  // namespace platform
