/*
 * Runs a status bar whose panes follow the state of their commands. SetIndicators builds the pane
 * list from string resources, and OnUpdateCmdUI then passes each indicator to the target through a
 * StatusPaneCmdUI, whose calls come back to change a pane's text and name. The list in m_panes is
 * the shared state. The backend hears of changes only while a native window exists, so Create has
 * to come before SetIndicators for the panes to reach it.
 */
#include "platform/control_bar.h"

#include "platform/core/window_system_state.h"
#include "platform/frame_wnd.h"
#include "platform/layer_strings.h"
#include "platform/resource_registry.h"
#include "platform/window_system.h"

namespace {

int CountCharacters(std::string_view utf8) {
  int count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts as 1.
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

// The name of the lock an indicator shows; its own string for other indicators.
std::string LockName(UINT id, const std::string& indicator) {
  struct Lock {
    UINT indicator;
    UINT name;
  };
  static constexpr Lock kLocks[] = {
      {ID_INDICATOR_CAPS, AFX_IDS_CAPS_LOCK},
      {ID_INDICATOR_NUM, AFX_IDS_NUM_LOCK},
      {ID_INDICATOR_SCRL, AFX_IDS_SCROLL_LOCK},
      {ID_INDICATOR_KANA, AFX_IDS_KANA_LOCK},
  };
  for (const Lock& lock : kLocks) {
    if (lock.indicator == id) return std::string(platform::LoadStringResource(lock.name));
  }
  return indicator;
}

// An indicator pane while its update handler runs: enabled shows the indicator's string.
class StatusPaneCmdUI : public CCmdUI {
 public:
  StatusPaneCmdUI(CStatusBar& bar, int index) : m_bar(bar), m_index(index) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_bar.SetIndicatorState(m_index, bOn);
  }
  void SetText(LPCTSTR lpszText) override { m_bar.SetPaneText(m_index, lpszText); }

 private:
  CStatusBar& m_bar;
  int m_index;
};

}  // namespace

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CControlBar::~CControlBar() {
  // The frame was given this pointer in CStatusBar::Create and must not keep it once the bar is
  // gone.
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                nID)) {
    return FALSE;
  }
  // The cast gives null for a parent that is no frame window; the destructor then has nothing to
  // undo.
  m_pDockSite = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (m_pDockSite) m_pDockSite->AddControlBar(this);
  return TRUE;
}

platform::NativeWindowDesc CStatusBar::DescribeNativeWindow(const CREATESTRUCT& cs) {
  platform::NativeWindowDesc desc = CWnd::DescribeNativeWindow(cs);
  desc.kind = platform::NativeKind::StatusBar;
  return desc;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // Both lists are built aside, so an id without a string returns FALSE and leaves the present
  // panes as they were. Separators get an entry in both lists, which keeps a pane's index the same
  // here and in the backend.
  std::vector<Pane> panes;
  std::vector<platform::StatusPane> shown;
  for (int i = 0; i < nIDCount; ++i) {
    const UINT id = lpIDArray[i];
    std::string indicator;
    if (id != ID_SEPARATOR) {
      indicator = std::string(platform::LoadStringResource(id));
      if (indicator.empty()) return FALSE;
    }
    shown.push_back({"", id == ID_SEPARATOR ? 0 : CountCharacters(indicator), indicator});
    std::string lockName = id == ID_SEPARATOR ? "" : LockName(id, indicator);
    panes.push_back({id, "", std::move(indicator), std::move(lockName), false});
  }
  m_panes = std::move(panes);
  if (!m_hWnd || !m_hWnd->native) return TRUE;
  platform::CurrentBackend().SetStatusPanes(m_hWnd->native, shown);
  // Panes start as off, and SetIndicatorState sends a name only when the state changes, so the
  // first names are sent here.
  for (int i = 0; i < GetCount(); ++i) {
    if (m_panes[i].id != ID_SEPARATOR) ShowIndicatorName(i);
  }
  return TRUE;
}

void CStatusBar::SetIndicatorState(int nIndex, BOOL bOn) {
  if (nIndex < 0 || nIndex >= GetCount() || m_panes[nIndex].id == ID_SEPARATOR) return;
  SetPaneText(nIndex, bOn ? m_panes[nIndex].indicator.c_str() : "");
  // The name depends on the state alone and is sent again only when that flips; comparing with
  // FALSE makes every nonzero bOn count as on.
  if (m_panes[nIndex].on == (bOn != FALSE)) return;
  m_panes[nIndex].on = bOn != FALSE;
  ShowIndicatorName(nIndex);
}

void CStatusBar::ShowIndicatorName(int nIndex) {
  if (!m_hWnd || !m_hWnd->native) return;
  const Pane& pane = m_panes[nIndex];
  const std::string name = platform::FormatString1(
      platform::LoadStringResource(pane.on ? AFX_IDS_INDICATOR_ON : AFX_IDS_INDICATOR_OFF),
      pane.lockName);
  platform::CurrentBackend().SetStatusPaneName(m_hWnd->native, nIndex, name);
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  const std::string text = lpszNewText ? lpszNewText : "";
  // Update passes may set the same text repeatedly; an unchanged one succeeds without a backend
  // call.
  if (m_panes[nIndex].text == text) return TRUE;
  m_panes[nIndex].text = text;
  if (m_hWnd && m_hWnd->native) {
    platform::CurrentBackend().SetStatusPaneText(m_hWnd->native, nIndex, text);
  }
  return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  for (int i = 0; i < GetCount(); ++i) {
    if (m_panes[i].id == ID_SEPARATOR) continue;
    StatusPaneCmdUI ui(*this, i);
    ui.m_nID = m_panes[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}
