// A backend that passes every call on to a real one and counts the buffer swaps, so a test
// can compare the frames painted with the ticks the view ran.
#pragma once

#include "platform/seam/backend.h"

// Sits between the program and a real backend: a test hands it to AttachBackend, so the program's
// calls arrive here, go on with the same arguments, and their results come back unchanged. Its own
// state is one counter, raised in SwapBuffers. A test reads it before and after a stretch of the
// main loop and compares the difference with the view's frame count over the same stretch. A
// method added to platform::Backend needs a forwarding override here too, or calls to it will not
// reach the real backend.
class CountingBackend : public platform::Backend {
 public:
  // Borrows the real backend and never deletes it, so the real one must outlive this object. The
  // pacing test gets that by declaring its unique_ptr first, since locals are destroyed in reverse
  // order.
  explicit CountingBackend(platform::Backend& real) : m_real(real) {}

  // Runs up from 0 for the object's whole life, so a test works with differences: 30 after the
  // warm-up and 630 ten seconds later mean 600 swaps, or 60 per second.
  int swaps = 0;

  using NativeHandle = platform::NativeHandle;
  // The receiver is registered with the real backend itself, so events go to it directly and do
  // not pass through this object.
  void SetEvents(platform::BackendEvents* events) override { m_real.SetEvents(events); }
  bool HasPendingInput() override { return m_real.HasPendingInput(); }
  void DispatchInput() override { m_real.DispatchInput(); }
  void Wait(int timeoutMs) override { m_real.Wait(timeoutMs); }
  std::uint64_t NowMs() override { return m_real.NowMs(); }
  NativeHandle CreateNativeWindow(const platform::NativeWindowDesc& desc) override {
    return m_real.CreateNativeWindow(desc);
  }
  void DestroyNativeWindow(NativeHandle window) override { m_real.DestroyNativeWindow(window); }
  void ShowNativeWindow(NativeHandle window, bool show) override {
    m_real.ShowNativeWindow(window, show);
  }
  void SetWindowTitle(NativeHandle frame, const std::string& title) override {
    m_real.SetWindowTitle(frame, title);
  }
  void GetClientSize(NativeHandle window, int& cx, int& cy) override {
    m_real.GetClientSize(window, cx, cy);
  }
  void RequestFrame(NativeHandle window) override { m_real.RequestFrame(window); }
  void SetMenuItemState(NativeHandle frame, platform::CommandId id, bool enabled,
                        bool checked) override {
    m_real.SetMenuItemState(frame, id, enabled, checked);
  }
  void SetStatusPanes(NativeHandle bar, const std::vector<platform::StatusPane>& panes) override {
    m_real.SetStatusPanes(bar, panes);
  }
  void SetStatusPaneText(NativeHandle bar, int index, const std::string& text) override {
    m_real.SetStatusPaneText(bar, index, text);
  }
  void SetAccessibleDescription(NativeHandle window, const std::string& description) override {
    m_real.SetAccessibleDescription(window, description);
  }
  void SetStatusPaneName(NativeHandle bar, int index, const std::string& name) override {
    m_real.SetStatusPaneName(bar, index, name);
  }
  platform::KeyboardLocks GetKeyboardLocks() override { return m_real.GetKeyboardLocks(); }
  int RunMessageBox(NativeHandle owner, const std::string& text, const std::string& caption,
                    UINT type, const platform::ModalLoop& loop) override {
    return m_real.RunMessageBox(owner, text, caption, type, loop);
  }
  int RunDialog(NativeHandle owner, const platform::DialogResource& dialog,
                const platform::ModalLoop& loop) override {
    return m_real.RunDialog(owner, dialog, loop);
  }
  std::optional<std::string> RunFileDialog(NativeHandle owner, platform::FileDialogKind kind,
                                           const std::string& title,
                                           const std::string& allFilesFilterName,
                                           const std::string& folder,
                                           const std::string& fileName,
                                           const platform::ModalLoop& loop) override {
    return m_real.RunFileDialog(owner, kind, title, allFilesFilterName, folder, fileName, loop);
  }
  int ChoosePixelFormat(NativeHandle window,
                        const platform::PixelFormatRequest& request) override {
    return m_real.ChoosePixelFormat(window, request);
  }
  bool SetPixelFormat(NativeHandle window, int format) override {
    return m_real.SetPixelFormat(window, format);
  }
  NativeHandle CreateGLContext(NativeHandle window) override {
    return m_real.CreateGLContext(window);
  }
  bool MakeCurrent(NativeHandle window, NativeHandle context) override {
    return m_real.MakeCurrent(window, context);
  }
  bool DeleteGLContext(NativeHandle context) override { return m_real.DeleteGLContext(context); }
  // Counted before the call goes on and whatever it returns, so a failed swap counts too, and
  // swaps of different windows share one total.
  bool SwapBuffers(NativeHandle window) override {
    ++swaps;
    return m_real.SwapBuffers(window);
  }
  void* GetProcAddress(const char* name) override { return m_real.GetProcAddress(name); }

 private:
  platform::Backend& m_real;
};
