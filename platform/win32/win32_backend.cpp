// The adapter between the core and the Win32 window system: implements platform::Backend
// on win32::NativeSystem, with the core's resource tables converted into the plain
// descriptions the Win32 side builds from (resource_conversion.cpp), and its reports
// passed back as BackendEvents.
// This file sees platform/types.h and never <windows.h>.
#include "platform/win32/win32_backend.h"

#include "platform/win32/resource_conversion.h"
#include "platform/win32/win32_api.h"

namespace platform {
namespace {

using win32::Convert;

// RunMessageBox and RunDialog hand the native side's answer back as a bare int, with no mapping.
// This check holds the two sets of numbers equal at compile time, since win32_api.h cannot use the
// core's ID names.
static_assert(win32::kAnswerOk == IDOK && win32::kAnswerCancel == IDCANCEL &&
              win32::kAnswerYes == IDYES && win32::kAnswerNo == IDNO);

// Reports from the Win32 side, passed on to the core's sink.
class EventsAdapter final : public win32::Events {
 public:
  // Null is allowed and detaches the core: every report below tests the target and is dropped
  // while there is none.
  void SetTarget(BackendEvents* target) { target_ = target; }
  bool HasTarget() const { return target_ != nullptr; }
  void Resized(win32::Handle w, int cx, int cy) override { if (target_) target_->Resized(w, cx, cy); }
  void Damaged(win32::Handle w) override { if (target_) target_->Damaged(w); }
  void FrameDue(win32::Handle w) override { if (target_) target_->FrameDue(w); }
  void CloseRequested(win32::Handle f) override { if (target_) target_->CloseRequested(f); }
  void Command(win32::Handle f, unsigned id) override { if (target_) target_->Command(f, id); }
  void MenuPopupOpening(win32::Handle f, int index) override {
    if (target_) target_->MenuPopupOpening(f, index);
  }
  void MenuItemSelected(win32::Handle f, unsigned id) override {
    if (target_) target_->MenuItemSelected(f, id);
  }
  void SystemLoopIdle() override { if (target_) target_->SystemLoopIdle(); }

 private:
  // Borrowed, not owned: the core's sink has to outlive its registration or be replaced through
  // SetEvents.
  BackendEvents* target_ = nullptr;
};

// Owns the native system and forwards each call to it, converting only where the core's types
// differ from the plain ones; handles pass through unchanged.
class Win32Backend final : public Backend {
 public:
  // The native system gets the adapter's address once, here, and keeps it while SetEvents swaps
  // the target behind it. The object must therefore stay where it was built.
  explicit Win32Backend(std::unique_ptr<win32::NativeSystem> system) : system_(std::move(system)) {
    system_->SetEvents(&events_);
  }
  // The order matters: with the target cleared first, reports raised while the native system shuts
  // down are dropped instead of reaching the core.
  ~Win32Backend() override {
    events_.SetTarget(nullptr);
    system_.reset();
  }

  void SetEvents(BackendEvents* events) override { events_.SetTarget(events); }
  bool HasPendingInput() override { return system_->HasPendingInput(); }
  void DispatchInput() override { system_->DispatchInput(); }
  void Wait(int timeoutMs) override { system_->Wait(timeoutMs); }
  std::uint64_t NowMs() override { return system_->NowMs(); }

  // The converted description is a temporary that ends with this call, so the native side has to
  // copy whatever it needs later.
  NativeHandle CreateNativeWindow(const NativeWindowDesc& desc) override {
    return system_->CreateNativeWindow(Convert(desc));
  }
  void DestroyNativeWindow(NativeHandle window) override { system_->DestroyNativeWindow(window); }
  void ShowNativeWindow(NativeHandle window, bool show) override {
    system_->ShowNativeWindow(window, show);
  }
  void SetWindowTitle(NativeHandle window, const std::string& title) override {
    system_->SetTitle(window, title);
  }
  void GetClientSize(NativeHandle window, int& cx, int& cy) override {
    system_->GetClientSize(window, cx, cy);
  }
  void RequestFrame(NativeHandle window) override { system_->RequestFrame(window); }

