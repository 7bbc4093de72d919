// The queue's order, paint pacing against timers, timers, quit handling and modal loops.
#include <functional>
#include <memory>

#include "fixture.h"

namespace {

// The probe has no handler for these two, so they show up only in the list of messages taken.
constexpr UINT WM_A = WM_USER + 1;
constexpr UINT WM_B = WM_USER + 2;

// A bare pane that logs what reaches it.
class ProbeWnd : public CWnd {
 public:
  bool CreatePane() {
    // Created visible on purpose: a hidden window's pending paint would not hold timers back,
    // which several cases rely on.
    return CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, nullptr, 1);
  }
  std::vector<UINT> paints;
  std::vector<UINT_PTR> timers;
  std::vector<UINT> handled;  // WM_PAINT and WM_TIMER, in the order they arrived

 protected:
  void OnPaint() {
    paints.push_back(WM_PAINT);
    handled.push_back(WM_PAINT);
    // Constructing the paint DC validates the window. Without it the window would stay invalid and
    // keep holding timers back.
    CPaintDC dc(this);
  }
  void OnTimer(UINT_PTR id) {
    timers.push_back(id);
    handled.push_back(WM_TIMER);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

class MessageQueueTest : public PlatformTest {
 public:
  void SetUp() override {
    PlatformTest::SetUp();
    NewProbe();
  }
  void NewProbe() {
    // The assignment deletes the former probe, and with it its window and timers, before the new
    // pane is created and looked up.
    probe = std::make_unique<ProbeWnd>();
    ASSERT_TRUE(probe->CreatePane());
    pane = PaneNative();
    // The window appeared and asked for a frame: answer it so the queue starts empty.
    fake.QueueFrameDue(pane);
    Drain();
    // Only paints is cleared. The handled list may still hold the first paint, so a test that
    // reads it clears it itself.
    probe->paints.clear();
  }
  // Takes and dispatches until nothing waits; the messages taken, in order.
  std::vector<UINT> Drain() {
    std::vector<UINT> taken;
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A backend report that is taken from the queue appears here as WM_NULL. WM_QUIT is noted
      // like the rest and does not end the loop.
      taken.push_back(msg.message);
      ::DispatchMessage(&msg);
    }
    return taken;
  }

  std::unique_ptr<ProbeWnd> probe;
  platform::NativeHandle pane = 0;
};

struct QueueCase {
  const char* name;
  // Receives the test as an argument, since the case table's lambdas capture nothing.
  std::function<void(MessageQueueTest&)> arrange;
  std::vector<UINT> expected;  // taken one by one until nothing waits
};

TEST_F(MessageQueueTest, TakesWhatWaitsInOrderAndPeekRemovesNothing) {
  const QueueCase cases[] = {
      {"nothing waits", [](MessageQueueTest&) {}, {}},
      {"posted messages first in, first out",
       [](MessageQueueTest& t) {
         t.probe->PostMessage(WM_B);
         t.probe->PostMessage(WM_A);
       },
       {WM_B, WM_A}},
      {"posted, then the quit request, then input",
       [](MessageQueueTest& t) {
         // Queued first but expected last: the kind of message decides the order, not the time it
         // came.
         t.fake.QueueDamage(t.pane);
         ::PostQuitMessage(3);
         t.probe->PostMessage(WM_A);
       },
       {WM_A, WM_QUIT, WM_NULL}},
      {"input, then a due paint, then a due timer",
       [](MessageQueueTest& t) {
         t.probe->SetTimer(7, 1, nullptr);
         t.probe->Invalidate(FALSE);
         t.fake.AdvanceClock(5);
         // The report itself is taken first, as WM_NULL, and only then is the paint due. The
         // timer, due since 1 ms, comes after both.
         t.fake.QueueFrameDue(t.pane);
       },
       {WM_NULL, WM_PAINT, WM_TIMER}},
      {"a due timer waits while an invalid window waits for its frame",
       [](MessageQueueTest& t) {
         t.probe->SetTimer(7, 1, nullptr);
         t.probe->Invalidate(FALSE);
         t.fake.AdvanceClock(5);
       },
       {}},
      {"a hidden window's paint holds no timer back",
       [](MessageQueueTest& t) {
         t.probe->ShowWindow(SW_HIDE);
         t.probe->Invalidate(FALSE);
         t.probe->SetTimer(7, 1, nullptr);
         t.fake.AdvanceClock(1);
       },
       {WM_TIMER}},
      {"a timer not yet due does not wait",
       [](MessageQueueTest& t) {
         t.probe->SetTimer(7, 10, nullptr);
         t.fake.AdvanceClock(9);
       },
       {}},
  };
  for (const QueueCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewProbe();
    c.arrange(*this);
    // Zeroed so that both messages compare equal when nothing waits. WM_NULL is 0 as well, so only
    // the return value checked next tells waiting input from an empty queue.
    MSG first{}, again{};
    EXPECT_EQ(::PeekMessage(&first, nullptr, 0, 0, PM_NOREMOVE), !c.expected.empty());
    ::PeekMessage(&again, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(again.message, first.message);
    EXPECT_EQ(Drain(), c.expected);
  }
}

// While the window system runs its own modal loop (a menu, a file dialog) it asks the core
// for what is due among paints and timers only; the rest waits for the core's own loop.
TEST_F(MessageQueueTest, SystemLoopIdleDispatchesTheDuePaintThenADueTimerAndNothingElse) {
  struct Case {
    const char* name;
    bool frameDue;
    std::vector<UINT> handled;  // inside the report
  };
  const Case cases[] = {
      {"the due paint first, then the due timer", true, {WM_PAINT, WM_TIMER}},
      {"no timer while the view waits for its frame", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewProbe();
    probe->handled.clear();
    probe->SetTimer(7, 1, nullptr);
    probe->Invalidate(FALSE);
    fake.AdvanceClock(5);
    // Delivered at once instead of queued, so it leaves no WM_NULL of its own among the messages
    // drained later.
    if (c.frameDue) fake.ReportNow([this](platform::BackendEvents& e) { e.FrameDue(pane); });
    probe->PostMessage(WM_A);
    ::PostQuitMessage(2);
    fake.QueueDamage(pane);
    fake.ReportNow([](platform::BackendEvents& e) { e.SystemLoopIdle(); });
    EXPECT_EQ(probe->handled, c.handled);
    const std::vector<UINT> left = Drain();
    // Only the first three are compared; whatever may follow them is left open.
    ASSERT_GE(left.size(), 3u);
    EXPECT_EQ(std::vector<UINT>(left.begin(), left.begin() + 3),
              (std::vector<UINT>{WM_A, WM_QUIT, WM_NULL}))
        << "the posted message, the quit request and the input are still waiting";
  }
}

TEST_F(MessageQueueTest, InvalidationAsksForOneFrameAndPaintsWhenItIsDue) {
  // Creating the probe has already asked for frames, so counting starts afresh here.
  fake.frameRequests.clear();
  probe->Invalidate(FALSE);
  probe->InvalidateRect(nullptr, FALSE);
  EXPECT_EQ(fake.frameRequests.size(), 1u);
  EXPECT_TRUE(Drain().empty()) << "no paint before the frame clock says so";
  fake.QueueFrameDue(pane);
  EXPECT_EQ(Drain(), (std::vector<UINT>{WM_NULL, WM_PAINT}));
  probe->Invalidate(FALSE);
  EXPECT_EQ(fake.frameRequests.size(), 2u) << "a new cycle asks again";
}

TEST_F(MessageQueueTest, UpdateWindowPaintsAnInvalidWindowAtOnce) {
  probe->UpdateWindow();
  EXPECT_TRUE(probe->paints.empty()) << "a valid window is not painted";
  probe->Invalidate(FALSE);
  // Paints without a frame report, ahead of the frame clock.
  probe->UpdateWindow();
  EXPECT_EQ(probe->paints.size(), 1u);
  probe->SetTimer(1, 1, nullptr);
  fake.AdvanceClock(1);
  EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER}) << "painted: timers flow again";
}

TEST_F(MessageQueueTest, DamageInvalidates) {
  fake.QueueDamage(pane);
  fake.QueueFrameDue(pane);
  Drain();
  EXPECT_EQ(probe->paints.size(), 1u);
}

TEST_F(MessageQueueTest, ArmedTimerFiresOneIntervalAfterEachDelivery) {
  probe->SetTimer(1, 1, nullptr);
  // Each round finds nothing, moves the clock by one interval and takes exactly one message. With
  // the single message after the 5 ms jump that makes four.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Drain().empty());
    fake.AdvanceClock(1);
    EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER});
  }
  fake.AdvanceClock(5);
  EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER}) << "one message per expiry, not per ms";
  EXPECT_EQ(probe->timers, (std::vector<UINT_PTR>{1, 1, 1, 1}));
}

