// Command routing, automatic disabling, menu-item states, the status line and bars.
#include "fixture.h"

namespace {

// Feeds commands, popup openings, item highlights and keyboard locks into the fake backend and
// checks what comes of them: which handler runs, which state the menu items get and what the
// status bar shows. SetUp starts the program and then clears the log, so the lines a test compares
// come from its own commands. Queued events take effect when PumpAll runs, while lock changes
// reach the panes through app->OnIdle.
class CommandRoutingTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(StartProgram());
    TheLog().Clear();
  }
  void Command(UINT id) {
    fake.QueueCommand(FrameNative(), id);
    PumpAll();
  }
};

TEST_F(CommandRoutingTest, CommandsGoToTheViewItsDocumentTheFrameThenTheApp) {
  // The whole log is compared, so a second handler running after the first would fail the case:
  // the shared command must leave "view shared" and nothing else.
  const struct {
    UINT id;
    std::vector<std::string> expected;
  } cases[] = {
      {ID_TEST_VIEW_CMD, {"view cmd"}},
      {ID_TEST_DOC_CMD, {"doc cmd"}},
      {ID_TEST_FRAME_CMD, {"frame cmd"}},
      {ID_TEST_APP_CMD, {"app cmd"}},
      {ID_TEST_SHARED_CMD, {"view shared"}},
      {ID_TEST_ORPHAN_CMD, {}},
      {ID_TEST_GREY_CMD, {}},  // disabled by its update handler: not run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    TheLog().Clear();
    Command(c.id);
    EXPECT_EQ(TheLog().lines, c.expected);
  }
}

// The states the update handlers give the test menu's items at start.
struct ItemState {
  UINT id;
  bool enabled;
  int check;
};
constexpr ItemState kStatesAtStart[] = {
    {ID_TEST_VIEW_CMD, true, 1},    {ID_TEST_DOC_CMD, true, 0},
    {ID_TEST_FRAME_CMD, true, 0},   {ID_TEST_APP_CMD, true, 0},
    {ID_TEST_ORPHAN_CMD, false, 1},  // nobody handles it; keeps its resource check mark
    {ID_TEST_GREY_CMD, false, 0},   {ID_VIEW_STATUS_BAR, true, 1},
    {ID_FILE_NEW, true, 0},
};

TEST_F(CommandRoutingTest, EveryItemHasItsStateBeforeAnyPopupOpens) {
  // What the backend shows: the resource's marks, and what the core told it since.
  for (const ItemState& e : kStatesAtStart) {
    SCOPED_TRACE(e.id);
    EXPECT_EQ(fake.MenuItem(FrameNative(), e.id).enabled, e.enabled);
    EXPECT_EQ(fake.MenuItem(FrameNative(), e.id).check, e.check);
  }
  EXPECT_FALSE(fake.HasMenuItemState(FrameNative(), ID_FILE_NEW))
      << "an item already shown as its handlers set it is not told again";
}

TEST_F(CommandRoutingTest, OpeningAPopupSetsEveryItemsState) {
  fake.QueuePopupOpening(FrameNative(), 1);
  PumpAll();
  for (const ItemState& e : kStatesAtStart) {
    if (e.id == ID_FILE_NEW) continue;  // in the other popup
    SCOPED_TRACE(e.id);
    ASSERT_TRUE(fake.HasMenuItemState(FrameNative(), e.id));
    EXPECT_EQ(fake.MenuItem(FrameNative(), e.id).enabled, e.enabled);
    EXPECT_EQ(fake.MenuItem(FrameNative(), e.id).check, e.check);
  }
}

// The bar toggled by its command, with no menu open: idle time moves the check mark, and
// opening the popup shows the same.
TEST_F(CommandRoutingTest, StatusBarCommandTogglesTheBarAndItsCheckMark) {
  for (bool visible : {false, true}) {
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(fake.Native(BarNative()).visible, visible);
    app->OnIdle(0);
    EXPECT_EQ(fake.MenuItem(FrameNative(), ID_VIEW_STATUS_BAR).check, visible ? 1 : 0);
    fake.QueuePopupOpening(FrameNative(), 1);
    PumpAll();
    EXPECT_EQ(fake.MenuItem(FrameNative(), ID_VIEW_STATUS_BAR).check, visible ? 1 : 0);
  }
}

