// The Win32 backend's own interface, in plain C++ types only.
//
// <windows.h> and the core's window-system names (platform/types.h) declare the same
// names (HWND, RECT, MSG, WM_SIZE ...) differently, so no translation unit sees both. The
// files of platform/win32 that call Win32 include <windows.h> and this header; one adapter
// (win32_backend.cpp) includes platform/backend.h and this header and implements
// platform::Backend by converting the core's resource tables and reports to and from the
// plain structures below. Texts are UTF-8 here; the Win32 side converts them to UTF-16.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::win32 {

using Handle = std::uintptr_t;  // an HWND, or a context record; 0 is "none"

enum class WindowKind { Frame, Pane, StatusBar };

struct MenuItemDesc {
  bool separator = false;
  std::string text;  // "&" mnemonic, "\t" before the accelerator text
  unsigned id = 0;
  bool checked = false;
};

struct MenuPopupDesc {
  std::string text;
  std::vector<MenuItemDesc> items;
};

struct AcceleratorDesc {
  std::uint8_t flags;  // FVIRTKEY, FSHIFT, FCONTROL, FALT as in an accelerator table
  std::uint16_t key;   // virtual key
  unsigned command;
};

// A 16-colour image, rows from the top; `transparent` has one flag per pixel.
struct IconImageDesc {
  int size = 0;
  std::array<std::uint32_t, 16> palette{};  // 0x00RRGGBB
  std::vector<std::uint8_t> pixels;
  std::vector<bool> transparent;
};

struct WindowDesc {
  WindowKind kind = WindowKind::Frame;
  Handle parent = 0;
  std::optional<std::array<int, 2>> position;  // Frame: outer position, else the system's
  std::optional<std::array<int, 2>> size;      // Frame: outer size at 96 DPI
  std::string title;
  std::vector<MenuPopupDesc> menu;             // empty: no menu bar
  std::vector<AcceleratorDesc> accelerators;
  std::vector<IconImageDesc> icon;             // every image of the frame's icon
};

struct DialogControlDesc {
  enum class Kind { Icon, StaticText, PushButton, DefPushButton };
  Kind kind = Kind::StaticText;
  int id = -1;
  std::string text;
  std::vector<IconImageDesc> icon;  // Kind::Icon
  short x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;          // the template entry's full style
};

struct DialogDesc {
  short cx = 0, cy = 0;             // dialog units
  std::uint32_t style = 0;
  std::string caption;
  int pointSize = 9;
  std::string faceName;
  std::vector<DialogControlDesc> controls;
};

struct StatusPaneDesc {
  std::string text;
  int minWidthChars = 0;  // 0: stretches
};

struct Locks {
  bool caps = false, num = false, scroll = false, kana = false;
};

struct PixelRequest {
  bool doubleBuffer;
  int colorBits, depthBits, alphaBits, stencilBits;
};

// Reports, with the meaning of platform::BackendEvents.
class Events {
 public:
  virtual ~Events() = default;
  virtual void Resized(Handle window, int cx, int cy) = 0;
  virtual void Damaged(Handle window) = 0;
  virtual void FrameDue(Handle window) = 0;
  virtual void CloseRequested(Handle frame) = 0;
  virtual void Command(Handle frame, unsigned id) = 0;
  virtual void MenuPopupOpening(Handle frame, int popupIndex) = 0;
  virtual void MenuItemSelected(Handle frame, unsigned id) = 0;
  virtual void SystemLoopIdle() = 0;
};

// Runs the core's modal loop until `done` is true (or the quit request is met).
using ModalLoop = std::function<void(const bool& done)>;

// Answers of message boxes and dialogs, as the core numbers them.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Exclamation, Question, Information, Stop };

struct MessageBoxDesc {
  std::string text;     // "\n" or "\r\n" line breaks
  std::string caption;
  MessageBoxButtons buttons = MessageBoxButtons::Ok;
  MessageBoxIcon icon = MessageBoxIcon::None;
  bool secondIsDefault = false;
};

// The window system, with the operations of platform::Backend.
class NativeSystem {
 public:
  virtual ~NativeSystem() = default;
  virtual void SetEvents(Events* events) = 0;
  virtual bool HasPendingInput() = 0;
  virtual void DispatchInput() = 0;
  virtual void Wait(int timeoutMs) = 0;
  virtual std::uint64_t NowMs() = 0;

  virtual Handle CreateNativeWindow(const WindowDesc& desc) = 0;
  virtual void DestroyNativeWindow(Handle window) = 0;
  virtual void ShowNativeWindow(Handle window, bool show) = 0;
  virtual void SetTitle(Handle frame, const std::string& title) = 0;
  virtual void GetClientSize(Handle window, int& cx, int& cy) = 0;
  virtual void RequestFrame(Handle window) = 0;

  virtual void SetMenuItemState(Handle frame, unsigned id, bool enabled, bool checked) = 0;
  virtual void SetStatusPanes(Handle bar, const std::vector<StatusPaneDesc>& panes) = 0;
  virtual void SetStatusPaneText(Handle bar, int index, const std::string& text) = 0;
  virtual Locks GetKeyboardLocks() = 0;

  virtual int RunMessageBox(Handle owner, const MessageBoxDesc& box, const ModalLoop& loop) = 0;
  virtual int RunDialog(Handle owner, const DialogDesc& dialog, const ModalLoop& loop) = 0;
  virtual std::optional<std::string> RunFileDialog(Handle owner, bool save,
                                                   const std::string& title,
                                                   const std::string& allFilesFilterName,
                                                   const std::string& folder,
                                                   const std::string& fileName,
                                                   const ModalLoop& loop) = 0;

  virtual int ChoosePixelFormat(Handle window, const PixelRequest& request) = 0;
  virtual bool SetPixelFormat(Handle window, int format) = 0;
  virtual Handle CreateGLContext(Handle window) = 0;
  virtual bool MakeCurrent(Handle window, Handle context) = 0;
  virtual bool DeleteGLContext(Handle context) = 0;
  virtual bool SwapBuffers(Handle window) = 0;
  virtual void* GetProcAddress(const char* name) = 0;
};

// Registers the window classes and opens the window system; null and `error` on failure.
std::unique_ptr<NativeSystem> CreateNativeSystem(std::string& error);

// The process's command line as UTF-8 arguments (argv[0] first).
std::vector<std::string> CommandLineArguments();

}  // namespace platform::win32
