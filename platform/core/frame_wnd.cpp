// CFrameWnd: creation from a resource ID, the command route, menu-item states, the
// status line and the caption.
#include "platform/frame_wnd.h"

#include "platform/control_bar.h"
#include "platform/core/window_system_state.h"
#include "platform/document.h"
#include "platform/resource_registry.h"
#include "platform/view.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

namespace {

inline constexpr DWORD kDefaultViewStyle = WS_CHILD | WS_VISIBLE;

// The n-th field of a '\n'-separated string.
std::string Field(std::string_view text, int index) {
  // For "a\nb\nc" and index 1 the loop drops "a\n" and the return cuts "b" out of the rest. An
  // index past the last field gives an empty string.
  for (int i = 0; i < index; ++i) {
    const auto newline = text.find('\n');
    if (newline == std::string_view::npos) return {};
    text.remove_prefix(newline + 1);
  }
  return std::string(text.substr(0, text.find('\n')));
}

// A menu item while its update handler runs; the result goes to the frame's table.
class MenuItemCmdUI : public CCmdUI {
 public:
  // Both references point into the frame's MenuItemState, so a handler's call changes the table
  // directly, and whatever is not set keeps its earlier value.
  MenuItemCmdUI(bool& enabled, int& check) : m_enabled(enabled), m_check(check) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_enabled = bOn != FALSE;
  }
  // Any nonzero state, such as 2 for an indeterminate mark, is stored as 1.
  void SetCheck(int nCheck) override { m_check = nCheck ? 1 : 0; }

 private:
  bool& m_enabled;
  int& m_check;
};

}  // namespace

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
  ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
  m_nIDResource = nIDResource;
  m_strTitle = Field(platform::LoadStringResource(nIDResource), 0);
  m_menuStates.clear();
  if (const platform::MenuResource* menu = platform::FindMenu(nIDResource)) {
    for (const platform::MenuPopup& popup : menu->popups) {
      for (const platform::MenuItem& item : popup.items) {
        if (item.kind == platform::MenuItem::Kind::Command) {
          m_menuStates[item.id] = MenuItemState{true, item.checked ? 1 : 0, true, item.checked};
        }
      }
    }
  }
  // On failure the frame has been destroyed and deleted: return without touching it.
  return CreateEx(0, nullptr, m_strTitle.c_str(), dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                  0, pContext);
}

platform::NativeWindowDesc CFrameWnd::DescribeNativeWindow(const CREATESTRUCT& cs) {
  platform::NativeWindowDesc desc = CWnd::DescribeNativeWindow(cs);
  desc.kind = platform::NativeKind::Frame;
  desc.menu = platform::FindMenu(m_nIDResource);
  desc.accelerators = platform::FindAccelerators(m_nIDResource);
  desc.icon = platform::FindIcon(m_nIDResource);
  return desc;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // This is the pContext that LoadFrame passed to CreateEx. It may be null, and the frame is then
  // created without a view.
  auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
  if (!OnCreateClient(lpCreateStruct, context)) return -1;
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext) != nullptr;
  return TRUE;
}

// Needs a non-null pContext with a view class, which OnCreateClient checks before calling. A null
// result makes OnCreateClient fail, and OnCreate then returns -1 and refuses the frame.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  CObject* object = pContext->m_pNewViewClass->CreateObject();
  auto* view = dynamic_cast<CWnd*>(object);
  if (!view) {
    // Reached when the class made no object or one that is not a CWnd; deleting null does nothing.
    delete object;
    return nullptr;
  }
  // A refused creation has already deleted the view (PostNcDestroy).
  if (!view->Create(nullptr, nullptr, kDefaultViewStyle, RECT{0, 0, 0, 0}, this, nID, pContext)) {
    return nullptr;
  }
  // The first view created becomes the active one and later views leave it alone. A window that is
  // not a CView casts to null, so the frame still has no active view.
  if (!m_pViewActive) SetActiveView(dynamic_cast<CView*>(view));
  return view;
}

void CFrameWnd::SetActiveView(CView* pViewNew) { m_pViewActive = pViewNew; }

CDocument* CFrameWnd::GetActiveDocument() {
  return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
  if (!m_pViewActive) SetActiveView(dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)));
  if (bMakeVisible) {
    if (m_pViewActive) m_pViewActive->OnInitialUpdate();
    UpdateMenuItems();  // the items' states are true before the frame first shows
    ActivateFrame();
  }
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) { ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow); }

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  std::string caption = m_strTitle;
  CDocument* document = GetActiveDocument();
  // With the document title "Notes" and the frame title "Editor" the caption becomes "Notes -
  // Editor"; without the style, the flag or a document it stays "Editor".
  if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && document) {
    caption = document->GetTitle() + " - " + m_strTitle;
  }
  // Comparing with the caption last set here spares the window a needless text change when this is
  // called repeatedly.
  if (caption != m_shownCaption) {
    m_shownCaption = caption;
    SetWindowText(caption.c_str());
  }
}

// Route: the active view (which passes on to its document), the frame, the application.
// NOTE: a handler may destroy the frame; after one ran, nothing here touches `this`.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

void CFrameWnd::OnDestroy() {
  // The list holds plain pointers and the frame does not delete the bars through it. Emptying it
  // keeps later lookups and idle updates from reaching bars of a window that is going away.
  m_listControlBars.clear();
  CWnd::OnDestroy();
}

