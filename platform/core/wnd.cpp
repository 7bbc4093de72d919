// CWnd: creation, destruction, message dispatch through the map and default processing.
#include "platform/wnd.h"

#include "platform/core/window_system_state.h"
#include "platform/frame_wnd.h"
#include "platform/message_loop.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

using platform::WindowSystem;

// CWnd's own map holds only WM_NCDESTROY, so a derived class must add an entry for any other
// message it wants as a handler call; without one the message goes to DefWindowProc.
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // The derived part is already gone here, so virtual calls made during this teardown reach CWnd's
  // versions. A class whose own handlers must see WM_DESTROY has to destroy the window before its
  // destructor ends.
  if (m_hWnd) DestroyWindow();
}

// An override may edit the struct, because CreateEx reads style, position, parent and title from
// it afterwards. Returning FALSE cancels creation before a window record exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // RECT holds corners while CreateEx takes a size: {10, 20, 110, 70} becomes position 10, 20 and
  // size 100 by 50. The child id travels in the menu parameter.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                  rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                  nID, pContext);
}

// DescribeNativeWindow copies x, y, cx and cy unchanged, so both constants must match for a
// backend to recognise a default position.
static_assert(CW_USEDEFAULT == platform::kDefaultPosition);

platform::NativeWindowDesc CWnd::DescribeNativeWindow(const CREATESTRUCT& cs) {
  platform::NativeWindowDesc desc{};
  // A child's rectangle and title are not handed to the backend. The parent handle is
  // dereferenced, so it must be null or a living window.
  if (cs.style & WS_CHILD) {
    desc.kind = platform::NativeKind::Pane;
    desc.parent = cs.hwndParent ? cs.hwndParent->native : 0;
  } else {
    desc.kind = platform::NativeKind::Frame;
    desc.x = cs.x;
    desc.y = cs.y;
    desc.width = cs.cx;
    desc.height = cs.cy;
    desc.title = cs.lpszName ? cs.lpszName : "";
  }
  return desc;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                    DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                    HMENU nIDorHMenu, LPVOID lpParam) {
  // The initialisers are positional, and the struct puts height before width and y before x.
  CREATESTRUCT cs{lpParam,      nullptr, nIDorHMenu, hWndParent,     nHeight,       nWidth,
                  y,            x,       static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName,
                  dwExStyle};
  if (!PreCreateWindow(cs)) {
    // No window will ever send WM_NCDESTROY for this object, so its final cleanup runs here. An
    // override may delete the object, so nothing may touch it afterwards.
    PostNcDestroy();
    return FALSE;
  }
  WindowSystem& system = WindowSystem::Get();
  HWND hwnd = system.AddWindow(this, cs.hwndParent);
  const platform::NativeWindowDesc desc = DescribeNativeWindow(cs);
  hwnd->kind = desc.kind;
  hwnd->style = static_cast<DWORD>(cs.style) & ~WS_VISIBLE;  // shown below, after WM_CREATE
  hwnd->id = static_cast<UINT>(cs.hMenu);
  hwnd->text = cs.lpszName ? cs.lpszName : "";
  // The handle must be set before WM_CREATE, which SendMessage addresses through m_hWnd. The
  // native handle must be there too, because a child created in OnCreate reads it as its parent.
  m_hWnd = hwnd;
  system.SetNative(hwnd, platform::CurrentBackend().CreateNativeWindow(desc));

  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    platform::DestroyWindowTree(hwnd);  // WM_DESTROY, then PostNcDestroy: `this` may be gone
    return FALSE;
  }
  // ShowWindow sets the bit that was cleared above. Had it stayed set, ShowWindow would take the
  // window for already visible and skip ArriveOnScreen, and with it the first WM_SIZE.
  if (cs.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  return platform::DestroyWindowTree(m_hWnd);
}

