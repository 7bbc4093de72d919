// The thread's message queue. One queue serves the one user-interface thread; what waits in
// it is looked at in this order:
//   1. posted messages (first in, first out)
//   2. the quit request of PostQuitMessage
//   3. window-system input (dispatched by the backend; it may post or send messages)
//   4. a paint of an invalidated window whose frame is due (WM_PAINT)
//   5. an expired timer (WM_TIMER), but never while a shown window waits for its paint
#pragma once

#include "platform/types.h"

// TRUE when something waits. PM_REMOVE takes it out: input is dispatched on the spot and
// reported as WM_NULL, the quit request as WM_QUIT. Filters apply to posted messages,
// paints and timers; input and the quit request always match.
BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg);
// Waits until something can be taken out and takes it; FALSE for the quit request.
BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL TranslateMessage(const MSG* lpMsg);
LRESULT DispatchMessage(const MSG* lpMsg);
// Sets the pending quit request; a later call replaces its exit code.
void PostQuitMessage(int nExitCode);
