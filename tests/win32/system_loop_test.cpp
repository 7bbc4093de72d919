// The system's own modal loops (the menu bar's tracking, live move and resize, the common
// file dialogs): a timer on the frame keeps the frame clock and the core's paints and
// timers going while they run, and their input stays theirs.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/pacing_stand_in.h"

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

bool Has(const std::vector<Report>& reports, const Report& wanted) {
  return std::find(reports.begin(), reports.end(), wanted) != reports.end();
}

// Dragging or resizing the frame runs the system's size-move loop: the view goes on
// animating there, and is laid out and reported at each new size as the user drags.
TEST_F(SystemLoopTest, InsideTheSizeMoveLoopTheViewAnimatesAndFollowsTheNewSize) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  Drain();
  events.reports.clear();

  SendMessageW(frame, WM_ENTERSIZEMOVE, 0, 0);
  system->RequestFrame(pane);
  SetWindowPos(frame, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RunSystemsLoop(300);

  RECT client;
  GetClientRect(ToHwnd(pane), &client);
  EXPECT_GE(events.Count("SystemLoopIdle"), 3) << "one report per frame period";
  EXPECT_EQ(events.Count("FrameDue"), 1);
  EXPECT_TRUE(Has(events.reports, {"Resized", pane, client.right, client.bottom}))
      << "the new size is reported inside the loop";

  SendMessageW(frame, WM_EXITSIZEMOVE, 0, 0);
  events.reports.clear();
  RunSystemsLoop(100);
  EXPECT_EQ(events.Count("SystemLoopIdle"), 0) << "the timer ends with the loop";
}

// Windows rounds a plain timer to its 15.6 ms tick and may coalesce it, which would give
// 32 frames a second at 60 Hz. So while a system loop runs, the timer is asked not to be
// coalesced, at the frame period rounded down (the frame clock decides which tick paints),
// with the system's timer resolution at 1 ms; outside the loops the resolution is left
// alone. The period follows the monitor the frame is dragged to.
TEST_F(SystemLoopTest, InsideTheSystemsLoopsTheTimerHoldsTheFramePeriod) {
  system->UsePacingCalls(PacingStandIn::Calls({{L"\\\\.\\DISPLAY1", 60}, {L"\\\\.\\DISPLAY2", 75}}));
  HWND frame = CreateMainFrame();
  CreateChild(NativeKind::Pane, frame);
  Drain();
  RunSystemsLoop(50);
  EXPECT_TRUE(PacingStandIn::asked.empty()) << "nothing is asked outside the system's loops";

  SendMessageW(frame, WM_ENTERSIZEMOVE, 0, 0);
  SendMessageW(frame, WM_ENTERMENULOOP, FALSE, 0);
  SendMessageW(frame, WM_EXITMENULOOP, FALSE, 0);
  events.reports.clear();
  RunSystemsLoop(100);
  EXPECT_GE(events.Count("SystemLoopIdle"), 2) << "the timer is the system's";
  PacingStandIn::frameOn = 1;
  SetWindowPos(frame, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(frame, WM_EXITSIZEMOVE, 0, 0);
  RunSystemsLoop(50);

  EXPECT_EQ(PacingStandIn::asked, (std::vector<std::string>{"resolution 1", "timer 16 no-coalescing",
                                                            "timer 13 no-coalescing", "kill",
                                                            "resolution 1 end"}));
}

// Leaving an inner loop (a menu opened from the keyboard during a drag, or any two loops
// nested) leaves the outer one's timer running; only leaving the outer one ends it.
TEST_F(SystemLoopTest, LeavingAnInnerSystemLoopKeepsTheOuterOneGoing) {
  struct Loop {
    UINT enter, exit;
  };
  const struct {
    const char* name;
    Loop outer, inner;
  } cases[] = {
      {"a menu inside a drag", {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}, {WM_ENTERMENULOOP, WM_EXITMENULOOP}},
      {"a menu inside a menu", {WM_ENTERMENULOOP, WM_EXITMENULOOP}, {WM_ENTERMENULOOP, WM_EXITMENULOOP}},
      {"a drag inside a menu", {WM_ENTERMENULOOP, WM_EXITMENULOOP}, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}},
  };
  HWND frame = CreateMainFrame();
  CreateChild(NativeKind::Pane, frame);
  Drain();
  for (const auto& c : cases) {
    SendMessageW(frame, c.outer.enter, 0, 0);
    SendMessageW(frame, c.inner.enter, 0, 0);
    RunSystemsLoop(50);
    SendMessageW(frame, c.inner.exit, 0, 0);
    events.reports.clear();
    RunSystemsLoop(200);
    EXPECT_GE(events.Count("SystemLoopIdle"), 2) << c.name << ": the outer loop still ticks";
    SendMessageW(frame, c.outer.exit, 0, 0);
    events.reports.clear();
    RunSystemsLoop(100);
    EXPECT_EQ(events.Count("SystemLoopIdle"), 0) << c.name << ": the outer loop's end ends it";
  }
}

