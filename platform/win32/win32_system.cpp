// Win32 backend: start-up (window classes, common controls), shutdown and the registry
// that maps window handles to their records.
#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_platform.h"

#include <commctrl.h>

namespace platform::win32 {
namespace {

bool RegisterClasses(HINSTANCE instance) {
  WNDCLASSEXW frame{};
  frame.cbSize = sizeof frame;
  frame.lpfnWndProc = FrameProc;
  frame.hInstance = instance;
  frame.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  frame.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frame.lpszClassName = kFrameClass;
  // The view owns its device context for its whole life, as a GL window must; it has no
  // background brush, so nothing is painted under what GL draws.
  WNDCLASSEXW pane{};
  pane.cbSize = sizeof pane;
  pane.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  pane.lpfnWndProc = PaneProc;
  pane.hInstance = instance;
  pane.hCursor = frame.hCursor;
  pane.lpszClassName = kPaneClass;
  // A second window system in the same process (tests) finds its classes registered.
  auto registered = [](const WNDCLASSEXW& windowClass) {
    return RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  };
  return registered(frame) && registered(pane);
}

}  // namespace

// A held report is dropped when its window is gone or going.
Win32Backend::Win32Backend()
    : reports_([this](NativeHandle window) {
        const WindowRecord* record = Find(ToHwnd(window));
        return record && !record->destroying;
      }) {
  QueryPerformanceFrequency(&counterFrequency_);
  openGl_ = LoadLibraryW(L"opengl32.dll");
  StartFrameClock();
}

// Shutdown undoes start-up in reverse: contexts, then windows (children before frames).
Win32Backend::~Win32Backend() {
  reports_.Discard();
  wglMakeCurrent(nullptr, nullptr);
  for (auto& [handle, context] : contexts_) wglDeleteContext(context);
  contexts_.clear();
  while (!frameOrder_.empty()) DestroyNativeWindow(ToHandle(frameOrder_.back()));
  while (!windows_.empty()) DestroyNativeWindow(ToHandle(windows_.begin()->first));
  StopFrameClock();
  if (openGl_) FreeLibrary(openGl_);
}

void Win32Backend::SetEvents(BackendEvents* events) { reports_.SetEvents(events); }

WindowRecord* Win32Backend::Register(std::unique_ptr<WindowRecord> record) {
  WindowRecord* raw = record.get();
  windows_[record->hwnd] = std::move(record);
  if (raw->kind == NativeKind::Frame) frameOrder_.push_back(raw->hwnd);
  return raw;
}

WindowRecord* Win32Backend::Find(HWND hwnd) const {
  const auto found = windows_.find(hwnd);
  return found == windows_.end() ? nullptr : found->second.get();
}

WindowRecord* Win32Backend::FindKind(NativeHandle handle, NativeKind kind) const {
  WindowRecord* record = Find(ToHwnd(handle));
  return record && record->kind == kind ? record : nullptr;
}

WindowRecord* Win32Backend::ChildOf(HWND frame, NativeKind kind) const {
  for (const auto& [hwnd, record] : windows_) {
    if (record->frame == frame && record->kind == kind && !record->destroying) return record.get();
  }
  return nullptr;
}

HWND Win32Backend::OwnerFrame(NativeHandle owner) const {
  if (const WindowRecord* record = Find(ToHwnd(owner))) {
    if (!record->destroying) return record->frame;
  }
  for (auto it = frameOrder_.rbegin(); it != frameOrder_.rend(); ++it) {
    const WindowRecord* frame = Find(*it);
    if (frame && !frame->destroying) return *it;
  }
  return nullptr;
}

void Win32Backend::RemoveDialog(HWND dialog) {
  std::erase(dialogs_, dialog);
}

}  // namespace platform::win32

namespace platform {

std::unique_ptr<Backend> CreateWin32Backend(std::string& error) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  if (!InitCommonControlsEx(&controls)) {
    error = "Win32: the common controls cannot be initialised";
    return nullptr;
  }
  if (!win32::RegisterClasses(GetModuleHandleW(nullptr))) {
    error = "Win32: the window classes cannot be registered";
    return nullptr;
  }
  return std::make_unique<win32::Win32Backend>();
}

}  // namespace platform
