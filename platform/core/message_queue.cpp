// The queue: what waits, in which order it is taken, and the nested modal loop.
#include <algorithm>
#include <climits>

#include "platform/core/window_system_state.h"
#include "platform/message_loop.h"
#include "platform/win_app.h"
#include "platform/window_system.h"

namespace platform {
namespace {

bool InRange(UINT message, UINT low, UINT high) {
  return (low == 0 && high == 0) || (message >= low && message <= high);
}

enum class Source { None, Posted, Quit, Input, Paint, Timer };

struct Next {
  Source source = Source::None;
  MSG msg{};
  std::deque<MSG>::iterator posted;
};

// The paint that is due, else a due timer while no shown window waits for its paint.
Next FindDuePaintOrTimer(HWND filter, UINT low, UINT high) {
  WindowSystem& system = WindowSystem::Get();
  Next next;
  if (HWND paint = InRange(WM_PAINT, low, high) ? system.FirstDuePaint(filter) : nullptr) {
    next.source = Source::Paint;
    next.msg = MSG{paint, WM_PAINT, 0, 0};
  } else if (InRange(WM_TIMER, low, high) && !system.AnyPaintPending() && system.backend) {
    if (auto timer = system.timers.FirstDue(system.backend->NowMs(), filter)) {
      next.source = Source::Timer;
      next.msg = MSG{timer->window, WM_TIMER, timer->id, 0};
    }
  }
  return next;
}

// What would be taken next, in the queue's order.
Next FindNext(HWND filter, UINT low, UINT high) {
  WindowSystem& system = WindowSystem::Get();
  Next next;
  auto posted = std::find_if(system.posted.begin(), system.posted.end(), [&](const MSG& m) {
    return (!filter || m.hwnd == filter) && InRange(m.message, low, high);
  });
  if (posted != system.posted.end()) {
    next = {Source::Posted, *posted, posted};
  } else if (system.quitCode) {
    next.source = Source::Quit;
    next.msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(*system.quitCode), 0};
  } else if (system.backend && system.backend->HasPendingInput()) {
    next.source = Source::Input;
    next.msg = MSG{nullptr, WM_NULL, 0, 0};
  } else {
    next = FindDuePaintOrTimer(filter, low, high);
  }
  return next;
}

void Take(Next& next) {
  WindowSystem& system = WindowSystem::Get();
  switch (next.source) {
    case Source::Posted:
      system.posted.erase(next.posted);
      break;
    case Source::Quit:
      system.quitCode.reset();
      break;
    case Source::Input:
      system.backend->DispatchInput();
      break;
    case Source::Paint:
      next.msg.hwnd->paintDue = false;
      break;
    case Source::Timer:
      system.timers.Delivered(next.msg.hwnd, next.msg.wParam, system.backend->NowMs());
      break;
    case Source::None:
      break;
  }
}

// How long the queue may sleep: until the next timer, or for ever while timers are held
// back by a pending paint (its frame-clock report will wake the wait).
int WaitTimeout() {
  WindowSystem& system = WindowSystem::Get();
  if (system.AnyPaintPending()) return -1;
  auto due = system.timers.NextDue();
  if (!due) return -1;
  const std::uint64_t now = system.backend->NowMs();
  if (*due <= now) return 0;
  return static_cast<int>(std::min<std::uint64_t>(*due - now, INT_MAX));
}

void PreTranslateAndDispatch(MSG& msg) {
  CWinApp* app = AfxGetApp();
  if (app && app->PreTranslateMessage(&msg)) return;
  ::TranslateMessage(&msg);
  ::DispatchMessage(&msg);
}

}  // namespace

void RunModalLoop(const bool& done) {
  while (!done) {
    Next next = FindNext(nullptr, 0, 0);
    if (next.source == Source::Quit) return;  // left pending for the outer loop
    if (next.source == Source::None) {
      CurrentBackend().Wait(WaitTimeout());
      continue;
    }
    Take(next);
    PreTranslateAndDispatch(next.msg);
  }
}

ModalLoop MakeModalLoop() {
  return [](const bool& done) { RunModalLoop(done); };
}

// A few rounds are a paint and the tick after it, with room for more panes; the bound
// keeps a timer that is always due (1 ms, nothing to paint) from holding the system's
// loop, which must get back to its own input.
void DispatchDuePaintsAndTimers() {
  constexpr int kMostDispatches = 8;
  for (int round = 0; round < kMostDispatches; ++round) {
    Next next = FindDuePaintOrTimer(nullptr, 0, 0);
    if (next.source == Source::None) return;
    Take(next);
    PreTranslateAndDispatch(next.msg);
  }
}

}  // namespace platform

using platform::WindowSystem;

BOOL PeekMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                 UINT wRemoveMsg) {
  auto next = platform::FindNext(hWnd, wMsgFilterMin, wMsgFilterMax);
  if (next.source == platform::Source::None) return FALSE;
  if (wRemoveMsg & PM_REMOVE) platform::Take(next);
  if (lpMsg) *lpMsg = next.msg;
  return TRUE;
}

BOOL GetMessage(MSG* lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  for (;;) {
    auto next = platform::FindNext(hWnd, wMsgFilterMin, wMsgFilterMax);
    if (next.source != platform::Source::None) {
      platform::Take(next);
      *lpMsg = next.msg;
      return next.msg.message != WM_QUIT;
    }
    platform::CurrentBackend().Wait(platform::WaitTimeout());
  }
}

BOOL TranslateMessage(const MSG*) { return FALSE; }  // keys arrive from the backend as commands

LRESULT DispatchMessage(const MSG* lpMsg) {
  WindowSystem& system = WindowSystem::Get();
  HWND hwnd = lpMsg->hwnd;
  if (!system.IsLive(hwnd)) return 0;
  const LRESULT result = platform::SendToWindow(hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
  // A paint handler that did not validate gets the next frame instead of stalling timers.
  if (lpMsg->message == WM_PAINT && system.IsLive(hwnd) && hwnd->invalid && !hwnd->paintDue) {
    system.RequestPaint(hwnd);
  }
  return result;
}

void PostQuitMessage(int nExitCode) { WindowSystem::Get().quitCode = nExitCode; }
