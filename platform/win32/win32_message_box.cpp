// Win32 backend: message boxes of our own, a modeless dialog run by the core's modal
// loop (the system's MessageBox would run a loop the core cannot see, and the view's
// paints and timers would stop). It looks as the system's box does: the system's icon,
// the text in the message font, the buttons centred below. MB_OK answers IDOK (also on Esc
// and the close box); MB_YESNO answers IDYES or IDNO and, as the system's box has no
// cancel, has no close box and ignores Esc. Ctrl+C copies the box as the system's boxes
// do: caption, text and buttons between rules.
#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <cstring>

namespace platform::win32 {
namespace {

// The text's control id is the system box's (0xFFFF), by which tools find a box's text.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 101;

struct BoxState {
  ModalAnswer answer;
  bool yesNo;
  std::wstring caption;
  std::wstring text;
  std::vector<int> buttons;
};

// An edit control breaks lines only at "\r\n".
std::wstring WithCrLf(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
    out += text[i];
  }
  return out;
}

// A button's label as it reads: "&&" is an ampersand, a single '&' marks the mnemonic.
std::wstring WithoutMnemonic(const std::wstring& label) {
  std::wstring out;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == L'&' && ++i == label.size()) break;
    out += label[i];
  }
  return out;
}

std::wstring CopiedText(HWND box, const BoxState& state) {
  const std::wstring rule = L"---------------------------\r\n";
  std::wstring buttons;
  for (int id : state.buttons) {
    wchar_t label[64] = {};
    GetDlgItemTextW(box, id, label, 64);
    buttons += WithoutMnemonic(label) + L"   ";
  }
  return rule + state.caption + L"\r\n" + rule + WithCrLf(state.text) + L"\r\n" + rule + buttons +
         L"\r\n" + rule;
}

void CopyToClipboard(HWND owner, const std::wstring& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* chars = GlobalLock(data)) {
      std::memcpy(chars, text.c_str(), bytes);
      GlobalUnlock(data);
      if (!SetClipboardData(CF_UNICODETEXT, data)) GlobalFree(data);
    } else {
      GlobalFree(data);
    }
  }
  CloseClipboard();
}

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
    case WM_COPY:
      if (state) CopyToClipboard(box, CopiedText(box, *state));
      return TRUE;
    default:
      return FALSE;
  }
}

// What a box's style bits ask for.
struct BoxStyle {
  bool yesNo;
  UINT icon;  // MB_ICON* bits, 0 for none
  bool secondIsDefault;
};

BoxStyle StyleOf(MessageBoxStyle type) {
  return {(type & MB_TYPEMASK) == MB_YESNO, type & MB_ICONMASK,
          (type & MB_DEFMASK) == MB_DEFBUTTON2};
}

LPCWSTR SystemIcon(UINT icon) {
  switch (icon) {
    case MB_ICONEXCLAMATION: return MAKEINTRESOURCEW(32515);  // IDI_WARNING
    case MB_ICONQUESTION: return MAKEINTRESOURCEW(32514);     // IDI_QUESTION
    case MB_ICONINFORMATION: return MAKEINTRESOURCEW(32516);  // IDI_INFORMATION
    case MB_ICONSTOP: return MAKEINTRESOURCEW(32513);         // IDI_ERROR
    default: return nullptr;
  }
}

// The box's template, in the system's message font; the layout is made in pixels once
// the text has been measured. The resource points into the strings and controls kept here.
struct BoxTemplate {
  std::string faceName;
  std::vector<DialogControl> controls;
  DialogResource dialog{};
};

void FillTemplate(BoxTemplate& out, const std::string& text, const std::string& caption,
                  const BoxStyle& style) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  out.faceName = Narrow(metrics.lfMessageFont.lfFaceName);
  using Kind = DialogControl::Kind;
  if (style.icon) out.controls.push_back({Kind::StaticText, kIconId, "", 0, 0, 0, 0, 0, SS_ICON});
  out.controls.push_back({Kind::StaticText, kTextId, text, 0, 0, 0, 1, 1, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL});
  auto button = [&](int id, const char* label, bool isDefault) {
    out.controls.push_back({isDefault ? Kind::DefPushButton : Kind::PushButton, id, label, 0, 0, 0,
                            50, 14,
                            static_cast<StyleBits>(WS_TABSTOP |
                                                   (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON))});
  };
  if (style.yesNo) {
    button(IDYES, "はい(&Y)", !style.secondIsDefault);
    button(IDNO, "いいえ(&N)", style.secondIsDefault);
  } else {
    button(IDOK, "OK", true);
  }
  out.dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (style.yesNo ? 0 : WS_SYSMENU);
  out.dialog.caption = caption;
  out.dialog.pointSize = std::max(1, MulDiv(std::abs(metrics.lfMessageFont.lfHeight), 72, dpi));
  out.dialog.faceName = out.faceName;
  out.dialog.controls = out.controls;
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
void Layout(HWND box, const std::string& message, UINT iconBits, const std::vector<int>& buttons) {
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
    image = LoadIconW(nullptr, SystemIcon(iconBits));
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(image), 0);
  }
  const int iconSize = icon ? GetSystemMetrics(SM_CXICON) : 0;
  HWND text = GetDlgItem(box, kTextId);
  const int textLeft = margin + (icon ? iconSize + margin : 0);
  const std::wstring value = Widen(message);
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

int Win32Backend::RunMessageBox(NativeHandle owner, const std::string& text,
                                const std::string& caption, MessageBoxStyle type,
                                const ModalLoop& loop) {
  const BoxStyle style = StyleOf(type);
  const std::vector<int> buttons =
      style.yesNo ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
  BoxState state{{false, style.yesNo ? IDNO : IDOK}, style.yesNo, Widen(caption), Widen(text), buttons};
  BoxTemplate box;
  FillTemplate(box, text, caption, style);
  const std::vector<WORD> boxTemplate = BuildDialogTemplate(box.dialog);
  HWND frame = OwnerFrame(owner);
  HWND window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<const DLGTEMPLATE*>(boxTemplate.data()),
                                           frame, BoxProc, reinterpret_cast<LPARAM>(&state));
  if (!window) return state.answer.result;
  Layout(window, text, style.icon, buttons);
  const int focus = style.yesNo && style.secondIsDefault ? IDNO : buttons.front();
  SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(window, focus)), TRUE);
  MessageBeep(style.icon);
  return RunModalWindow(*this, window, frame, state.answer, loop);
}

}  // namespace platform::win32