void CWnd::DetachDestroyedWindow() {
  // The handle is cleared first so that a PostNcDestroy that deletes the object does not make the
  // destructor destroy the window again.
  m_hWnd = nullptr;
  PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

namespace {
// A window that appears is sized and painted, as Windows sends WM_SIZE when it first shows
// a window: a window on screen for the first time gets WM_SIZE with its client size before
// its paint (the toolkit's own size reports wait for the message loop), and its shown
// panes are invalidated.
void ArriveOnScreen(HWND hwnd) {
  WindowSystem& system = WindowSystem::Get();
  // A child made visible under a hidden parent stops here; the recursion below reaches it when the
  // parent is shown.
  if (!system.IsShown(hwnd)) return;
  if (!hwnd->sized && hwnd->native) {
    int cx = 0, cy = 0;
    platform::CurrentBackend().GetClientSize(hwnd->native, cx, cy);
    // Set before sending, so a WM_SIZE handler that hides and shows the window does not trigger a
    // second first-time WM_SIZE.
    hwnd->sized = true;
    platform::SendToWindow(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(cx, cy));
    if (!system.IsLive(hwnd)) return;
  }
  if (hwnd->invalid) system.RequestPaint(hwnd);
  else system.Invalidate(hwnd);
  // WM_SIZE handlers may add or destroy children, so the loop walks a copy. IsLive looks a handle
  // up without dereferencing it, which makes it usable on one already destroyed.
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (system.IsLive(child)) ArriveOnScreen(child);
  }
}
}  // namespace

BOOL CWnd::ShowWindow(int nCmdShow) {
  if (!m_hWnd) return FALSE;
  const BOOL wasVisible = (m_hWnd->style & WS_VISIBLE) != 0;
  const bool show = nCmdShow != SW_HIDE;
  // The style changes before ArriveOnScreen runs, since IsShown depends on WS_VISIBLE.
  if (show) m_hWnd->style |= WS_VISIBLE;
  else m_hWnd->style &= ~WS_VISIBLE;
  if (m_hWnd->native) platform::CurrentBackend().ShowNativeWindow(m_hWnd->native, show);
  if (show && !wasVisible) ArriveOnScreen(m_hWnd);
  // Returns the earlier visibility, not success. It comes from a local because the WM_SIZE handler
  // may have destroyed the window.
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  return m_hWnd && WindowSystem::Get().IsShown(m_hWnd);
}

DWORD CWnd::GetStyle() const { return m_hWnd ? m_hWnd->style : 0; }
int CWnd::GetDlgCtrlID() const { return m_hWnd ? static_cast<int>(m_hWnd->id) : 0; }
CWnd* CWnd::GetParent() const { return m_hWnd && m_hWnd->parent ? m_hWnd->parent->owner : nullptr; }

CWnd* CWnd::GetDlgItem(int nID) const {
  if (!m_hWnd) return nullptr;
  // Only direct children are searched, and the first one wins when ids repeat.
  for (HWND child : m_hWnd->children) {
    if (static_cast<int>(child->id) == nID) return child->owner;
  }
  return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
  // The search starts at the parent, so a frame never finds itself.
  for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent()) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
  }
  return nullptr;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
  if (!m_hWnd) return;
  m_hWnd->text = lpszString ? lpszString : "";
  // A status bar's text stays in the record and is not sent to the backend as a title.
  if (m_hWnd->kind != platform::NativeKind::StatusBar && m_hWnd->native) {
    platform::CurrentBackend().SetWindowTitle(m_hWnd->native, m_hWnd->text);
  }
}

void CWnd::SetAccessibleDescription(LPCTSTR lpszDescription) {
  if (m_hWnd && m_hWnd->native)
    platform::CurrentBackend().SetAccessibleDescription(m_hWnd->native, lpszDescription ? lpszDescription : "");
}

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::SendToWindow(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // A handled message goes straight to the return, and result is a local, so a handler that
  // deletes this object does no harm here.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

// NOTE: after a handler returns, this object may have been deleted (a command closed the
// frame): nothing here touches it any more.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Commands bypass the message lookup and go through OnCommand, which routes by command id.
  if (message == WM_COMMAND) {
    if (!OnCommand(wParam, lParam)) return FALSE;
    *pResult = 1;
    return TRUE;
  }
  const platform::MessageEntry* entry = platform::FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!entry) return FALSE;
  *pResult = entry->thunk(*this, platform::MessageCall{message, wParam, lParam, nullptr});
  return TRUE;
}

