// The animation on the real window system: over ten seconds on a private Xvfb, every tick
// is painted before the next one runs, so ticks and paints keep step, at the display's
// pace. The measured rate is reported, not asserted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/VantorelApp.h"
#include "app/resources.h"
#include "platform/gtk/gtk_backend.h"
#include "platform/window_system.h"
#include "tests/program/counting_backend.h"
#include "tests/program/view_probe.h"
#include "tests/support/xvfb.h"

namespace {

TEST(DisplayPacing, TicksAndPaintsKeepStepAtTheDisplaysPace) {
  testsupport::XvfbServer xvfb;
  ASSERT_TRUE(xvfb.running()) << xvfb.error();
  int argc = 1;
  char name[] = "Vantorel";
  char* args[] = {name, nullptr};
  char** argv = args;
  std::string error;
  std::unique_ptr<platform::Backend> gtk = platform::CreateGtkBackend(argc, argv, error);
  ASSERT_TRUE(gtk) << error;
  CountingBackend backend(*gtk);

  platform::RegisterResources(VantorelResources());
  platform::AttachBackend(&backend);
  theApp.LoadAppName();
  theApp.SetCommandLine(argc, argv);
  ASSERT_TRUE(theApp.InitInstance());
  auto& view = *static_cast<CVantorelView*>(
      static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveView());

  // Warm up, then measure ten seconds of the main loop.
  const auto runFor = [&](std::uint64_t ms) {
    const std::uint64_t end = backend.NowMs() + ms;
    while (backend.NowMs() < end) ASSERT_TRUE(theApp.PumpMessage());
  };
  runFor(500);
  const int framesBefore = VantorelViewProbe::Frame(view);
  const int swapsBefore = backend.swaps;
  runFor(10000);
  const int ticks = VantorelViewProbe::Frame(view) - framesBefore;
  const int paints = backend.swaps - swapsBefore;

  RecordProperty("ticks_per_second", std::to_string(ticks / 10.0));
  RecordProperty("paints_per_second", std::to_string(paints / 10.0));
  std::printf("ticks: %.1f/s, paints: %.1f/s\n", ticks / 10.0, paints / 10.0);
  EXPECT_GT(ticks, 0);
  // Never several steps between two paints, and no paint without its step.
  EXPECT_LE(ticks, paints + 1);
  EXPECT_GE(ticks, paints - 1);

  theApp.m_pMainWnd->DestroyWindow();
  theApp.m_pMainWnd = nullptr;
  platform::AttachBackend(nullptr);
}

}  // namespace
