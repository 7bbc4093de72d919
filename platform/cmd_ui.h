// CCmdUI: the state of one user-interface item (menu item, status pane) as its update
// handler sets it. Subclasses carry the change to the item they stand for.
#pragma once

#include "platform/types.h"

class CCmdTarget;

class CCmdUI {
 public:
  UINT m_nID = 0;
  UINT m_nIndex = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual ~CCmdUI() = default;

  // Overrides call the base first, so m_bEnableChanged stays true.
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetText(LPCTSTR lpszText);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Routes the update request for m_nID to pTarget. When no update handler enables or
  // disables the item and bDisableIfNoHndler is set, the item is enabled exactly when some
  // command handler on the route exists. TRUE when an update handler took the request.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
