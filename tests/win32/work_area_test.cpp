// Windows kept within a chosen work area: the frame keeps its request where the area
// holds it and shrinks where it does not, the About box shrinks with its font, and a
// message box wraps a long name inside the word within 5/8 of the area, its button on it.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/program_tables.h"

namespace win32_test {
namespace {

constexpr platform::ScreenRect kSmallScreen{0, 0, 320, 240};
constexpr platform::ScreenRect kLargeScreen{0, 0, 1024, 768};

class WorkAreaTest : public Win32Test {
 protected:
  // Call this before creating a window to be checked. It both hands the area to the layer and
  // remembers it, so ExpectWithinArea measures against the same rectangle.
  void Choose(const platform::ScreenRect& area) {
    ChooseWorkArea(area);
    area_ = area;
  }
  void TearDown() override {
    // The choice outlives a single window, so an empty rectangle replaces it before the next test.
    ChooseWorkArea({});
    Win32Test::TearDown();
  }
  void ExpectWithinArea(HWND window, const char* what) {
    RECT r;
    GetWindowRect(window, &r);
    // Right and bottom edges from GetWindowRect lie one past the last pixel, hence <=: on the
    // small screen a window spanning 0 to 320 still fits.
    EXPECT_TRUE(r.left >= area_.x && r.top >= area_.y && r.right <= area_.x + area_.width &&
                r.bottom <= area_.y + area_.height)
        << what << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
  }
  platform::ScreenRect area_;
};

SIZE OuterSize(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

TEST_F(WorkAreaTest, TheFrameKeepsItsRequestWhereTheAreaHoldsItAndShrinksWhereNot) {
  Choose(kLargeScreen);
  HWND large = CreateMainFrame();
  const SIZE request = OuterSize(large);
  const int dpi = static_cast<int>(GetDpiForWindow(large));
  // The requested size is in units of 1/96 inch and scales with the window's DPI: at 144 DPI a
  // width of 600 would become 900.
  EXPECT_EQ(request.cx, MulDiv(MainFrame().width, dpi, 96));
  EXPECT_EQ(request.cy, MulDiv(MainFrame().height, dpi, 96));
  ExpectWithinArea(large, "the frame on a large screen");

  Choose(kSmallScreen);
  HWND small = CreateMainFrame();
  const SIZE shrunk = OuterSize(small);
  // Equality, not just a bound: the frame must take up the whole small area in both directions.
  EXPECT_EQ(shrunk.cx, kSmallScreen.width);
  EXPECT_EQ(shrunk.cy, kSmallScreen.height);
  ExpectWithinArea(small, "the frame on a small screen");
}

TEST_F(WorkAreaTest, TheAboutBoxShrinksWithItsFontAndItsOkIsOnTheArea) {
  Choose(kSmallScreen);
  HWND frame = CreateMainFrame();
  const DialogResource& about = AboutBox();
  bool checked = false;
  const int answer = system->RunDialog(ToHandle(frame), about, LoopRunning([&] {
    HWND dialog = FindWindowW(nullptr, Widen(std::string(about.caption)).c_str());
    // The callback may run before the dialog exists or again after the checks, and does nothing in
    // either case.
    if (!dialog || checked) return;
    checked = true;
    ExpectWithinArea(dialog, "the About box");
    HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_TRUE(ok);
    ExpectWithinArea(ok, "its OK button");
    // Posted rather than sent, so the click is handled by the dialog's message loop after this
    // callback returns.
    PostMessageW(ok, BM_CLICK, 0, 0);
  }));
  // Without this, a dialog that was never found would skip every check inside the callback
  // unnoticed.
  EXPECT_TRUE(checked);
  EXPECT_EQ(answer, IDOK);
}

TEST_F(WorkAreaTest, ALongNameWrapsInsideTheWordAndTheBoxFitsOnEveryArea) {
  // The 255 letters contain no space, so there is no word boundary at which the name could be
  // broken.
  const std::string text = "ファイル「C:\\" + std::string(255, 'x') + "」を上書きしますか?";
  for (const platform::ScreenRect& area : {kLargeScreen, kSmallScreen}) {
    Choose(area);
    // A new frame for each pass, created after the area is chosen, so that it is laid out for that
    // area.
    HWND frame = CreateMainFrame();
    bool checked = false;
    system->RunMessageBox(ToHandle(frame), text, "Vantorel", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                          LoopRunning([&] {
      HWND dialog = FindWindowW(nullptr, L"Vantorel");
      if (!dialog || checked) return;
      checked = true;
      EXPECT_LE(OuterSize(dialog).cx, platform::MessageBoxWidthLimit(area)) << area.width;
      ExpectWithinArea(dialog, "the box");
      ExpectWithinArea(GetDlgItem(dialog, IDYES), "its Yes button");
      ExpectWithinArea(GetDlgItem(dialog, IDNO), "its No button");
      PostMessageW(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0);
    }));
    EXPECT_TRUE(checked) << area.width;
  }
}

// Two longest names (a link and the file it leads to) on a small screen: more text than
// the screen holds scrolls, and the buttons stay on it.
TEST_F(WorkAreaTest, TextTallerThanTheAreaScrollsAndTheButtonsStayOnIt) {
  Choose(kSmallScreen);
  HWND frame = CreateMainFrame();
  const std::string name = "C:\\" + std::string(255, 'x');
  const std::string text = "ファイル「" + name + "」は「" + name + "」へのリンクです。\n上書きしますか?";
  bool checked = false;
  system->RunMessageBox(ToHandle(frame), text, "Vantorel", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                        LoopRunning([&] {
    HWND dialog = FindWindowW(nullptr, L"Vantorel");
    if (!dialog || checked) return;
    checked = true;
    ExpectWithinArea(dialog, "the box");
    ExpectWithinArea(GetDlgItem(dialog, IDYES), "its Yes button");
    ExpectWithinArea(GetDlgItem(dialog, IDNO), "its No button");
    // 0xFFFF is the 16-bit form of IDC_STATIC (-1), the id under which the box's text is found.
    HWND shownText = GetDlgItem(dialog, 0xFFFF);
    EXPECT_TRUE(GetWindowLongW(shownText, GWL_STYLE) & WS_VSCROLL) << "the text scrolls";
    // Room enough for the whole text: two names of 258 characters and the words around them come
    // to about 540.
    wchar_t shown[1024] = {};
    GetWindowTextW(shownText, shown, 1024);
    // The text was passed with a bare \n, but the control is expected to hold \r\n. Finding the
    // last sentence also shows that nothing was cut off.
    EXPECT_NE(std::wstring(shown).find(L"\r\n上書きしますか?"), std::wstring::npos) << "all of it, lines kept";
    PostMessageW(GetDlgItem(dialog, IDNO), BM_CLICK, 0, 0);
  }));
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace win32_test