TEST_F(MessageQueueTest, ArmingAnArmedTimerRestartsItAndKillingStopsIt) {
  probe->SetTimer(4, 10, nullptr);
  fake.AdvanceClock(6);
  // Armed at 0 the timer was due at 10 ms; armed again at 6 it is due at 16. So nothing waits at
  // 12, and it fires at 16.
  probe->SetTimer(4, 10, nullptr);
  fake.AdvanceClock(6);
  EXPECT_TRUE(Drain().empty()) << "restarted 6 ms ago";
  fake.AdvanceClock(4);
  EXPECT_EQ(Drain(), std::vector<UINT>{WM_TIMER});
  EXPECT_TRUE(probe->KillTimer(4));
  fake.AdvanceClock(100);
  EXPECT_TRUE(Drain().empty());
  // The second kill finds no timer and says so.
  EXPECT_FALSE(probe->KillTimer(4));
}

TEST_F(MessageQueueTest, ADestroyedWindowsTimersAndMessagesAreGone) {
  probe->SetTimer(1, 1, nullptr);
  probe->PostMessage(WM_A);
  // By now a message is posted and a timer armed; neither may outlive the window.
  probe->DestroyWindow();
  fake.AdvanceClock(10);
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, GetMessageSleepsUntilTheNextTimer) {
  probe->SetTimer(1, 25, nullptr);
  MSG msg;
  // The test does not move the clock itself: the fake's wait does, in one sleep of the full 25 ms.
  ASSERT_TRUE(::GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(fake.waits, std::vector<int>{25});
}

TEST_F(MessageQueueTest, PumpMessageTakesTheQuitRequestAndRunReturnsItsCode) {
  ::PostQuitMessage(5);
  // PumpMessage returns false for the quit request but still removes it, so a caller that wants an
  // outer loop to see it must post it again.
  EXPECT_FALSE(app->PumpMessage());
  MSG msg;
  EXPECT_FALSE(::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "taken out";
  ::PostQuitMessage(7);
  EXPECT_EQ(app->Run(), 7);
}

TEST_F(MessageQueueTest, ModalLoopKeepsPaintsAndTimersGoing) {
  // With an interval set, frames fall due as the clock runs, without a queued report.
  fake.SetFrameInterval(16);
  probe->SetTimer(2, 10, nullptr);
  probe->Invalidate(FALSE);
  fake.ScriptMessageBoxAnswer(IDOK, 55);
  EXPECT_EQ(AfxMessageBox("text"), IDOK);
  EXPECT_EQ(probe->paints.size(), 1u);
  // The 55 ms before the answer have room for five intervals of 10 ms; three are enough, as the
  // paint may hold some back.
  EXPECT_GE(probe->timers.size(), 3u);
}

TEST_F(MessageQueueTest, ModalLoopEndsAtTheQuitRequestAndLeavesItPending) {
  fake.ScriptMessageBoxAnswer(IDOK, 1000, [] { ::PostQuitMessage(4); });
  AfxMessageBox("text");
  EXPECT_LT(fake.NowMs(), 2000u) << "did not wait for the answer";
  MSG msg;
  // The modal loop must leave the request, with its code 4, for the loop around it, or the program
  // would not end.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
}

// --- the view's animation tick on the whole program -------------------------------------

class AnimationTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // Set after the base SetUp, which resets it, and before StartProgram, during which the view's
    // OnCreate reads it.
    CTestView::animate = true;
    fake.SetFrameInterval(16);
    ASSERT_TRUE(StartProgram());
    view = CTestView::live;
    ASSERT_NE(view, nullptr);
  }
  CTestView* view = nullptr;
};

