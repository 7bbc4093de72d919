// Dialogs from a template in dialog units of the template's font, and message boxes of
// our own, both run by the caller's modal loop.
#include "tests/win32/backend_fixture.h"
#include "tests/win32/program_tables.h"

namespace win32_test {
namespace {

using DialogTest = Win32Test;

// Matches the whole caption and accepts every window class. It gives null until the box exists and
// again once it is destroyed, so the steps below use it to skip rounds without a box.
HWND FindTopLevel(std::string_view title) { return FindWindowW(nullptr, Widen(title).c_str()); }

RECT RectIn(HWND dialog, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // With a count of 2 the RECT is converted as its two corner points, from screen coordinates to
  // the dialog's client area, where MapDialogRect's results also lie.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(DialogTemplate, HeaderCarriesStyleCountSizeCaptionAndFont) {
  const DialogControl controls[] = {{DialogControl::Kind::PushButton, 1, "OK", 0, 1, 2, 3, 4, 0}};
  DialogResource dialog{};
  dialog.cx = 235;
  dialog.cy = 55;
  dialog.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
  dialog.caption = "A";
  dialog.pointSize = 9;
  dialog.faceName = "F";
  dialog.controls = controls;
  const std::vector<WORD> words = BuildDialogTemplate(dialog);
  const auto* header = reinterpret_cast<const DLGTEMPLATE*>(words.data());
  // The builder is expected to drop WS_VISIBLE and add DS_SETFONT, which tells the system that a
  // point size and face name follow the header.
  EXPECT_EQ(header->style, static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_SETFONT)) << "shown by the caller";
  EXPECT_EQ(header->cdit, 1);
  EXPECT_EQ(header->cx, 235);
  EXPECT_EQ(header->cy, 55);
  // menu, class, "A", point size, "F", then the item on a DWORD boundary
  const std::vector<WORD> tail(words.begin() + 9, words.begin() + 15);
  // The DLGTEMPLATE header takes 18 bytes, words 0 to 8, so the tail begins at word 9. Word 15 is
  // the terminator of "F", which puts the item at word 16, byte 32, already on a DWORD boundary
  // without padding.
  EXPECT_EQ(tail, (std::vector<WORD>{0, 0, L'A', 0, 9, L'F'}));
  const DWORD itemStyle = MAKELONG(words[16], words[17]);
  EXPECT_EQ(itemStyle, static_cast<DWORD>(WS_CHILD | WS_VISIBLE)) << "the item starts on a DWORD";
}

TEST_F(DialogTest, AboutBoxIsLaidOutInDialogUnitsAndAnswersOk) {
  HWND frame = CreateMainFrame();
  const DialogResource& about = AboutBox();
  bool checked = false;
  const int answer = system->RunDialog(ToHandle(frame), about, LoopRunning([&] {
    HWND dialog = FindTopLevel(about.caption);
    // The step runs every round, and the box can outlive the one that posts the click; `checked`
    // keeps the measurements and the click to a single pass.
    if (!dialog || checked) return;
    checked = true;
    EXPECT_FALSE(IsWindowEnabled(frame)) << "the owner is disabled while the dialog is up";
    RECT client;
    GetClientRect(dialog, &client);
    // The expected pixels come from the dialog's own font through MapDialogRect, so the comparison
    // holds whatever size that font has on the machine.
    RECT size{0, 0, about.cx, about.cy};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_TRUE(ok);
    // The OK button has to stay the last control in the About box's table for this comparison to
    // be meaningful.
    const DialogControl& button = about.controls.back();
    RECT expected{button.x, button.y, button.x + button.cx, button.y + button.cy};
    MapDialogRect(dialog, &expected);
    const RECT actual = RectIn(dialog, ok);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
    EXPECT_EQ(GetFocus(), ok) << "the default button has the focus";
    // Posted rather than sent, so the step returns first and the click is handled when the loop
    // next dispatches.
    PostMessageW(ok, BM_CLICK, 0, 0);
  }));
  EXPECT_TRUE(checked);
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(IsWindowEnabled(frame));
  EXPECT_FALSE(FindTopLevel(about.caption));
}

// Looks through the direct children for the first whose type bits say SS_ICON and asks it for its
// image. The handle still belongs to the dialog's side and must not be destroyed here; null means
// no such child, which IconWidth turns into 0.
HICON IconOf(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
      return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
  }
  return nullptr;
}

// The About box shows the program's icon at the icon size of its DPI, and again after it
// moves to a monitor of another DPI.
TEST_F(DialogTest, AboutBoxShowsTheIconAtTheSizeOfItsDpi) {
  HWND frame = CreateMainFrame();
  const DialogResource& about = AboutBox();
  int round = 0;
  system->RunDialog(ToHandle(frame), about, LoopRunning([&] {
    HWND dialog = FindTopLevel(about.caption);
    if (!dialog) return;
    ++round;
    if (round == 1) {
      EXPECT_EQ(IconWidth(IconOf(dialog)), GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(dialog)));
      RECT rect;
      GetWindowRect(dialog, &rect);
      // Both halves of wParam carry the new DPI, 144 or 150 %. The suggested rectangle is the
      // current one, so the box is asked to stay where it is. Round 2 does nothing, leaving a
      // dispatch between the change and the check in round 3.
      SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&rect));
    } else if (round == 3) {
      EXPECT_EQ(IconWidth(IconOf(dialog)), GetSystemMetricsForDpi(SM_CXICON, 144));
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  }));
  // Fails if the box closed before the check at the second DPI could run.
  EXPECT_GE(round, 3);
}

