// Paced frames: RequestFrame is answered by one FrameDue from the frame clock, however
// many requests came before it.
#include "tests/gtk/backend_fixture.h"

namespace vantorel_test {
namespace {

using Kind = Report::Kind;

class FrameClockTest : public BackendTest {};

TEST_F(FrameClockTest, RequestsBeforeTheFrameMergeIntoOneFrameDue) {
  CreateFrame();
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    events_.reports.clear();
    for (int request = 0; request <= cycle; ++request) backend().RequestFrame(pane_);
    PumpUntil([&] { return events_.Count(Kind::FrameDue, pane_) >= 1; });
    PumpFor(100);  // several refresh periods: nothing more was asked for
    EXPECT_EQ(events_.Count(Kind::FrameDue, pane_), 1);
  }
}

TEST_F(FrameClockTest, RequestBeforeTheWindowIsShownIsAnsweredOnceItIs) {
  CreateFrame(false);
  backend().RequestFrame(pane_);
  PumpFor(50);
  backend().ShowNativeWindow(frame_, true);
  PumpUntil([&] { return events_.Count(Kind::FrameDue, pane_) == 1; });
}

TEST_F(FrameClockTest, FramesOfOtherWindowsAreNotReported) {
  CreateFrame();
  backend().RequestFrame(bar_);
  backend().RequestFrame(frame_);
  backend().RequestFrame(12345);
  PumpFor(100);
  for (const Report& r : events_.reports) EXPECT_NE(r.kind, Kind::FrameDue);
}

// Requesting the next frame from each FrameDue: the rate is the frame clock's, not the
// CPU's. The figure is reported, not asserted.
TEST_F(FrameClockTest, ContinuousRequestsArePaced) {
  CreateFrame();
  backend().RequestFrame(pane_);
  PumpUntil([&] { return events_.Count(Kind::FrameDue, pane_) == 1; });
  events_.reports.clear();
  backend().RequestFrame(pane_);
  const std::uint64_t start = backend().NowMs();
  int frames = 0;
  while (backend().NowMs() - start < 500) {
    backend().Wait(100);
    const int due = events_.Count(Kind::FrameDue, pane_);
    if (due > frames) {
      frames = due;
      backend().RequestFrame(pane_);
    }
  }
  const double perSecond = frames * 1000.0 / static_cast<double>(backend().NowMs() - start);
  std::printf("paced frames: %d in ~0.5 s (%.1f per second)\n", frames, perSecond);
  RecordProperty("frames_per_second", static_cast<int>(perSecond));
  EXPECT_GT(frames, 0);
}

}  // namespace
}  // namespace vantorel_test
