/*
 * Hands out device contexts for live windows and takes them back. CClientDC and CPaintDC tie each
 * pair of calls to a scope, keeping the window handle so that the destructor releases against the
 * same window.
 */
#include "platform/dc.h"

#include "platform/core/window_system_state.h"
#include "platform/wnd.h"

using platform::WindowSystem;

HDC GetDC(HWND hWnd) {
  WindowSystem& system = WindowSystem::Get();
  return system.IsLive(hWnd) ? system.NewDC(hWnd) : nullptr;
}

int ReleaseDC(HWND, HDC hDC) {
  WindowSystem& system = WindowSystem::Get();
  // A context that is no longer live yields 0 and is not freed again.
  if (!system.IsLiveDC(hDC)) return 0;
  system.FreeDC(hDC);
  return 1;
}

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* lpPaint) {
  WindowSystem& system = WindowSystem::Get();
  *lpPaint = PAINTSTRUCT{};
  // The structure is already reset here, so hdc stays null for a dead window.
  if (!system.IsLive(hWnd)) return nullptr;
  system.Validate(hWnd);
  lpPaint->hdc = system.NewDC(hWnd);
  return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) { return ReleaseDC(hWnd, lpPaint->hdc); }

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }
