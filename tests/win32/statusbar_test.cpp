// The status bar's parts, texts and lock indicators.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/program_tables.h"

#include <commctrl.h>

namespace win32_test {
namespace {

TEST(StatusPartEdges, IndicatorsKeepTheirWidthAndTheMessagePaneTakesTheRest) {
  struct Case {
    std::vector<int> chars;
    int barWidth;
    std::vector<int> edges;
  };
  // The call gives 10 pixels a character and 4 of padding on each side. Edges are right edges,
  // found from the right: 300, then 300 - 48 = 252, 252 - 38 = 214 and 214 - 38 = 176. In the
  // narrow bar each indicator wants 108, and 100 - 108 is held at 0. An edge of -1 lets a status
  // bar's part run to the bar's right end.
  const Case cases[] = {
      {{0}, 300, {-1}},
      {{0, 3}, 300, {262, 300}},             // 3 * 10 + 2 * 4
      {{0, 3, 3, 4}, 300, {176, 214, 252, 300}},  // the 4-character pane is 48 wide
      {{0, 10, 10}, 100, {0, 0, 100}},       // too narrow: the leftmost panes shrink to 0
  };
  for (const Case& c : cases) EXPECT_EQ(StatusPartEdges(c.chars, 10, c.barWidth, 4), c.edges);
}

using StatusBarTest = Win32Test;

TEST_F(StatusBarTest, PanesShowTheirTextsAndFollowTheFramesWidth) {
  HWND frame = CreateMainFrame();
  const NativeHandle bar = CreateChild(NativeKind::StatusBar, frame);
  ASSERT_TRUE(bar);
  system->SetStatusPanes(bar, StatusPanes());
  system->SetStatusPaneText(bar, 2, "CAP");
  HWND hwnd = ToHwnd(bar);
  // With a count of 0 the message only returns the number of parts: the message pane and four
  // indicators.
  ASSERT_EQ(SendMessageW(hwnd, SB_GETPARTS, 0, 0), 5);
  wchar_t text[64] = {};
  SendMessageW(hwnd, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Narrow(text), "ﾚﾃﾞｨ");
  SendMessageW(hwnd, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Narrow(text), "CAP");

  auto edges = [&] {
    int parts[5] = {};
    SendMessageW(hwnd, SB_GETPARTS, 5, reinterpret_cast<LPARAM>(parts));
    return std::vector<int>(parts, parts + 5);
  };
  const std::vector<int> before = edges();
  // The frame goes from 640 to 800 wide, hence the 160 below. The size messages are sent, not
  // posted, so the parts can be read at once without draining the queue.
  SetWindowPos(frame, nullptr, 0, 0, 800, 480, SWP_NOMOVE | SWP_NOZORDER);
  const std::vector<int> after = edges();
  EXPECT_EQ(after[0] - before[0], 160) << "the message pane stretches";
  // The distance between neighbouring edges is a pane's width, so the indicators may move but not
  // stretch.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(after[i + 1] - after[i], before[i + 1] - before[i]);
  // Rules out panes of no width, which would pass the loop above.
  EXPECT_GT(after[2] - after[1], 0);
}

TEST_F(StatusBarTest, LocksFollowTheToggleStateOfTheirKeys) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // SetKeyboardState changes this thread's key table, which later tests in the process would see,
  // so the four entries are put back at the end in this same order.
  const BYTE saved[4] = {keys[VK_CAPITAL], keys[VK_NUMLOCK], keys[VK_SCROLL], keys[VK_KANA]};
  for (int key : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_KANA}) keys[key] = 0;
  // The low bit is the toggle state; the high bit, for a key held down, stays clear.
  keys[VK_CAPITAL] = 1;
  keys[VK_KANA] = 1;
  SetKeyboardState(keys);
  KeyboardLocks locks = system->GetKeyboardLocks();
  EXPECT_TRUE(locks.caps);
  EXPECT_FALSE(locks.num);
  EXPECT_FALSE(locks.scroll);
  EXPECT_TRUE(locks.kana);
  // Caps and Num change places, so a state remembered from the first call would fail.
  keys[VK_CAPITAL] = 0;
  keys[VK_NUMLOCK] = 1;
  SetKeyboardState(keys);
  locks = system->GetKeyboardLocks();
  EXPECT_FALSE(locks.caps);
  EXPECT_TRUE(locks.num);
  keys[VK_CAPITAL] = saved[0];
  keys[VK_NUMLOCK] = saved[1];
  keys[VK_SCROLL] = saved[2];
  keys[VK_KANA] = saved[3];
  SetKeyboardState(keys);
}

// When the user changes the system's fonts (WM_SETTINGCHANGE), the bar takes the new
// status font and the frame lays the view out above the bar's new height; the indicator
// panes are measured in the new font.
TEST_F(StatusBarTest, ANewStatusFontOfTheSystemIsTakenAndTheBarsAreLaidOutAgain) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  const NativeHandle bar = CreateChild(NativeKind::StatusBar, frame);
  system->SetStatusPanes(bar, StatusPanes());
  ShowWindow(frame, SW_SHOW);
  Drain();
  const auto height = [](HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
  };
  const auto edges = [&] {
    int parts[5] = {};
    SendMessageW(ToHwnd(bar), SB_GETPARTS, 5, reinterpret_cast<LPARAM>(parts));
    return std::vector<int>(parts, parts + 5);
  };
  const int barBefore = height(ToHwnd(bar));
  const int viewBefore = height(ToHwnd(pane));
  const std::vector<int> edgesBefore = edges();

  NONCLIENTMETRICSW saved{};
  saved.cbSize = sizeof saved;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0));
  NONCLIENTMETRICSW larger = saved;
  // Doubling keeps the sign, which tells character height from cell height: -12 becomes -24. A
  // height of 0 means the default and would stay 0 when doubled, so it gets a fixed size.
  larger.lfStatusFont.lfHeight = saved.lfStatusFont.lfHeight ? saved.lfStatusFont.lfHeight * 2 : -24;
  // The last argument 0 means the system announces nothing, so the test sends WM_SETTINGCHANGE to
  // the frame itself.
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof larger, &larger, 0));
  SendMessageW(frame, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, reinterpret_cast<LPARAM>(L"WindowMetrics"));
  LOGFONTW shown{};
  // The font is read while the larger metrics still hold, as are the heights and edges below.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(ToHwnd(bar), WM_GETFONT, 0, 0));
  const bool read = font && GetObjectW(font, sizeof shown, &shown);
  const int barAfter = height(ToHwnd(bar));
  const int viewAfter = height(ToHwnd(pane));
  const std::vector<int> edgesAfter = edges();
  // The user's metrics are restored before the first check on the results, since a failing ASSERT
  // would leave the test and keep the large font in the system.
  SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, 0);

  ASSERT_TRUE(read);
  EXPECT_EQ(shown.lfHeight, larger.lfStatusFont.lfHeight);
  EXPECT_GT(barAfter, barBefore) << "the bar grows with its font";
  EXPECT_EQ(viewAfter, viewBefore - (barAfter - barBefore)) << "the view gives up the room";
  EXPECT_GT(edgesAfter[4] - edgesAfter[3], edgesBefore[4] - edgesBefore[3]) << "a wider SCRL pane";
}

}  // namespace
}  // namespace win32_test