TEST_F(DialogTest, AboutBoxAnswersCancelToEscape) {
  HWND frame = CreateMainFrame();
  const DialogResource& about = AboutBox();
  const int answer = system->RunDialog(ToHandle(frame), about, LoopRunning([&] {
    // Dialog handling turns Esc into the command IDCANCEL, so posting that command stands for the
    // key press.
    if (HWND dialog = FindTopLevel(about.caption)) PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }));
  EXPECT_EQ(answer, IDCANCEL);
}

// The box's own loop would stop the core's paints and timers; ours keeps dispatching, and
// Yes/No has no cancel: Esc and the close request are ignored.
TEST_F(DialogTest, YesNoBoxIgnoresEscapeFocusesItsDefaultAndAnswersYes) {
  HWND frame = CreateMainFrame();
  int rounds = 0;
  const int answer = system->RunMessageBox(ToHandle(frame), "上書きしますか?", "Vantorel",
                                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                                           LoopRunning([&] {
    HWND dialog = FindTopLevel("Vantorel");
    if (!dialog) return;
    ++rounds;
    if (rounds == 1) {
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDNO)) << "MB_DEFBUTTON2";
      wchar_t text[64] = {};
      GetWindowTextW(GetDlgItem(dialog, IDYES), text, 64);
      EXPECT_EQ(Narrow(text), "はい(&Y)");
      // Both attempts to dismiss the box go out in round 1, and the Yes click waits until round
      // 20. If either one answered the box, `rounds` would stop short of 20 and the answer would
      // not be IDYES.
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      PostMessageW(dialog, WM_CLOSE, 0, 0);
    } else if (rounds == 20) {
      PostMessageW(GetDlgItem(dialog, IDYES), BM_CLICK, 0, 0);
    }
  }));
  EXPECT_GE(rounds, 20) << "Esc and close did not answer the box";
  EXPECT_EQ(answer, IDYES);
}

TEST_F(DialogTest, OkBoxShowsItsTextAndAnswersOkAlsoToEscape) {
  HWND frame = CreateMainFrame();
  std::string shown;
  const int answer = system->RunMessageBox(ToHandle(frame), "一行目\r\n二行目", "Vantorel",
                                           MB_OK | MB_ICONEXCLAMATION, LoopRunning([&] {
    HWND dialog = FindTopLevel("Vantorel");
    if (!dialog || !shown.empty()) return;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t text[256] = {};
      GetWindowTextW(child, text, 256);
      // The icon and the button are children too, so the message's control is recognised by its
      // first line; the full text, line break included, is compared after the box closes.
      if (std::wstring(text).find(L"一行目") == 0) shown = Narrow(text);
    }
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  }));
  EXPECT_EQ(shown, "一行目\r\n二行目");
  // Cancel is posted, yet IDOK is expected: OK is the only button, so Esc counts as pressing it.
  EXPECT_EQ(answer, IDOK);
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The text is copied while the block is locked and the clipboard open, because the handle
    // remains the clipboard's and is not freed here. Without Unicode text, or if the clipboard
    // cannot be opened, the result is empty.
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) text = chars;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  // The extra character is the terminator CF_UNICODETEXT requires: "before" takes 7 characters, 14
  // bytes. The block is movable because the clipboard demands it, and it belongs to the system
  // once SetClipboardData succeeds.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
}

// Ctrl+C typed into the box: the key's message with the thread's Ctrl key down.
void TypeControlC(HWND focus) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // The high bit marks a key as down; the other entries keep the state just read.
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(focus, WM_KEYDOWN, 'C', 1);
}

// The state set by TypeControlC stays with the thread, so without this the next box would open
// with Ctrl still held.
void ReleaseControl() {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
}

// Ctrl+C in a box copies caption, text and buttons in the system's layout, the buttons'
// mnemonics without their '&'.
TEST_F(DialogTest, ControlCCopiesTheBoxAsTheSystemsBoxesDo) {
  constexpr wchar_t kRule[] = L"---------------------------\r\n";
  const struct {
    const char* text;
    MessageBoxStyle style;
    std::wstring buttons;
  } cases[] = {
      {"一行目\r\n二行目", MB_OK | MB_ICONEXCLAMATION, L"OK   "},
      {"上書きしますか?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, L"はい(Y)   いいえ(N)   "},
  };
  HWND frame = CreateMainFrame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Known text replaces the previous contents, so a box that copies nothing shows up as "before"
    // in the comparison.
    PutOnClipboard(L"before");
    int round = 0;
    std::wstring copied;
    system->RunMessageBox(ToHandle(frame), c.text, "Vantorel", c.style, LoopRunning([&] {
      HWND box = FindTopLevel("Vantorel");
      if (!box) return;
      if (++round == 1) TypeControlC(GetFocus());
      // Round 1 posts the key and round 2 only lets the loop dispatch; from round 3 on, Ctrl is
      // released, the clipboard read and the box answered.
      if (round < 3) return;
      ReleaseControl();
      copied = ClipboardText();
      // MB_TYPEMASK strips the icon and default-button bits, so the second case reduces to
      // MB_YESNO and is answered with Yes.
      const int answer = (c.style & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
      PostMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
    }));
    // The layout is caption, text and buttons, with a rule before, between and after them. Each
    // button label keeps three trailing spaces, the last one included.
    EXPECT_EQ(Narrow(copied), Narrow(std::wstring(kRule) + L"Vantorel\r\n" + kRule + Widen(c.text) +
                                     L"\r\n" + kRule + c.buttons + L"\r\n" + kRule));
  }
}

}  // namespace
}  // namespace win32_test
