// Win32 backend: message boxes of our own, a modeless dialog run by the core's modal
// loop (the system's MessageBox would run a loop the core cannot see, and the view's
// paints and timers would stop). It looks as the system's box does: the system's icon,
// the text in the message font, the buttons centred below. MB_OK answers IDOK (also on Esc
// and the close box); MB_YESNO answers IDYES or IDNO and, as the system's box has no
// cancel, has no close box and ignores Esc.
#include "platform/win32/win32_platform.h"

#include <algorithm>

namespace platform::win32 {
namespace {

constexpr int kTextId = 100;
constexpr int kIconId = 101;

struct BoxState {
  ModalAnswer answer;
  bool yesNo;
};

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      return TRUE;
    case WM_COMMAND: {
      if (!state) return TRUE;
      const int id = LOWORD(wParam);
      if (id == IDCANCEL) {
        if (!state->yesNo) state->answer.Set(IDOK);
      } else if (HIWORD(wParam) == BN_CLICKED) {
        state->answer.Set(id);
      }
      return TRUE;
    }
    case WM_CLOSE:
      if (state && !state->yesNo) state->answer.Set(IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

LPCWSTR SystemIcon(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Exclamation: return MAKEINTRESOURCEW(32515);  // IDI_WARNING
    case MessageBoxIcon::Question: return MAKEINTRESOURCEW(32514);     // IDI_QUESTION
    case MessageBoxIcon::Information: return MAKEINTRESOURCEW(32516);  // IDI_INFORMATION
    case MessageBoxIcon::Stop: return MAKEINTRESOURCEW(32513);         // IDI_ERROR
    case MessageBoxIcon::None: break;
  }
  return nullptr;
}

UINT BeepFor(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Exclamation: return MB_ICONEXCLAMATION;
    case MessageBoxIcon::Question: return MB_ICONQUESTION;
    case MessageBoxIcon::Information: return MB_ICONINFORMATION;
    case MessageBoxIcon::Stop: return MB_ICONSTOP;
    case MessageBoxIcon::None: break;
  }
  return MB_OK;
}

// The box's template, in the system's message font; the layout is made in pixels once
// the text has been measured.
DialogDesc BoxTemplate(const MessageBoxDesc& box) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  DialogDesc dialog;
  dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (box.buttons == MessageBoxButtons::Ok ? WS_SYSMENU : 0);
  dialog.caption = box.caption;
  dialog.faceName = Narrow(metrics.lfMessageFont.lfFaceName);
  dialog.pointSize = std::max(1, MulDiv(std::abs(metrics.lfMessageFont.lfHeight), 72, dpi));
  using Kind = DialogControlDesc::Kind;
  if (box.icon != MessageBoxIcon::None)
    dialog.controls.push_back({Kind::StaticText, kIconId, "", {}, 0, 0, 0, 0, SS_ICON});
  dialog.controls.push_back({Kind::StaticText, kTextId, box.text, {}, 0, 0, 1, 1, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL});
  auto button = [&](int id, const char* text, bool isDefault) {
    dialog.controls.push_back({isDefault ? Kind::DefPushButton : Kind::PushButton, id, text, {}, 0, 0, 50, 14,
                               static_cast<std::uint32_t>(WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))});
  };
  if (box.buttons == MessageBoxButtons::YesNo) {
    button(IDYES, "はい(&Y)", !box.secondIsDefault);
    button(IDNO, "いいえ(&N)", box.secondIsDefault);
  } else {
    button(IDOK, "OK", true);
  }
  return dialog;
}

SIZE MeasureText(HWND text, const std::wstring& value, int maxWidth) {
  HDC dc = GetDC(text);
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, maxWidth, 0};
  DrawTextW(dc, value.c_str(), static_cast<int>(value.size()), &rect,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(dc, previous);
  ReleaseDC(text, dc);
  return {rect.right, rect.bottom};
}

// An edit control breaks lines only at "\r\n".
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

