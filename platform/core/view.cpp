/*
 * Ties a view window to its document and to its frame. The view joins the document on creation,
 * invalidates itself whole on each update, and offers the document any command it does not handle
 * itself. When its window goes, it steps down as the frame's active view and then deletes itself.
 */
#include "platform/view.h"

#include "platform/document.h"
#include "platform/frame_wnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_UPDATE_COMMAND_UI(ID_NEXT_PANE, OnUpdateNextPaneMenu)
  ON_COMMAND(ID_NEXT_PANE, OnNextPaneCmd)
  ON_UPDATE_COMMAND_UI(ID_PREV_PANE, OnUpdateNextPaneMenu)
  ON_COMMAND(ID_PREV_PANE, OnNextPaneCmd)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

// The view joins the document being created before the window system's default part.
int CView::OnCreate(LPCREATESTRUCT lpcs) {
  auto* context = static_cast<CCreateContext*>(lpcs->lpCreateParams);
  if (context && context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(this);
  return CWnd::OnCreate(lpcs);
}

void CView::OnDestroy() {
  CFrameWnd* frame = GetParentFrame();
  // PostNcDestroy deletes this object soon after, so the frame must drop its pointer now.
  if (frame && frame->GetActiveView() == this) frame->SetActiveView(nullptr);
  CWnd::OnDestroy();
}

void CView::OnPaint() {
  CPaintDC dc(this);
  OnDraw(&dc);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pCmdUI, pHandlerInfo);
}

// The next / previous pane commands act only in split windows, which this layer has none of.
void CView::OnUpdateNextPaneMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
void CView::OnNextPaneCmd() {}

// A view must therefore be created with new, and nothing may touch it after this call.
void CView::PostNcDestroy() { delete this; }
