// The main frame: a 640x480 window with the menu, the view and a status bar.
#pragma once

#include "platform/framework.h"

class CMainFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  CStatusBar m_wndStatusBar;

  DECLARE_MESSAGE_MAP()
};
