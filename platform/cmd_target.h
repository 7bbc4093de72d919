// CCmdTarget: an object with a message map that commands can be routed to.
#pragma once

#include "platform/cmd_ui.h"
#include "platform/message_map.h"
#include "platform/object.h"

// Filled by OnCmdMsg when it is asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // Handles command nID with notification nCode (CN_COMMAND or CN_UPDATE_COMMAND_UI) from
  // this object's map. With pHandlerInfo set, only reports whether a handler exists.
  // Overrides extend the route to other targets. TRUE when handled.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, CCmdUI* pCmdUI = nullptr,
                        AFX_CMDHANDLERINFO* pHandlerInfo = nullptr);

 protected:
  static const platform::MessageMap* GetThisMessageMap();
  virtual const platform::MessageMap* GetMessageMap() const;
};
