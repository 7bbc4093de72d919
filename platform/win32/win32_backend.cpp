// The adapter between the core and the Win32 window system: implements platform::Backend
// on win32::NativeSystem, converting the core's resource tables into the plain
// descriptions the Win32 side builds from, and its reports back into BackendEvents.
// This file sees platform/types.h and never <windows.h>.
#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_api.h"

namespace platform {
namespace {

win32::IconImageDesc Convert(const IconImage& image) {
  win32::IconImageDesc out;
  out.size = image.size;
  for (std::size_t i = 0; i < out.palette.size(); ++i) out.palette[i] = image.palette[i];
  out.pixels.assign(image.pixels.begin(), image.pixels.end());
  out.transparent.assign(image.transparent.begin(), image.transparent.end());
  return out;
}

std::vector<win32::IconImageDesc> Convert(const IconResource* icon) {
  std::vector<win32::IconImageDesc> out;
  if (icon) {
    for (const IconImage& image : icon->images) out.push_back(Convert(image));
  }
  return out;
}

std::vector<win32::MenuPopupDesc> Convert(const MenuResource& menu) {
  std::vector<win32::MenuPopupDesc> out;
  for (const MenuPopup& popup : menu.popups) {
    win32::MenuPopupDesc converted{std::string(popup.text), {}};
    for (const MenuItem& item : popup.items) {
      converted.items.push_back({item.kind == MenuItem::Kind::Separator, std::string(item.text),
                                 item.id, item.checked});
    }
    out.push_back(std::move(converted));
  }
  return out;
}

win32::WindowDesc Convert(const NativeWindowDesc& desc) {
  win32::WindowDesc out;
  out.kind = desc.kind == NativeKind::Frame  ? win32::WindowKind::Frame
             : desc.kind == NativeKind::Pane ? win32::WindowKind::Pane
                                             : win32::WindowKind::StatusBar;
  out.parent = desc.parent;
  if (desc.x != CW_USEDEFAULT && desc.y != CW_USEDEFAULT) out.position = {{desc.x, desc.y}};
  if (desc.width != CW_USEDEFAULT && desc.height != CW_USEDEFAULT)
    out.size = {{desc.width, desc.height}};
  out.title = desc.title;
  if (desc.menu) out.menu = Convert(*desc.menu);
  if (desc.accelerators) {
    for (const Accelerator& entry : desc.accelerators->entries)
      out.accelerators.push_back({entry.flags, entry.key, entry.command});
  }
  out.icon = Convert(desc.icon);
  return out;
}

win32::DialogControlDesc::Kind Convert(DialogControl::Kind kind) {
  using Kind = win32::DialogControlDesc::Kind;
  switch (kind) {
    case DialogControl::Kind::Icon: return Kind::Icon;
    case DialogControl::Kind::StaticText: return Kind::StaticText;
    case DialogControl::Kind::PushButton: return Kind::PushButton;
    case DialogControl::Kind::DefPushButton: return Kind::DefPushButton;
  }
  return Kind::StaticText;
}

win32::DialogDesc Convert(const DialogResource& dialog) {
  win32::DialogDesc out;
  out.cx = dialog.cx;
  out.cy = dialog.cy;
  out.style = dialog.style;
  out.caption = dialog.caption;
  out.pointSize = dialog.pointSize;
  out.faceName = dialog.faceName;
  for (const DialogControl& control : dialog.controls) {
    win32::DialogControlDesc converted;
    converted.kind = Convert(control.kind);
    converted.id = control.id;
    converted.text = control.text;
    if (control.kind == DialogControl::Kind::Icon) converted.icon = Convert(FindIcon(control.iconId));
    converted.x = control.x;
    converted.y = control.y;
    converted.cx = control.cx;
    converted.cy = control.cy;
    converted.style = control.style;
    out.controls.push_back(std::move(converted));
  }
  return out;
}

win32::MessageBoxDesc Convert(const std::string& text, const std::string& caption, UINT type) {
  constexpr UINT kButtonsMask = 0x0000000F;
  constexpr UINT kIconMask = 0x000000F0;
  constexpr UINT kDefaultButtonMask = 0x00000F00;
  win32::MessageBoxDesc out{text, caption, win32::MessageBoxButtons::Ok,
                            win32::MessageBoxIcon::None, false};
  if ((type & kButtonsMask) == MB_YESNO) out.buttons = win32::MessageBoxButtons::YesNo;
  switch (type & kIconMask) {
    case MB_ICONEXCLAMATION: out.icon = win32::MessageBoxIcon::Exclamation; break;
    case MB_ICONQUESTION: out.icon = win32::MessageBoxIcon::Question; break;
    case MB_ICONINFORMATION: out.icon = win32::MessageBoxIcon::Information; break;
    case MB_ICONSTOP: out.icon = win32::MessageBoxIcon::Stop; break;
    default: break;
  }
  out.secondIsDefault = (type & kDefaultButtonMask) == MB_DEFBUTTON2;
  return out;
}

static_assert(win32::kAnswerOk == IDOK && win32::kAnswerCancel == IDCANCEL &&
              win32::kAnswerYes == IDYES && win32::kAnswerNo == IDNO);

// Reports from the Win32 side, passed on to the core's sink.
class EventsAdapter final : public win32::Events {
 public:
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