TEST_F(AnimationTest, EveryFrameIsPaintedOnceAtTheFrameClocksPace) {
  const std::uint64_t start = fake.NowMs();
  while (view->painted.size() < 10) ASSERT_TRUE(app->PumpMessage());
  EXPECT_EQ(view->painted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Asks for eight full intervals, 128 ms, for the ten paints. Frame 0 may already be painted
  // during the start, before the clock is read.
  EXPECT_GE(fake.NowMs() - start, 8u * 16u) << "ticks wait for painted frames";
}

TEST_F(AnimationTest, ClosingTheWindowInsideTheTicksDrainEndsTheProgram) {
  int ticks = 0;
  CTestView::beforeTick = [&] {
    // Only the third tick queues the close, and that tick's own loop then handles it, so the view
    // is deleted while its OnTimer is still running.
    if (++ticks == 3) fake.QueueClose(FrameNative());
  };
  EXPECT_EQ(app->Run(), 0);
  EXPECT_TRUE(TheLog().Has("view destroy"));
  EXPECT_TRUE(TheLog().Has("view deleted"));
  EXPECT_TRUE(TheLog().Has("tick met quit"));
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_EQ(FrameNative(), 0u) << "no native window left";
}

TEST_F(AnimationTest, AQuitRequestWaitingAtATickStopsTheAnimation) {
  // Posted as the first tick starts, so its loop meets the request and returns before the frame
  // number goes up.
  CTestView::beforeTick = [] { ::PostQuitMessage(9); };
  EXPECT_EQ(app->Run(), 0) << "the tick re-posts the request with code 0";
  EXPECT_TRUE(TheLog().Has("tick met quit"));
  // No window was closed in this test, so the view is still there to be read.
  EXPECT_EQ(view->m_nFrame, 0);
}

}  // namespace