// Wine hands a managed window's move and resize to the window manager, but runs the
// system's own loop for an unmanaged one, as Windows does for every window. A case that
// needs that loop runs again in a child process whose windows are unmanaged (Wine's
// per-program "Managed" setting, read when a process starts).
constexpr wchar_t kUnmanagedChild[] = L"VANTOREL_UNMANAGED_CHILD";

bool InUnmanagedChild() { return GetEnvironmentVariableW(kUnmanagedChild, nullptr, 0) != 0; }

// Runs the current test in such a child and returns its exit status (0: it passed).
DWORD RerunWithUnmanagedWindows() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring program = self;
  const std::wstring key = L"Software\\Wine\\AppDefaults\\" +
                           program.substr(program.find_last_of(L"\\/") + 1) + L"\\X11 Driver";
  RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed", REG_SZ, L"N", sizeof L"N");
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::wstring command = L"\"" + program + L"\" --gtest_filter=" +
                         Widen(std::string(test->test_suite_name()) + "." + test->name());
  SetEnvironmentVariableW(kUnmanagedChild, L"1");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  DWORD status = 1;
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                     &startup, &process)) {
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  SetEnvironmentVariableW(kUnmanagedChild, nullptr);
  RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Managed");
  return status;
}

// The keys the user types into the system's move or size loop, one per timer tick: three
// steps to the right (for a resize the first one picks the right edge), then Return.
HWND keyTarget = nullptr;
int keysTyped = 0;
void CALLBACK TypeNextKey(HWND, UINT, UINT_PTR, DWORD) {
  PostMessageW(keyTarget, WM_KEYDOWN, ++keysTyped < 4 ? VK_RIGHT : VK_RETURN, 1);
}

// Moving and resizing from the window menu's Move and Size, with the keyboard: the view
// animates inside the system's loop and is reported at its new size before the loop ends.
TEST_F(SystemLoopTest, TheSystemsMoveAndSizeLoopsAnimateTheView) {
  if (!InUnmanagedChild()) {
    EXPECT_EQ(RerunWithUnmanagedWindows(), 0u) << "the case failed with unmanaged windows";
    return;
  }
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  ShowWindow(frame, SW_SHOW);
  for (WPARAM command : {SC_MOVE, SC_SIZE}) {
    Drain();
    RECT before;
    GetWindowRect(frame, &before);
    events.reports.clear();
    system->RequestFrame(pane);
    keyTarget = frame;
    keysTyped = 0;
    const UINT_PTR typing = SetTimer(nullptr, 0, 150, TypeNextKey);
    SendMessageW(frame, WM_SYSCOMMAND, command, 0);
    KillTimer(nullptr, typing);

    RECT after, view;
    GetWindowRect(frame, &after);
    GetClientRect(ToHwnd(pane), &view);
    const bool moving = command == SC_MOVE;
    EXPECT_GE(keysTyped, 4) << "the system's loop ran until Return";
    EXPECT_GT(moving ? after.left - before.left : after.right - before.right, 0)
        << "it took the keys";
    EXPECT_GE(events.Count("SystemLoopIdle"), 10) << "one report per frame period";
    EXPECT_EQ(events.Count("FrameDue"), 1);
    if (!moving) {
      EXPECT_TRUE(Has(events.reports, {"Resized", pane, view.right, view.bottom}))
          << "the new size is reported inside the loop";
    }
  }
}

}  // namespace
}  // namespace win32_test
