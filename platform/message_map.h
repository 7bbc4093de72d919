// Message maps: a constant table of entries per class, searched from the most derived
// class's table up through its bases. Each entry pairs a message (or a command ID with its
// notification code) with a thunk: a function template instantiated for one handler that
// turns the receiving CCmdTarget back into the map's class and calls the handler with the
// decoded arguments. No member-function pointer is ever cast.
//
//   // in the class:               DECLARE_MESSAGE_MAP()
//   // in the source file:
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//     ON_WM_CREATE()
//     ON_COMMAND(ID_VIEW_FLAT, OnViewFlat)
//     ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)   // a base-class member
//   END_MESSAGE_MAP()
//
// Handlers are named as members of the map's class (unqualified, or qualified by a base).
#pragma once

#include <iterator>
#include <span>

#include "platform/types.h"

class CCmdTarget;
class CCmdUI;

// Notification codes of WM_COMMAND entries.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

namespace platform {

// One message as a thunk sees it.
struct MessageCall {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  CCmdUI* cmdUI;  // CN_UPDATE_COMMAND_UI entries only
};

using MessageThunk = LRESULT (*)(CCmdTarget& target, const MessageCall& call);

struct MessageEntry {
  UINT message = 0;  // WM_COMMAND for command and update entries
  int code = 0;      // CN_COMMAND or CN_UPDATE_COMMAND_UI for WM_COMMAND entries
  UINT id = 0;       // command ID for WM_COMMAND entries
  MessageThunk thunk = nullptr;
};

struct MessageMap {
  const MessageMap* (*base)();  // null for the root
  std::span<const MessageEntry> entries;
};

// The first entry along the chain from `map` to the root that matches.
const MessageEntry* FindMessageEntry(const MessageMap* map, UINT message, int code, UINT id);

template <class Owner, auto Handler>
LRESULT CommandThunk(CCmdTarget& target, const MessageCall&) {
  (static_cast<Owner&>(target).*Handler)();
  return 0;
}

template <class Owner, auto Handler>
LRESULT UpdateCommandUIThunk(CCmdTarget& target, const MessageCall& call) {
  (static_cast<Owner&>(target).*Handler)(call.cmdUI);
  return 0;
}

}  // namespace platform

#define DECLARE_MESSAGE_MAP()                                  \
 protected:                                                    \
  static const ::platform::MessageMap* GetThisMessageMap();    \
  const ::platform::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                             \
  const ::platform::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const ::platform::MessageMap* theClass::GetThisMessageMap() {                            \
    using ThisClass [[maybe_unused]] = theClass;                                                          \
    using TheBaseClass = baseClass;                                                        \
    static constexpr ::platform::MessageEntry entries[] = {

// The closing entry is a terminator, so that a map with no entries is still an array.
#define END_MESSAGE_MAP()                                                          \
  ::platform::MessageEntry{}                                                       \
  }                                                                                \
  ;                                                                                \
  static constexpr ::platform::MessageMap map{                                     \
      &TheBaseClass::GetThisMessageMap,                                            \
      std::span<const ::platform::MessageEntry>(entries, std::size(entries) - 1)}; \
  return &map;                                                                     \
  }

#define ON_COMMAND(id, memberFxn)                      \
  ::platform::MessageEntry{WM_COMMAND, CN_COMMAND, (id), \
                           &::platform::CommandThunk<ThisClass, &ThisClass::memberFxn>},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                        \
  ::platform::MessageEntry{WM_COMMAND, CN_UPDATE_COMMAND_UI, (id), \
                           &::platform::UpdateCommandUIThunk<ThisClass, &ThisClass::memberFxn>},
