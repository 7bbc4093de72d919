// Control bars of a frame; the status bar with its message pane and indicator panes.
#pragma once

#include <string>
#include <vector>

#include "platform/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
  DECLARE_DYNAMIC(CControlBar)

 public:
  ~CControlBar() override;
  // Updates the command UI of the bar's items through the frame's command route.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

 protected:
  CFrameWnd* m_pDockSite = nullptr;
};

class CStatusBar : public CControlBar {
  DECLARE_DYNAMIC(CStatusBar)

 public:
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);
  // Pane per ID: ID_SEPARATOR is the stretching message pane, any other ID an indicator
  // showing its string while its update handler enables it. FALSE when an ID has no string.
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
  // Shows an indicator pane on (its string) or off (empty) and names it for assistive
  // technologies: the lock it shows and whether it is on.
  void SetIndicatorState(int nIndex, BOOL bOn);
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  platform::NativeWindowDesc DescribeNativeWindow(const CREATESTRUCT& cs) override;

 private:
  struct Pane {
    UINT id;
    std::string text;       // shown now
    std::string indicator;  // the indicator's string ("" for the message pane)
    std::string lockName;   // what the indicator shows, as assistive technologies say it
    bool on;                // the indicator's state last set
  };
  void ShowIndicatorName(int nIndex);
  std::vector<Pane> m_panes;
};
