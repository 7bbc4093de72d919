// Message-map entries for window messages: each thunk decodes the message's parameters for
// the handler's signature.
#pragma once

#include "platform/dc.h"
#include "platform/message_map.h"

// Each macro builds one MessageEntry pairing a message number with a thunk instantiated for
// ThisClass and its handler. The thunks share one signature, so handlers with different parameters
// fit the same table. Each thunk downcasts the target, calls the handler and supplies the LRESULT.
struct CREATESTRUCT;

namespace platform {

// The static_cast is unchecked: the target must really be an Owner, so an entry belongs only in
// the map of its own class.
template <class Owner, auto Handler>
LRESULT CreateThunk(CCmdTarget& target, const MessageCall& call) {
  auto* cs = reinterpret_cast<CREATESTRUCT*>(call.lParam);
  return (static_cast<Owner&>(target).*Handler)(cs);
}

template <class Owner, auto Handler>
LRESULT VoidThunk(CCmdTarget& target, const MessageCall&) {
  (static_cast<Owner&>(target).*Handler)();
  return 0;
}

template <class Owner, auto Handler>
LRESULT EraseBkgndThunk(CCmdTarget& target, const MessageCall& call) {
  // This wrapper lives on the stack, so the handler must not keep the pointer after it returns.
  CDC dc(reinterpret_cast<HDC>(call.wParam));
  return (static_cast<Owner&>(target).*Handler)(&dc);
}

template <class Owner, auto Handler>
LRESULT SizeThunk(CCmdTarget& target, const MessageCall& call) {
  // Width is the low 16 bits and height the next 16: 0x01E00280 gives 640 by 480.
  const auto size = static_cast<std::uintptr_t>(call.lParam);
  (static_cast<Owner&>(target).*Handler)(static_cast<UINT>(call.wParam), LOWORD(size),
                                         HIWORD(size));
  return 0;
}

template <class Owner, auto Handler>
LRESULT TimerThunk(CCmdTarget& target, const MessageCall& call) {
  (static_cast<Owner&>(target).*Handler)(static_cast<UINT_PTR>(call.wParam));
  return 0;
}

}  // namespace platform

// The trailing comma lets entries follow one another without separators. The handler name must not
// be overloaded, or the auto template parameter cannot be deduced.
#define ON_WM_CREATE() \
  ::platform::MessageEntry{WM_CREATE, 0, 0, &::platform::CreateThunk<ThisClass, &ThisClass::OnCreate>},
#define ON_WM_DESTROY() \
  ::platform::MessageEntry{WM_DESTROY, 0, 0, &::platform::VoidThunk<ThisClass, &ThisClass::OnDestroy>},
#define ON_WM_NCDESTROY()                      \
  ::platform::MessageEntry{WM_NCDESTROY, 0, 0, \
                           &::platform::VoidThunk<ThisClass, &ThisClass::OnNcDestroy>},
#define ON_WM_ERASEBKGND()                       \
  ::platform::MessageEntry{WM_ERASEBKGND, 0, 0,  \
                           &::platform::EraseBkgndThunk<ThisClass, &ThisClass::OnEraseBkgnd>},
#define ON_WM_SIZE() \
  ::platform::MessageEntry{WM_SIZE, 0, 0, &::platform::SizeThunk<ThisClass, &ThisClass::OnSize>},
#define ON_WM_TIMER() \
  ::platform::MessageEntry{WM_TIMER, 0, 0, &::platform::TimerThunk<ThisClass, &ThisClass::OnTimer>},
#define ON_WM_PAINT() \
  ::platform::MessageEntry{WM_PAINT, 0, 0, &::platform::VoidThunk<ThisClass, &ThisClass::OnPaint>},
#define ON_WM_CLOSE() \
  ::platform::MessageEntry{WM_CLOSE, 0, 0, &::platform::VoidThunk<ThisClass, &ThisClass::OnClose>},