  // Only a check value of 1 shows as checked; 0, 2 or any other value arrives as false.
  void SetMenuItemState(NativeHandle frame, UINT id, bool enabled, int check) override {
    system_->SetMenuItemState(frame, id, enabled, check == 1);
  }
  void SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) override {
    // Order is kept, so an index given to SetStatusPaneText counts the same panes as this list.
    std::vector<win32::StatusPaneDesc> converted;
    for (const StatusPane& pane : panes) converted.push_back({pane.text, pane.minWidthChars});
    system_->SetStatusPanes(bar, converted);
  }
  void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) override {
    system_->SetStatusPaneText(bar, index, text);
  }
  // A Win32 window has no description of its own, and a status-bar part is named by its
  // text: the system's accessibility reads the window text and the parts as they show.
  void SetAccessibleDescription(NativeHandle, const std::string&) override {}
  void SetStatusPaneName(NativeHandle, int, const std::string&) override {}
  KeyboardLocks GetKeyboardLocks() override {
    const win32::Locks locks = system_->GetKeyboardLocks();
    // Filled by position: caps, num, scroll, kana. All four are bools, so a swapped pair would
    // still compile.
    return {locks.caps, locks.num, locks.scroll, locks.kana};
  }

  int RunMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                    UINT type, const ModalLoop& loop) override {
    return system_->RunMessageBox(owner, Convert(text, caption, type), loop);
  }
  int RunDialog(NativeHandle owner, const DialogResource& dialog, const ModalLoop& loop) override {
    return system_->RunDialog(owner, Convert(dialog), loop);
  }
  std::optional<std::string> RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                           const std::string& title,
                                           const std::string& allFilesFilterName,
                                           const std::string& folder, const std::string& fileName,
                                           const ModalLoop& loop) override {
    // The native side knows only save or not: every kind other than Save asks for an open dialog.
    // An empty optional is returned as it comes.
    return system_->RunFileDialog(owner, kind == FileDialogKind::Save, title, allFilesFilterName,
                                  folder, fileName, loop);
  }

  int ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) override {
    // Also by position, and PixelRequest has depth before alpha. The fields are all ints, so an
    // exchange of the two would go unnoticed by the compiler.
    return system_->ChoosePixelFormat(window, {request.doubleBuffer, request.colorBits,
                                               request.depthBits, request.alphaBits,
                                               request.stencilBits});
  }
  bool SetPixelFormat(NativeHandle window, int format) override {
    return system_->SetPixelFormat(window, format);
  }
  // WGL needs the window's pixel format set before it can make a context, so SetPixelFormat comes
  // first.
  NativeHandle CreateGLContext(NativeHandle window) override {
    return system_->CreateGLContext(window);
  }
  bool MakeCurrent(NativeHandle window, NativeHandle context) override {
    return system_->MakeCurrent(window, context);
  }
  bool DeleteGLContext(NativeHandle context) override { return system_->DeleteGLContext(context); }
  bool SwapBuffers(NativeHandle window) override { return system_->SwapBuffers(window); }
  void* GetProcAddress(const char* name) override { return system_->GetProcAddress(name); }

 private:
  // Declared before system_, which holds its address: members are destroyed in reverse order, so
  // the adapter outlives the native system.
  EventsAdapter events_;
  std::unique_ptr<win32::NativeSystem> system_;
};

}  // namespace

std::unique_ptr<Backend> CreateWin32Backend(std::string& error) {
  std::unique_ptr<win32::NativeSystem> system = win32::CreateNativeSystem(error);
  // The error text is the one CreateNativeSystem wrote; nothing is added here, and no backend is
  // built around a null system.
  if (!system) return nullptr;
  return std::make_unique<Win32Backend>(std::move(system));
}

// Needs no backend object, so start-up code can read the arguments before creating one.
std::vector<std::string> Win32CommandLine() { return win32::CommandLineArguments(); }

}  // namespace platform
