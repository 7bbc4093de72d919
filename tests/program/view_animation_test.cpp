// The animation tick and the About command with the animation paused, driven through the
// layer's message queue with a fake clock.
#include "tests/program/program_fixture.h"

#include "app/resource.h"

namespace {

using Probe = VantorelViewProbe;

class AnimationTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(Start());
  }
  void Tick(UINT_PTR id = ANIMATION_TIMER) { View()->SendMessage(WM_TIMER, id); }
  // How many ticks the next `ms` of running produce.
  int TicksDuring(std::uint64_t ms) {
    const int before = Probe::Frame(*View());
    RunFor(ms);
    return Probe::Frame(*View()) - before;
  }
};

TEST_F(AnimationTest, EachTickAdvancesOneFrameAndIsPaintedBeforeTheNext) {
  const int swapsBefore = m_backend->swapCount;
  const int ticks = TicksDuring(1000);
  // At 60 paints a second the light moves about 60 steps: one per painted frame.
  EXPECT_GE(ticks, 55);
  EXPECT_LE(ticks, 63);
  const int paints = m_backend->swapCount - swapsBefore;
  EXPECT_LE(ticks, paints + 1);
  EXPECT_GE(ticks, paints - 1);
}

TEST_F(AnimationTest, ATimerMessageWithAnotherIdRunsAFullTick) {
  RunFor(100);
  const int frame = Probe::Frame(*View());
  Tick(42);
  EXPECT_EQ(Probe::Frame(*View()), frame + 1);
  EXPECT_GT(TicksDuring(100), 0);  // and the animation timer is armed again
}

TEST_F(AnimationTest, AQuitRequestWaitingAtATickIsPostedAgainAndNothingElseHappens) {
  RunFor(100);
  const int frame = Probe::Frame(*View());
  const std::size_t requests = m_backend->frameRequests.size();
  ::PostQuitMessage(9);
  Tick();
  EXPECT_EQ(Probe::Frame(*View()), frame);
  EXPECT_EQ(m_backend->frameRequests.size(), requests);
  // The re-posted request carries 0, and the timer stays killed: the main loop ends.
  EXPECT_EQ(theApp.Run(), 0);
  EXPECT_EQ(Probe::Frame(*View()), frame);
}

TEST_F(AnimationTest, AQuitRequestWaitingAtAboutShowsNoBoxAndLeavesTheTimerKilled) {
  RunFor(100);
  ::PostQuitMessage(3);
  Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT);
  EXPECT_TRUE(m_backend->dialogs.empty());
  const int frame = Probe::Frame(*View());
  EXPECT_EQ(theApp.Run(), 0);
  EXPECT_EQ(Probe::Frame(*View()), frame);
}

TEST_F(AnimationTest, TheLightStandsStillWhileTheAboutBoxIsOpenAndGoesOnAfterwards) {
  RunFor(200);
  CVantorelView& view = *View();
  const platform::NativeHandle pane = m_backend->Find(platform::NativeKind::Pane);
  int frameAtOpen = -1, frameMidway = -1, swapsAtOpen = 0, swapsMidway = 0;
  m_backend->ScriptDialogAnswer(IDOK, 500, [&] {
    frameAtOpen = Probe::Frame(view);
    swapsAtOpen = m_backend->swapCount;
    m_backend->QueueDamage(pane, 100);  // uncovering the view repaints it meanwhile
    m_backend->QueueInput(
        [&](platform::BackendEvents&) {
          frameMidway = Probe::Frame(view);
          swapsMidway = m_backend->swapCount;
        },
        300);
  });
  m_backend->QueueCommand(FrameHandle(), ID_APP_ABOUT);
  RunFor(1);  // returns once the box has been answered
  ASSERT_EQ(m_backend->dialogs.size(), 1u);
  EXPECT_EQ(m_backend->dialogs[0].templateId, IDD_ABOUTBOX);
  EXPECT_EQ(frameMidway, frameAtOpen);
  EXPECT_GT(swapsMidway, swapsAtOpen);
  EXPECT_EQ(Probe::Frame(view), frameAtOpen);
  RunFor(200);  // the animation resumes from the same frame
  EXPECT_GT(Probe::Frame(view), frameAtOpen);
}

TEST_F(AnimationTest, AnAboutCommandDuringATickShowsTheBoxInsideItAndLeavesOneTimer) {
  RunFor(100);
  m_backend->ScriptDialogAnswer(IDOK, 100);
  m_backend->QueueCommand(FrameHandle(), ID_APP_ABOUT);
  const int frame = Probe::Frame(*View());
  Tick();  // the drain dispatches the command: the box opens and closes inside the tick
  ASSERT_EQ(m_backend->dialogs.size(), 1u);
  EXPECT_EQ(Probe::Frame(*View()), frame + 1);
  // Re-armed by the About command and again by the tick: still one timer, one step a paint.
  EXPECT_LE(TicksDuring(1000), 63);
}

TEST_F(AnimationTest, ClosingTheMainWindowWhileTicksRunEndsWithStatusZero) {
  RunFor(100);
  m_backend->QueueClose(FrameHandle(), 30);
  EXPECT_EQ(theApp.Run(), 0);
  EXPECT_EQ(m_backend->liveContexts, 0);
  theApp.m_pMainWnd = nullptr;  // destroyed with its view
}

// The single check mark moves, and the view's accessible name and description follow.
TEST_F(AnimationTest, ShadingCommandsMoveTheSingleCheckMark) {
  struct Case {
    UINT command;
    int mode;
    std::string shading;
  };
  const Case cases[] = {{ID_VIEW_FLAT, 0, "フラットシェーディング"},
                        {ID_VIEW_GOURAUD, 1, "グーロシェーディング"},
                        {ID_VIEW_PHONG, 2, "フォンシェーディング"},
                        {ID_VIEW_PHONG, 2, "フォンシェーディング"}};
  const int viewPopup = 2;
  const auto pane = [this] { return m_backend->Native(m_backend->Find(platform::NativeKind::Pane)); };
  EXPECT_EQ(pane().title, "3D ビュー (フォンシェーディング)") << "named at creation";
  for (const Case& c : cases) {
    m_backend->QueueCommand(FrameHandle(), c.command);
    m_backend->QueuePopupOpening(FrameHandle(), viewPopup);
    RunFor(50);
    EXPECT_EQ(Probe::ShadeMode(*View()), c.mode);
    for (UINT id : {ID_VIEW_FLAT, ID_VIEW_GOURAUD, ID_VIEW_PHONG})
      EXPECT_EQ(m_backend->MenuItem(FrameHandle(), id).check, id == c.command ? 1 : 0)
          << "after command " << c.command << ", item " << id;
    EXPECT_EQ(pane().title, "3D ビュー (" + c.shading + ")");
    EXPECT_NE(pane().description.find(c.shading + ":"), std::string::npos) << pane().description;
  }
}

}  // namespace
