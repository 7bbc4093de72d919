// The system's own modal loops (the menu bar's tracking, the common file dialogs): a timer
// on the frame keeps the frame clock and the core's paints and timers going while they
// run, and their input stays theirs.
#include "tests/win32/backend_fixture.h"

#include <algorithm>

namespace win32_test {
namespace {

using SystemLoopTest = Win32Test;

// What a system's loop does: takes and dispatches Win32 messages itself, for `ms`.
void RunSystemsLoop(int ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

std::ptrdiff_t IndexOf(const std::vector<Report>& reports, const std::string& kind) {
  auto found = std::find_if(reports.begin(), reports.end(),
                            [&](const Report& r) { return r.kind == kind; });
  return found == reports.end() ? -1 : found - reports.begin();
}

TEST_F(SystemLoopTest, InsideTheMenuLoopTheTimerReportsFramesAndIdleAndLeavesInputAlone) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  Drain();
  events.reports.clear();

  SendMessageW(frame, WM_ENTERMENULOOP, FALSE, 0);
  PostMessageW(frame, WM_COMMAND, 32771, 0);
  EXPECT_FALSE(system->HasPendingInput()) << "the menu's messages are left to its loop";
  system->RequestFrame(pane);
  RunSystemsLoop(300);

  const std::vector<Report> inside = events.reports;
  EXPECT_GE(events.Count("SystemLoopIdle"), 3) << "one report per frame period";
  EXPECT_EQ(events.Count("FrameDue"), 1);
  ASSERT_GE(IndexOf(inside, "Command"), 0) << "a report held back is delivered by a tick";
  EXPECT_LT(IndexOf(inside, "Command"), IndexOf(inside, "SystemLoopIdle"));
  EXPECT_LT(IndexOf(inside, "FrameDue"), IndexOf(inside, "SystemLoopIdle"));

  SendMessageW(frame, WM_EXITMENULOOP, FALSE, 0);
  events.reports.clear();
  RunSystemsLoop(100);
  EXPECT_EQ(events.Count("SystemLoopIdle"), 0) << "the timer ends with the loop";
  PostMessageW(frame, WM_COMMAND, 32771, 0);
  EXPECT_TRUE(system->HasPendingInput()) << "the core's loop takes Win32 messages again";
  Drain();
}

}  // namespace
}  // namespace win32_test