// Closing the frame closes its document, which destroys the frame.
void CFrameWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  // A FALSE from SaveModified cancels the close and leaves the frame and document as they are.
  if (document && !document->SaveModified()) return;
  // OnCloseDocument destroys each frame that shows the document, this one included, and then
  // deletes the document. As PostNcDestroy deletes the frame, nothing may use a member after that
  // call. A document without m_bAutoDelete outlives the frame, and only this window is destroyed.
  if (document && document->m_bAutoDelete) {
    document->OnCloseDocument();
    return;
  }
  DestroyWindow();
}

// A frame must therefore be allocated with new, and pointers to it are dead once its window has
// been destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

// --- menus ---------------------------------------------------------------------------

// Runs the item's update handlers; the backend hears of the state when it differs from
// what the backend shows, or always when `tell` is set.
void CFrameWnd::UpdateMenuItem(UINT nID, MenuItemState& state, bool tell) {
  MenuItemCmdUI ui(state.enabled, state.check);
  ui.m_nID = nID;
  ui.DoUpdate(this, TRUE);
  const bool checked = state.check != 0;
  if (!tell && state.enabled == state.shownEnabled && checked == state.shownChecked) return;
  state.shownEnabled = state.enabled;
  state.shownChecked = checked;
  if (m_hWnd && m_hWnd->native) {
    platform::CurrentBackend().SetMenuItemState(m_hWnd->native, nID, state.enabled, checked);
  }
}

void CFrameWnd::OnMenuPopupOpening(int popupIndex) {
  const platform::MenuResource* menu = platform::FindMenu(m_nIDResource);
  if (!menu || popupIndex < 0 || popupIndex >= static_cast<int>(menu->popups.size())) return;
  for (const platform::MenuItem& item : menu->popups[popupIndex].items) {
    if (item.kind == platform::MenuItem::Kind::Command) {
      UpdateMenuItem(item.id, m_menuStates[item.id], true);
    }
  }
}

// Every item of the menu bar, also of the popups that are closed: assistive technologies
// read the states of items nobody has opened, and a command or a key may change a state
// while no menu is open.
void CFrameWnd::UpdateMenuItems() {
  const platform::MenuResource* menu = platform::FindMenu(m_nIDResource);
  if (!menu) return;
  for (const platform::MenuPopup& popup : menu->popups) {
    for (const platform::MenuItem& item : popup.items) {
      if (item.kind == platform::MenuItem::Kind::Command) {
        UpdateMenuItem(item.id, m_menuStates[item.id], false);
      }
    }
  }
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  // The lookup works because the bar's control ID equals the ID of the menu command that shows and
  // hides it. Without such a bar the update is left to other handlers on the route.
  CControlBar* bar = GetControlBar(pCmdUI->m_nID);
  if (!bar) {
    pCmdUI->ContinueRouting();
    return;
  }
  // Reads the bar's own WS_VISIBLE bit, as OnViewStatusBar does, so the mark and the toggle agree.
  // IsWindowVisible would also depend on whether the parent is visible.
  pCmdUI->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::OnViewStatusBar() {
  if (CControlBar* bar = GetControlBar(ID_VIEW_STATUS_BAR)) {
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0);
  }
}

// --- control bars and the status line ------------------------------------------------

void CFrameWnd::AddControlBar(CControlBar* pBar) { m_listControlBars.push_back(pBar); }

void CFrameWnd::RemoveControlBar(CControlBar* pBar) { std::erase(m_listControlBars, pBar); }

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* bar : m_listControlBars) {
    if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID) return bar;
  }
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CWnd* CFrameWnd::GetMessageBar() const { return GetDlgItem(AFX_IDW_STATUS_BAR); }

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
  // Without a status bar, or with another kind of window under its ID, the cast gives null and the
  // text is dropped.
  if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar())) bar->SetPaneText(0, lpszText);
}

// A command's prompt is its string up to the line feed.
void CFrameWnd::SetMessageText(UINT nID) {
  const std::string text = Field(platform::LoadStringResource(nID), 0);
  SetMessageText(text.c_str());
  m_nIDLastMessage = nID;
}

void CFrameWnd::OnMenuItemHighlighted(UINT nID) {
  // An ID of 0 means no item is highlighted, so the idle message comes back.
  m_nIDTracking = nID ? nID : AFX_IDS_IDLEMESSAGE;
  SetMessageText(m_nIDTracking);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  if (m_nIDTracking != m_nIDLastMessage && GetMessageBar()) SetMessageText(m_nIDTracking);
  const std::vector<CControlBar*> bars = m_listControlBars;
  for (CControlBar* bar : bars) {
    if (bar->IsWindowVisible()) bar->OnUpdateCmdUI(this, TRUE);
  }
  UpdateMenuItems();
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  const platform::KeyboardLocks locks = platform::CurrentBackend().GetKeyboardLocks();
  bool on = false;
  switch (pCmdUI->m_nID) {
    case ID_INDICATOR_KANA: on = locks.kana; break;
    case ID_INDICATOR_CAPS: on = locks.caps; break;
    case ID_INDICATOR_NUM: on = locks.num; break;
    case ID_INDICATOR_SCRL: on = locks.scroll; break;
  }
  // Enabled stands for a lock that is on; an ID outside the switch is disabled.
  pCmdUI->Enable(on);
}
