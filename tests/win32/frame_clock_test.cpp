// Frames at the display's pace: requests before a tick share it, and Wait sleeps until
// the tick instead of spinning.
#include "tests/win32/backend_fixture.h"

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

}  // namespace
}  // namespace win32_test
