// Starts a program as the user of the desktop, not as the caller: the setup program runs
// elevated, and what its finish page starts must not. The desktop's shell (Explorer) is
// asked to start it, through the shell's own objects: the desktop's window among the shell
// windows, its view, and the view's shell application (IShellDispatch2::ShellExecute),
// which runs in the shell's process with the shell's rights.
//
// Usage: start_as_desktop_user.exe PROGRAM
// Exit status 0 when the shell took the program, 1 when there is no shell to ask (the
// program is then not started), 2 for a usage error.
#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace {

// Releases the interface it holds.
template <typename Interface>
class Held {
 public:
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (pointer_) pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** out() { return &pointer_; }
  void** out_void() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

bool StartThroughTheShell(const wchar_t* program) {
  Held<IShellWindows> windows;
  if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                              windows.out_void())))
    return false;
  VARIANT none;
  VariantInit(&none);
  long desktopWindow = 0;
  Held<IDispatch> desktop;
  if (FAILED(windows->FindWindowSW(&none, &none, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                                   desktop.out())) || !desktop.get())
    return false;
  Held<IServiceProvider> services;
  Held<IShellBrowser> browser;
  Held<IShellView> view;
  Held<IDispatch> background;
  Held<IShellFolderViewDual> folderView;
  Held<IDispatch> application;
  Held<IShellDispatch2> shell;
  if (FAILED(desktop->QueryInterface(IID_IServiceProvider, services.out_void())) ||
      FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.out_void())) ||
      FAILED(browser->QueryActiveShellView(view.out())) ||
      FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.out_void())) ||
      FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.out_void())) ||
      FAILED(folderView->get_Application(application.out())) ||
      FAILED(application->QueryInterface(IID_IShellDispatch2, shell.out_void())))
    return false;
  BSTR file = SysAllocString(program);
  const bool started = file && SUCCEEDED(shell->ShellExecute(file, none, none, none, none));
  SysFreeString(file);
  return started;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) return 1;
  const bool started = StartThroughTheShell(argv[1]);
  CoUninitialize();
  return started ? 0 : 1;
}
