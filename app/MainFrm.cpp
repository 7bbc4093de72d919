/*
 * Builds the frame window in two steps: PreCreateWindow sets the starting size before the window
 * exists, and OnCreate then adds the status bar. A failure in either is returned to the framework,
 * which abandons the window.
 */
#include "app/MainFrm.h"

#include <iterator>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

// The message pane, then the lock indicators.
static const UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_KANA,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  // Set after the base call, so the base class cannot overwrite the size.
  cs.cx = 640;  // outer size, frame and caption included
  cs.cy = 480;
  return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;  // creates the view
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
    return -1;
  // The bar's window must exist before its panes can be set.
  if (!m_wndStatusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
    return -1;
  return 0;
}
