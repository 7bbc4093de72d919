// Frames at the display's pace: requests before a tick share it, Wait sleeps until the
// tick instead of spinning, and the pace is the refresh of the frame's own monitor.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/pacing_stand_in.h"

#include <functional>

namespace win32_test {
namespace {

using FrameClockTest = Win32Test;

TEST_F(FrameClockTest, RequestsBeforeATickShareOneFrameDue) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  Drain();
  events.reports.clear();
  system->RequestFrame(pane);
  system->RequestFrame(pane);
  for (int i = 0; i < 50 && events.Count("FrameDue") == 0; ++i) system->Wait(100);
  Drain();
  EXPECT_EQ(events.Count("FrameDue"), 1);
  EXPECT_GT(system->FramePeriodMs(), 1.0);
}

TEST_F(FrameClockTest, WaitReturnsWithTheTickAndCountsFewRounds) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  Drain();
  int rounds = 0;
  int frames = 0;
  while (frames < 10 && rounds < 10000) {
    events.reports.clear();
    system->RequestFrame(pane);
    while (events.Count("FrameDue") == 0 && rounds < 10000) {
      system->Wait(1000);
      ++rounds;
    }
    ++frames;
  }
  EXPECT_EQ(frames, 10);
  // A spinning loop would take thousands of rounds for ten frames; a sleeping one a few.
  EXPECT_LT(rounds, 100);
}

// The period follows the monitor the frame is on: read when the frame opens, again when
// the display's settings change and when the frame moves to another monitor. Monitors
// stand in for the system's, since Wine has one.
TEST_F(FrameClockTest, ThePeriodIsTheRefreshOfTheFramesOwnMonitor) {
  system->UsePacingCalls(PacingStandIn::Calls(
      {{L"\\\\.\\DISPLAY1", 144}, {L"\\\\.\\DISPLAY2", 60}, {L"\\\\.\\DISPLAY3", 1}}));
  HWND frame = CreateMainFrame();
  EXPECT_NEAR(system->FramePeriodMs(), 1000.0 / 144, 0.01) << "its monitor's, not the primary's";

  const auto move = [&](std::size_t to) {
    PacingStandIn::frameOn = to;
    RECT rect;
    GetWindowRect(frame, &rect);
    SetWindowPos(frame, nullptr, rect.left + 10, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  const struct {
    const char* what;
    std::function<void()> change;
    double hertz;
  } steps[] = {
      {"the display's rate changed", [&] {
         PacingStandIn::monitors[0].hertz = 120;
         SendMessageW(frame, WM_DISPLAYCHANGE, 32, MAKELPARAM(1920, 1080));
       }, 120},
      {"moved within the monitor", [&] { move(0); }, 120},
      {"moved to another monitor", [&] { move(1); }, 60},
      {"moved to a monitor of the hardware's default rate", [&] { move(2); }, 60},
      {"moved back", [&] { move(0); }, 120},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_NEAR(system->FramePeriodMs(), 1000.0 / step.hertz, 0.01) << step.what;
  }
}

}  // namespace
}  // namespace win32_test
