// CFrameWnd: the top-level window with menu bar, status bar and one view. It routes
// commands (active view, its document, the frame, the application), keeps the menu items'
// states up to date (before the frame first shows, at idle time and when a popup opens),
// shows command prompts in the status bar and keeps the caption "document title - window
// title".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/wnd.h"

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;

struct CCreateContext {
  const CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame from resource nIDResource: its menu, accelerators, icon and the
  // window-title field of its document string. FALSE when the frame or its view could not
  // be created (the frame object is then already deleted).
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr,
                AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* pViewNew);
  CDocument* GetActiveDocument();
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

  // --- control bars and the status line ------------------------------------------------
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);
  CControlBar* GetControlBar(UINT nID) const;
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay = FALSE);
  // Shows a text (or the prompt of a command or string ID) in the message pane.
  void SetMessageText(LPCTSTR lpszText);
  void SetMessageText(UINT nID);
  CWnd* GetMessageBar() const;

  // --- called by the layer on window-system reports ------------------------------------
  // Updates the command UI of every item of popup `popupIndex` before it is shown.
  void OnMenuPopupOpening(int popupIndex);
  // Prompt of the highlighted item in the message pane; 0 restores the idle text.
  void OnMenuItemHighlighted(UINT nID);
  // Idle work: message pane text, the control bars' and the menu items' command UI.
  void OnIdleUpdateCmdUI();

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // cs.cx / cs.cy (as PreCreateWindow leaves them) are the outer size of the frame.
  platform::NativeWindowDesc DescribeNativeWindow(const CREATESTRUCT& cs) override;
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnClose();
  void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
  void OnViewStatusBar();
  void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

  std::string m_strTitle;  // window-title field of the document string
  UINT m_nIDResource = 0;  // menu, accelerators, icon and title string the frame was loaded from
  CView* m_pViewActive = nullptr;
  std::vector<CControlBar*> m_listControlBars;
  UINT m_nIDTracking = AFX_IDS_IDLEMESSAGE;  // what the message pane should show
  UINT m_nIDLastMessage = 0;                 // what it shows

  DECLARE_MESSAGE_MAP()

 private:
  // What the item's update handlers last set, and what the backend shows.
  struct MenuItemState {
    bool enabled;
    int check;
    bool shownEnabled;
    bool shownChecked;
  };
  void UpdateMenuItem(UINT nID, MenuItemState& state, bool tell);
  void UpdateMenuItems();
  std::map<UINT, MenuItemState> m_menuStates;
  std::string m_shownCaption;
};