TEST_F(CommandRoutingTest, MessagePaneShowsThePromptWhileAnItemIsHighlighted) {
  // An idle pass puts the ready text into the pane before any item is highlighted.
  app->OnIdle(0);
  EXPECT_EQ(PaneText(0), "ﾚﾃﾞｨ");
  const struct {
    UINT id;
    const char* text;
  } cases[] = {
      {ID_FILE_NEW, "新規にﾌｧｲﾙを作成"},
      {ID_TEST_VIEW_CMD, "フラットシェーデング"},
      {ID_TEST_ORPHAN_CMD, ""},  // no string
      {0, "ﾚﾃﾞｨ"},
  };
  for (const auto& c : cases) {
    fake.QueueHighlight(FrameNative(), c.id);
    PumpAll();
    EXPECT_EQ(PaneText(0), c.text) << c.id;
    // Idle processing also updates the panes and must not put the ready text over the prompt.
    // Highlighting id 0, the last case, is what brings the ready text back.
    app->OnIdle(0);
    EXPECT_EQ(PaneText(0), c.text) << "idle keeps it, " << c.id;
  }
}

TEST_F(CommandRoutingTest, IndicatorsShowTheirTextOnlyWhileTheLockIsOn) {
  const auto& panes = fake.Native(BarNative()).panes;
  // Pane 0 is for messages, and 1 to 4 are the kana, CAP, NUM and SCRL indicators. The size is
  // asserted because the lines below index up to 4.
  ASSERT_EQ(panes.size(), 5u);
  EXPECT_EQ(panes[0].minWidthChars, 0) << "the message pane stretches";
  EXPECT_EQ(panes[4].minWidthChars, 4);
  EXPECT_EQ(panes[3].fitText, "NUM") << "an indicator pane is made wide enough for its text";
  fake.SetKeyboardLocks({.caps = true, .num = false, .scroll = true, .kana = false});
  app->OnIdle(0);
  EXPECT_EQ(PaneText(1), "");
  EXPECT_EQ(PaneText(2), "CAP");
  EXPECT_EQ(PaneText(3), "");
  EXPECT_EQ(PaneText(4), "SCRL");
  // The exact opposite of the first setting, so that each indicator is seen both with its text and
  // empty.
  fake.SetKeyboardLocks({.caps = false, .num = true, .scroll = false, .kana = true});
  app->OnIdle(0);
  EXPECT_EQ(PaneText(1), "ｶﾅ");
  EXPECT_EQ(PaneText(2), "");
  EXPECT_EQ(PaneText(3), "NUM");
  EXPECT_EQ(PaneText(4), "");
}

// Assistive technologies hear which lock each indicator pane shows and whether it is on,
// also while the pane shows nothing.
TEST_F(CommandRoutingTest, IndicatorPanesAreNamedAfterTheirLockAndItsState) {
  // Returns a fresh copy at each call, so a comparison sees the names as the latest idle pass left
  // them.
  const auto names = [this] { return fake.Native(BarNative()).paneNames; };
  // The first entry belongs to the message pane, which stands for no lock and has no name.
  const std::vector<std::string> off = {"", "カナ ロック: オフ", "Caps Lock: オフ", "Num Lock: オフ",
                                        "Scroll Lock: オフ"};
  app->OnIdle(0);
  EXPECT_EQ(names(), off);
  fake.SetKeyboardLocks({.caps = true, .num = false, .scroll = true, .kana = false});
  app->OnIdle(0);
  EXPECT_EQ(names(), (std::vector<std::string>{"", "カナ ロック: オフ", "Caps Lock: オン",
                                               "Num Lock: オフ", "Scroll Lock: オン"}));
  fake.SetKeyboardLocks({});
  app->OnIdle(0);
  EXPECT_EQ(names(), off);
}

TEST_F(CommandRoutingTest, IdleReportsMoreWorkOnlyAtCountZero) {
  // A true result asks the message loop for another idle call with a higher count. With true at 0
  // and false at 1, the loop makes one more pass and then waits for messages.
  EXPECT_TRUE(app->OnIdle(0));
  EXPECT_FALSE(app->OnIdle(1));
  EXPECT_FALSE(app->OnIdle(2));
}

TEST_F(CommandRoutingTest, ExitClosesTheMainWindowAndQueuesTheQuitRequest) {
  Command(ID_APP_EXIT);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
  EXPECT_TRUE(TheLog().Has("view deleted"));
  MSG msg;
  // The quit message must still be in the queue after Command has pumped it, for the loop that
  // runs the program to find. Its wParam is the exit code, here 0 for success.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
}

}  // namespace
