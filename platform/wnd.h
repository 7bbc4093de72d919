// CWnd: a window object bound to one window of the window system (m_hWnd). Messages reach
// it through WindowProc, which looks them up in the message map and falls back to the
// window system's default processing (Default / DefWindowProc).
#pragma once

#include <string>

#include "platform/seam/backend.h"
#include "platform/cmd_target.h"
#include "platform/dc.h"
#include "platform/types.h"

class CFrameWnd;
struct CCreateContext;

struct CREATESTRUCT {
  LPVOID lpCreateParams;
  void* hInstance;
  HMENU hMenu;  // a child's control ID
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCTSTR lpszName;
  LPCTSTR lpszClass;
  DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  HWND m_hWnd = nullptr;

  CWnd() = default;
  // Destroys the window if it still exists.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return m_hWnd; }

  // --- creation and destruction --------------------------------------------------------
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  // Creates the native window, then sends WM_CREATE. A handler answering -1 refuses the
  // creation: the window gets WM_DESTROY, is destroyed, and the call returns FALSE (after
  // which this object may already be deleted by PostNcDestroy).
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  // WM_DESTROY to the window and then its children; timers and native objects go; then
  // WM_NCDESTROY and PostNcDestroy. May delete this object (frames and views).
  virtual BOOL DestroyWindow();

  // --- state ---------------------------------------------------------------------------
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetDlgItem(int nID) const;
  CFrameWnd* GetParentFrame() const;
  // A frame's caption; a view's name for assistive technologies.
  void SetWindowText(LPCTSTR lpszString);
  // What assistive technologies read as the window's description (views).
  void SetAccessibleDescription(LPCTSTR lpszDescription);

  // --- painting and timers -------------------------------------------------------------
  void UpdateWindow();
  // Marks the whole client area for painting; the background is never erased.
  void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
  void Invalidate(BOOL bErase = TRUE);
  // lpfnTimer must be null: expiries arrive as WM_TIMER with the id in wParam.
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // --- messages ------------------------------------------------------------------------
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // A modal message box owned by this window; a null caption is the application's name.
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // Entry point of every message sent or dispatched to the window.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called by the window system once the window is gone: clears m_hWnd, then
  // PostNcDestroy (which may delete this object).
  void DetachDestroyedWindow();

 protected:
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The window system's processing of a message nobody handled.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled now.
  LRESULT Default();
  // Last call for a window object: its window is gone. Frames and views delete themselves.
  virtual void PostNcDestroy();
  // What native object this window stands for; children are panes unless overridden.
  virtual platform::NativeWindowDesc DescribeNativeWindow(const CREATESTRUCT& cs);

  // Default handlers; each passes the message to Default().
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnNcDestroy();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnTimer(UINT_PTR nIDEvent);
  void OnPaint();
  void OnClose();

  DECLARE_MESSAGE_MAP()
};

// Window-system calls on handles.
BOOL IsWindow(HWND hWnd);
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, void* lpTimerFunc);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DestroyWindow(HWND hWnd);
int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

#include "platform/window_messages.h"