namespace {
// Stands in for a menu item while the window asks whether a command is enabled.
class EnabledProbe : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    enabled = bOn;
  }
  // Stays TRUE when no update handler runs, or one runs without calling Enable.
  BOOL enabled = TRUE;
};
}  // namespace

// A command runs only when its update handler, if any, leaves it enabled.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
  const UINT nID = static_cast<UINT>(wParam);
  EnabledProbe probe;
  probe.m_nID = nID;
  OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &probe, nullptr);
  // A disabled command counts as handled, so it is neither run nor passed to DefWindowProc.
  if (!probe.enabled) return TRUE;
  return OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_PAINT:
      // Without this, a window with no paint handler would stay invalid and its paint would remain
      // pending.
      if (m_hWnd) WindowSystem::Get().Validate(m_hWnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    default:
      return 0;
  }
}

LRESULT CWnd::Default() {
  const auto& handling = WindowSystem::Get().handling;
  if (handling.empty()) return 0;
  // Copied because default processing may destroy the window, and messages sent for that can grow
  // the vector and move its elements.
  const MSG msg = handling.back();
  return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The base handlers drop their arguments and replay the stored message, so values an override
// changes before calling them have no effect.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }

// The main window going away ends the message loop.
void CWnd::OnNcDestroy() {
  CWinApp* app = AfxGetApp();
  // Clearing the pointer matters because PostNcDestroy may delete this object next. An override of
  // OnNcDestroy must call this version, or closing the main window will not post the quit request.
  if (app && app->m_pMainWnd == this) {
    PostQuitMessage(0);
    app->m_pMainWnd = nullptr;
  }
  Default();
}

// --- calls on handles ------------------------------------------------------------------

BOOL IsWindow(HWND hWnd) { return WindowSystem::Get().IsLive(hWnd); }

// The rectangle and erase flag are ignored: the whole window becomes invalid.
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
  if (!IsWindow(hWnd)) return FALSE;
  WindowSystem::Get().Invalidate(hWnd);
  return TRUE;
}

namespace {
void PaintNow(HWND hwnd) {
  WindowSystem& system = WindowSystem::Get();
  // A parent paints before its children, and a valid parent is still descended into because a
  // child may be invalid.
  if (hwnd->invalid && system.IsShown(hwnd)) platform::SendToWindow(hwnd, WM_PAINT, 0, 0);
  if (!system.IsLive(hwnd)) return;
  const std::vector<HWND> children = hwnd->children;
  for (HWND child : children) {
    if (system.IsLive(child)) PaintNow(child);
  }
}
}  // namespace

BOOL UpdateWindow(HWND hWnd) {
  if (!IsWindow(hWnd)) return FALSE;
  PaintNow(hWnd);
  return TRUE;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void*) {
  if (!IsWindow(hWnd)) return 0;
  WindowSystem::Get().timers.Arm(hWnd, nIDEvent, uElapse, platform::NowMs());
  return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  return IsWindow(hWnd) && WindowSystem::Get().timers.Kill(hWnd, uIDEvent);
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::SendToWindow(hWnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null handle is accepted and queues a message for no window; only a non-null dead handle is
  // refused.
  if (hWnd && !IsWindow(hWnd)) return FALSE;
  WindowSystem::Get().posted.push_back(MSG{hWnd, message, wParam, lParam});
  return TRUE;
}

BOOL DestroyWindow(HWND hWnd) { return platform::DestroyWindowTree(hWnd); }

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
  // A dead or null handle gives an unowned box instead of a failure.
  const platform::NativeHandle owner = IsWindow(hWnd) ? hWnd->native : 0;
  return platform::CurrentBackend().RunMessageBox(owner, lpText ? lpText : "",
                                                  lpCaption ? lpCaption : "", uType,
                                                  platform::MakeModalLoop());
}
