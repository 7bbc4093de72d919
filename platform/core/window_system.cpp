// The window system's state and the backend's reports: sizes become WM_SIZE, damage and
// frame-clock ticks drive painting, close and commands are posted to the frame, menu
// reports go straight to the frame so the menu shows the right states.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/window_system_state.h"
#include "platform/frame_wnd.h"
#include "platform/window_system.h"
#include "platform/wnd.h"

namespace platform {
namespace {

// Translates the backend's native handles into window records. A report that names a window looks
// its handle up first, so a late one for a window already removed finds nothing and is dropped.
class EventSink : public BackendEvents {
 public:
  void Resized(NativeHandle window, int cx, int cy) override {
    HWND hwnd = WindowSystem::Get().FromNative(window);
    if (!hwnd) return;
    UINT type = SIZE_RESTORED;
    hwnd->sized = true;
    if (hwnd->kind == NativeKind::Frame) {
      // Just a frame counts as minimized at 0 x 0; a pane squeezed to nothing still reports
      // SIZE_RESTORED, and so does a frame of 800 x 0.
      hwnd->minimized = cx == 0 && cy == 0;
      if (hwnd->minimized) type = SIZE_MINIMIZED;
    }
    SendToWindow(hwnd, WM_SIZE, type, MAKELPARAM(cx, cy));
  }
  void Damaged(NativeHandle window) override {
    if (HWND hwnd = WindowSystem::Get().FromNative(window)) WindowSystem::Get().Invalidate(hwnd);
  }
  void FrameDue(NativeHandle window) override {
    HWND hwnd = WindowSystem::Get().FromNative(window);
    if (!hwnd) return;
    // A tick for a pane that is already valid is ignored; remembering it would let the next
    // invalidation paint without waiting for its own tick.
    if (hwnd->invalid) hwnd->paintDue = true;
  }
  void CloseRequested(NativeHandle frame) override {
    // Posted, not sent, so that the window is not torn down inside the backend's own callback.
    if (HWND hwnd = WindowSystem::Get().FromNative(frame)) ::PostMessage(hwnd, WM_CLOSE, 0, 0);
  }
  void Command(NativeHandle frame, UINT id) override {
    if (HWND hwnd = WindowSystem::Get().FromNative(frame)) ::PostMessage(hwnd, WM_COMMAND, id, 0);
  }
  void MenuPopupOpening(NativeHandle frame, int popupIndex) override {
    if (CFrameWnd* wnd = FrameOf(frame)) wnd->OnMenuPopupOpening(popupIndex);
  }
  void MenuItemSelected(NativeHandle frame, UINT id) override {
    if (CFrameWnd* wnd = FrameOf(frame)) wnd->OnMenuItemHighlighted(id);
  }
  void SystemLoopIdle() override { DispatchDuePaintsAndTimers(); }

