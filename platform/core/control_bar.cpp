#include "platform/control_bar.h"

#include "platform/core/window_system_state.h"
#include "platform/frame_wnd.h"
#include "platform/resources.h"
#include "platform/window_system.h"

namespace {

int CountCharacters(std::string_view utf8) {
  int count = 0;
  for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
  return count;
}

// An indicator pane while its update handler runs: enabled shows the indicator's string.
class StatusPaneCmdUI : public CCmdUI {
 public:
  StatusPaneCmdUI(CStatusBar& bar, int index) : m_bar(bar), m_index(index) {}
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    m_bar.SetPaneText(m_index, bOn ? m_bar.GetIndicatorText(m_index).c_str() : "");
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
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (!CreateEx(0, nullptr, nullptr, dwStyle | WS_CHILD, 0, 0, 0, 0, pParentWnd->GetSafeHwnd(),
                nID)) {
    return FALSE;
  }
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
    panes.push_back({id, "", std::move(indicator)});
  }
  m_panes = std::move(panes);
  if (m_hWnd && m_hWnd->native) platform::CurrentBackend().SetStatusPanes(m_hWnd->native, shown);
  return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL) {
  if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
  const std::string text = lpszNewText ? lpszNewText : "";
  if (m_panes[nIndex].text == text) return TRUE;
  m_panes[nIndex].text = text;
  if (m_hWnd && m_hWnd->native) {
    platform::CurrentBackend().SetStatusPaneText(m_hWnd->native, nIndex, text);
  }
  return TRUE;
}

const std::string& CStatusBar::GetIndicatorText(int nIndex) const {
  static const std::string none;
  return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].indicator : none;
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