// Text taller than the work area leaves room for is shown in a read-only edit control in
// place of the static one: it scrolls, so the buttons stay on the screen.
HWND ReplaceWithScrollingText(HWND box, HWND text, const std::wstring& value) {
  const WPARAM font = static_cast<WPARAM>(SendMessageW(text, WM_GETFONT, 0, 0));
  DestroyWindow(text);
  HWND edit = CreateWindowExW(0, L"EDIT", WithCrLf(value).c_str(),
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 1, 1,
                              box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)),
                              GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit, WM_SETFONT, font, FALSE);
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  return edit;
}

// Places icon, text and buttons in pixels (margins and button size in dialog units).
void Layout(HWND box, const MessageBoxDesc& desc, const std::vector<int>& buttons) {
  RECT spacing{7, 4, 0, 0};  // margin and the gap between buttons
  RECT button{0, 0, 50, 14};
  MapDialogRect(box, &spacing);
  MapDialogRect(box, &button);
  const int margin = spacing.left;
  const int gap = spacing.top;
  const int buttonWidth = button.right;
  const int buttonHeight = button.bottom;
  // The box, its frame included, is at most MessageBoxWidthLimit of its monitor's work
  // area wide and at most the area's height high.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
  const ScreenRect area = WorkAreaOf(box);
  const int boxWidthLimit = MessageBoxWidthLimit(area) - (frame.right - frame.left);
  const int textHeightLimit =
      std::max<int>(1, area.height - (frame.bottom - frame.top) - 3 * margin - buttonHeight);

  HWND icon = GetDlgItem(box, kIconId);
  HICON image = nullptr;
  if (icon) {
    image = LoadIconW(nullptr, SystemIcon(desc.icon));
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
  }
  const int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;
  HWND text = GetDlgItem(box, kTextId);
  const int textLeft = margin + (icon ? iconSize + margin : 0);
  const std::wstring value = Widen(desc.text);
  const int textWidthLimit = std::max(1, boxWidthLimit - textLeft - margin);
  SIZE textSize = MeasureText(text, value, textWidthLimit);
  if (textSize.cy > textHeightLimit) {
    text = ReplaceWithScrollingText(box, text, value);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    textSize = {MeasureText(text, value, std::max(1, textWidthLimit - scrollBar)).cx + scrollBar, textHeightLimit};
  }

  const int contentHeight = std::max<int>(textSize.cy, iconSize);
  const int rowWidth = static_cast<int>(buttons.size()) * buttonWidth +
                       (static_cast<int>(buttons.size()) - 1) * gap;
  const int width = std::max<int>(textLeft + textSize.cx + margin, rowWidth + 2 * margin);
  const int buttonsTop = margin + contentHeight + margin;
  const int height = buttonsTop + buttonHeight + margin;

  if (icon) MoveWindow(icon, margin, margin, iconSize, iconSize, FALSE);
  MoveWindow(text, textLeft, margin + (contentHeight - textSize.cy) / 2, textSize.cx, textSize.cy, FALSE);
  int x = (width - rowWidth) / 2;
  for (int id : buttons) {
    MoveWindow(GetDlgItem(box, id), x, buttonsTop, buttonWidth, buttonHeight, FALSE);
    x += buttonWidth + gap;
  }
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int Win32System::RunMessageBox(Handle owner, const MessageBoxDesc& box, const ModalLoop& loop) {
  const bool yesNo = box.buttons == MessageBoxButtons::YesNo;
  BoxState state{{false, yesNo ? IDNO : IDOK}, yesNo};
  const std::vector<WORD> boxTemplate = BuildDialogTemplate(BoxTemplate(box));
  HWND frame = OwnerFrame(owner);
  HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<const DLGTEMPLATE*>(boxTemplate.data()),
                                           frame, BoxProc, reinterpret_cast<LPARAM>(&state));
  if (!window) return state.answer.result;
  const std::vector<int> buttons = yesNo ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
  Layout(window, box, buttons);
  const int focus = yesNo && box.secondIsDefault ? IDNO : buttons.front();
  SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, focus)), TRUE);
  MessageBeep(BeepFor(box.icon));
  return RunModalWindow(*this, window, frame, state.answer, loop);
}

}  // namespace platform::win32
