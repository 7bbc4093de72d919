// Message-map lookup, command handling from a map and the command-UI update protocol.
#include "platform/cmd_target.h"

// CCmdTarget ends each command route: its own map has no entries and no base, so a lookup that
// reaches it finds nothing.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace platform {

// Searches the given map before its bases, so an entry in a derived class hides a base entry for
// the same message. Code and id count only for WM_COMMAND; for other messages the first entry with
// that message wins.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, int code, UINT id) {
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const MessageEntry& entry : map->entries) {
      if (entry.message != message) continue;
      if (message == WM_COMMAND && (entry.code != code || entry.id != id)) continue;
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace platform

const platform::MessageMap* CCmdTarget::GetThisMessageMap() {
  static constexpr platform::MessageMap map{nullptr, {}};
  return &map;
}

const platform::MessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const platform::MessageEntry* entry =
      platform::FindMessageEntry(GetMessageMap(), WM_COMMAND, nCode, nID);
  if (!entry) return FALSE;
  // A query stops before the thunk, so asking whether a handler exists never runs it.
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  if (nCode == CN_UPDATE_COMMAND_UI) {
    // Cleared for each handler, since an earlier one on the route may have set it. A handler that
    // calls ContinueRouting makes this return FALSE, as if no entry had matched.
    pCmdUI->m_bContinueRouting = FALSE;
    entry->thunk(*this, platform::MessageCall{WM_COMMAND, nID, 0, pCmdUI});
    return !pCmdUI->m_bContinueRouting;
  }
  entry->thunk(*this, platform::MessageCall{WM_COMMAND, nID, 0, nullptr});
  return TRUE;  // the target may be gone now (a command that closed its window)
}

void CCmdUI::Enable(BOOL) { m_bEnableChanged = TRUE; }
void CCmdUI::SetCheck(int) {}
void CCmdUI::SetText(LPCTSTR) {}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  m_bEnableChanged = FALSE;
  const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // Passing info turns this into a lookup; without it the command itself would run during a mere
    // state update.
    AFX_CMDHANDLERINFO info;
    Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}