 private:
  BackendEvents* target_ = nullptr;
};

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(std::unique_ptr<win32::NativeSystem> system) : system_(std::move(system)) {
    system_->SetEvents(&events_);
  }
  ~Win32Backend() override {
    events_.SetTarget(nullptr);
    system_.reset();
  }

  void SetEvents(BackendEvents* events) override { events_.SetTarget(events); }
  bool HasPendingInput() override { return system_->HasPendingInput(); }
  void DispatchInput() override { system_->DispatchInput(); }
  void Wait(int timeoutMs) override { system_->Wait(timeoutMs); }
  std::uint64_t NowMs() override { return system_->NowMs(); }

  NativeHandle CreateNativeWindow(const NativeWindowDesc& desc) override {
    return system_->CreateNativeWindow(Convert(desc));
  }
  void DestroyNativeWindow(NativeHandle window) override { system_->DestroyNativeWindow(window); }
  void ShowNativeWindow(NativeHandle window, bool show) override {
    system_->ShowNativeWindow(window, show);
  }
  void SetWindowTitle(NativeHandle frame, const std::string& title) override {
    system_->SetTitle(frame, title);
  }
  void GetClientSize(NativeHandle window, int& cx, int& cy) override {
    system_->GetClientSize(window, cx, cy);
  }
  void RequestFrame(NativeHandle window) override { system_->RequestFrame(window); }

  void SetMenuItemState(NativeHandle frame, UINT id, bool enabled, int check) override {
    system_->SetMenuItemState(frame, id, enabled, check == 1);
  }
  void SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) override {
    std::vector<win32::StatusPaneDesc> converted;
    for (const StatusPane& pane : panes) converted.push_back({pane.text, pane.minWidthChars});
    system_->SetStatusPanes(bar, converted);
  }
  void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) override {
    system_->SetStatusPaneText(bar, index, text);
  }
  KeyboardLocks GetKeyboardLocks() override {
    const win32::Locks locks = system_->GetKeyboardLocks();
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
                                           const ModalLoop& loop) override {
    return system_->RunFileDialog(owner, kind == FileDialogKind::Save, title, allFilesFilterName,
                                  loop);
  }

  int ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) override {
    return system_->ChoosePixelFormat(window, {request.doubleBuffer, request.colorBits,
                                               request.depthBits, request.alphaBits,
                                               request.stencilBits});
  }
  bool SetPixelFormat(NativeHandle window, int format) override {
    return system_->SetPixelFormat(window, format);
  }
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
  EventsAdapter events_;
  std::unique_ptr<win32::NativeSystem> system_;
};

}  // namespace

std::unique_ptr<Backend> CreateWin32Backend(std::string& error) {
  std::unique_ptr<win32::NativeSystem> system = win32::CreateNativeSystem(error);
  if (!system) return nullptr;
  return std::make_unique<Win32Backend>(std::move(system));
}

std::vector<std::string> Win32CommandLine() { return win32::CommandLineArguments(); }

}  // namespace platform