 private:
  static CFrameWnd* FrameOf(NativeHandle frame) {
    HWND hwnd = WindowSystem::Get().FromNative(frame);
    return hwnd ? dynamic_cast<CFrameWnd*>(hwnd->owner) : nullptr;
  }
};

EventSink g_events;

}  // namespace

WindowSystem& WindowSystem::Get() {
  // Constructed on first use, so it does not depend on the order in which global objects are
  // initialized.
  static WindowSystem instance;
  return instance;
}

WindowRecord* WindowSystem::AddWindow(CWnd* owner, HWND parent) {
  auto record = std::make_unique<WindowRecord>();
  record->owner = owner;
  record->parent = parent;
  HWND hwnd = record.get();
  if (parent) parent->children.push_back(hwnd);
  // The map owns the record and the returned HWND is its address, valid until RemoveWindow.
  // m_order keeps creation order, which FirstDuePaint follows.
  m_records.emplace(hwnd, std::move(record));
  m_order.push_back(hwnd);
  return hwnd;
}

void WindowSystem::RemoveWindow(HWND hwnd) {
  auto found = m_records.find(hwnd);
  if (found == m_records.end()) return;
  // Everything that refers to the record is cleared before the last line frees it: a pointer left
  // in m_order, for example, would be dereferenced by the next paint search. Children are not
  // removed with it but lose their parent.
  if (hwnd->parent) std::erase(hwnd->parent->children, hwnd);
  for (HWND child : hwnd->children) child->parent = nullptr;
  if (hwnd->native) m_byNative.erase(hwnd->native);
  std::erase(m_order, hwnd);
  std::erase_if(posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  timers.KillAll(hwnd);
  m_records.erase(found);
}

HWND WindowSystem::FromNative(NativeHandle native) const {
  auto found = m_byNative.find(native);
  return found == m_byNative.end() ? nullptr : found->second;
}

void WindowSystem::SetNative(HWND hwnd, NativeHandle native) {
  hwnd->native = native;
  if (native) m_byNative[native] = hwnd;
}

bool WindowSystem::IsShown(HWND hwnd) const {
  // One hidden ancestor is enough: a visible pane in a hidden frame is not shown.
  for (HWND w = hwnd; w; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

// Marks a pane for painting; each change from valid to invalid asks the frame clock once.
void WindowSystem::Invalidate(HWND hwnd) {
  if (hwnd->kind != NativeKind::Pane || hwnd->destroying || hwnd->invalid) return;
  hwnd->invalid = true;
  RequestPaint(hwnd);
}

void WindowSystem::RequestPaint(HWND hwnd) {
  // A pane that is hidden or has no native window keeps its invalid mark but requests no frame;
  // the request has to be made again once it can be painted.
  if (hwnd->invalid && IsShown(hwnd) && backend && hwnd->native) backend->RequestFrame(hwnd->native);
}

void WindowSystem::Validate(HWND hwnd) {
  hwnd->invalid = false;
  hwnd->paintDue = false;
}

bool WindowSystem::AnyPaintPending() const {
  // Does not look at paintDue, so it is true even while the pane still waits for its frame tick;
  // FirstDuePaint requires the tick as well.
  return std::any_of(m_order.begin(), m_order.end(),
                     [&](HWND w) { return w->invalid && IsShown(w); });
}

HWND WindowSystem::FirstDuePaint(HWND filter) const {
  for (HWND w : m_order) {
    if (w->invalid && w->paintDue && IsShown(w) && (!filter || w == filter)) return w;
  }
  return nullptr;
}

HDC WindowSystem::NewDC(HWND hwnd) {
  auto record = std::make_unique<DeviceContextRecord>(DeviceContextRecord{hwnd});
  HDC hdc = record.get();
  m_dcs.emplace(hdc, std::move(record));
  return hdc;
}

void WindowSystem::FreeDC(HDC hdc) { m_dcs.erase(hdc); }

namespace {

void SendDestroy(HWND hwnd) {
  // Set before the message goes out, so a handler that destroys the same window again gets FALSE
  // from DestroyWindowTree, and Invalidate ignores the window from now on.
  hwnd->destroying = true;
  SendToWindow(hwnd, WM_DESTROY, 0, 0);
  // A copy, because handlers may destroy windows and so change the list; for the same reason each
  // child is checked to be live before it is touched.
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (WindowSystem::Get().IsLive(child) && !child->destroying) SendDestroy(child);
  }
}

void DestroyNatives(HWND hwnd) {
  // Native windows go children first. The records stay, since FinishDestroy still has to send
  // WM_NCDESTROY through them.
  for (HWND child : hwnd->children) DestroyNatives(child);
  WindowSystem& system = WindowSystem::Get();
  system.timers.KillAll(hwnd);
  if (hwnd->native && system.backend) system.backend->DestroyNativeWindow(hwnd->native);
}

// WM_NCDESTROY children first; each object is then told its window is gone.
void FinishDestroy(HWND hwnd) {
  // A copy, because each child's RemoveWindow erases it from hwnd->children during the loop.
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children) FinishDestroy(child);
  SendToWindow(hwnd, WM_NCDESTROY, 0, 0);
  // Read now, because RemoveWindow frees the record that holds it.
  CWnd* owner = hwnd->owner;
  WindowSystem::Get().RemoveWindow(hwnd);
  if (owner) owner->DetachDestroyedWindow();
}

}  // namespace

BOOL DestroyWindowTree(HWND hwnd) {
  WindowSystem& system = WindowSystem::Get();
  if (!system.IsLive(hwnd) || hwnd->destroying) return FALSE;
  // Three passes over the tree: WM_DESTROY from the parent down while all native windows still
  // exist, then the native windows, then WM_NCDESTROY and the records from the children up.
  SendDestroy(hwnd);
  if (!system.IsLive(hwnd)) return TRUE;
  DestroyNatives(hwnd);
  FinishDestroy(hwnd);
  return TRUE;
}

NativeHandle NativeOf(const CWnd* wnd) {
  // The handle is checked to be live before it is dereferenced; a null or already destroyed window
  // gives 0.
  return wnd && WindowSystem::Get().IsLive(wnd->m_hWnd) ? wnd->m_hWnd->native : 0;
}

LRESULT SendToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& system = WindowSystem::Get();
  if (!system.IsLive(hwnd) || !hwnd->owner) return 0;
  CWnd* owner = hwnd->owner;
  // A stack, since a handler may send further messages: its last entry is the message being
  // handled now, and the outer one is back on top after the pop.
  system.handling.push_back(MSG{hwnd, message, wParam, lParam});
  const LRESULT result = owner->WindowProc(message, wParam, lParam);
  system.handling.pop_back();  // the window may be gone: touch neither it nor its record
  return result;
}

void AttachBackend(Backend* backend) {
  WindowSystem& system = WindowSystem::Get();
  // The old backend loses its event sink first, so it can no longer report into state that belongs
  // to the next one.
  if (system.backend) system.backend->SetEvents(nullptr);
  system.backend = backend;
  system.posted.clear();
  // A quit code left from an earlier run must not carry over into the next. Events are connected
  // last, when this state is clean.
  system.quitCode.reset();
  if (backend) backend->SetEvents(&g_events);
}

Backend& CurrentBackend() {
  Backend* backend = WindowSystem::Get().backend;
  if (!backend) {
    std::fputs("platform: no backend attached\n", stderr);
    std::abort();
  }
  return *backend;
}

std::uint64_t NowMs() { return CurrentBackend().NowMs(); }

}  // namespace platform
