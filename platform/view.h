// CView: the child window that fills the frame's client area and shows a document.
#pragma once

#include "platform/wnd.h"

class CDocument;
class CFrameWnd;

class CView : public CWnd {
  DECLARE_DYNAMIC(CView)

 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Called once after creation and again when the document is renewed; repaints.
  virtual void OnInitialUpdate();
  virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
  // Draws the view; called from OnPaint with the paint device context.
  virtual void OnDraw(CDC* pDC) = 0;
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr,
                AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

 protected:
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpcs);
  void OnDestroy();
  void OnPaint();
  void OnUpdateNextPaneMenu(CCmdUI* pCmdUI);
  void OnNextPaneCmd();

  CDocument* m_pDocument = nullptr;
  friend class CDocument;

  DECLARE_MESSAGE_MAP()
};
