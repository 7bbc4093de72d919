// Win32 backend: dialogs from a template, created modeless (CreateDialogIndirectParam)
// and run by the core's modal loop, so paints and timers go on while they are up; the
// owner is disabled meanwhile, as a modal dialog's is. A push button answers with its
// control id; Esc and the close box answer IDCANCEL. Icon controls show the program's
// icon at the icon size of the dialog's DPI, again when it moves to another DPI.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {
namespace {

struct DialogState {
  const DialogResource* dialog;
  ModalAnswer answer;
  std::vector<HICON> icons;
};

// Asks the dialog, once the dialog manager has scaled it to the DPI in wParam, for its
// icons at that DPI.
constexpr UINT kReloadIcons = WM_APP + 1;

void DestroyIcons(std::vector<HICON>& icons) {
  for (HICON icon : icons) DestroyIcon(icon);
  icons.clear();
}

// The template's icon controls are the dialog's SS_ICON statics, in the same order (static
// controls without an id all have -1, so they are found by their style).
void SetControlIcons(HWND dialog, DialogState& state, UINT dpi) {
  std::vector<HICON> shown;
  HWND child = GetWindow(dialog, GW_CHILD);
  for (const DialogControl& control : state.dialog->controls) {
    if (control.kind != DialogControl::Kind::Icon) continue;
    while (child && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON)
      child = GetWindow(child, GW_HWNDNEXT);
    if (!child) break;
    if (HICON icon = LoadIconForDpi(control.iconId, SM_CXICON, dpi)) {
      SendMessageW(child, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
      shown.push_back(icon);
    }
    child = GetWindow(child, GW_HWNDNEXT);
  }
  DestroyIcons(state.icons);
  state.icons = std::move(shown);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      SetControlIcons(dialog, *reinterpret_cast<DialogState*>(lParam), GetDpiForWindow(dialog));
      return TRUE;  // the system focuses the first tab stop: the default button
    case WM_COMMAND:
      if (state && (HIWORD(wParam) == BN_CLICKED || LOWORD(wParam) == IDCANCEL))
        state->answer.Set(LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      if (state) state->answer.Set(IDCANCEL);
      return TRUE;
    case WM_DPICHANGED:
      PostMessageW(dialog, kReloadIcons, HIWORD(wParam), 0);
      return FALSE;  // the dialog manager scales the dialog
    case kReloadIcons:
      if (state) SetControlIcons(dialog, *state, static_cast<UINT>(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

void CentreOn(HWND window, HWND owner) {
  RECT box;
  GetWindowRect(window, &box);
  RECT area;
  if (owner && IsWindowVisible(owner)) {
    GetWindowRect(owner, &area);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  SetWindowPos(window, nullptr, area.left + (area.right - area.left - width) / 2,
               area.top + (area.bottom - area.top - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A dialog made at one font size and not used.
void DestroyDialog(HWND& dialog, DialogState& state) {
  DestroyWindow(dialog);
  dialog = nullptr;
  DestroyIcons(state.icons);
}

bool FitsItsWorkArea(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return FitsWorkArea(rect.right - rect.left, rect.bottom - rect.top, WorkAreaOf(window));
}

}  // namespace

int RunModalWindow(Win32Backend& system, HWND window, HWND owner, ModalAnswer& answer,
                   const ModalLoop& loop) {
  CentreOn(window, owner);
  KeepInWorkArea(window);
  system.AddDialog(window);
  if (owner) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  loop(answer.done);
  // The owner is enabled before the box goes, so the system activates it again.
  if (owner) EnableWindow(owner, TRUE);
  system.RemoveDialog(window);
  DestroyWindow(window);
  return answer.result;
}

int Win32Backend::RunDialog(NativeHandle owner, const DialogResource& dialog,
                            const ModalLoop& loop) {
  HWND frame = OwnerFrame(owner);
  DialogState state{&dialog, {false, IDCANCEL}, {}};
  HWND window = nullptr;
  int createdSize = 0;
  const auto create = [&](int pointSize) {
    if (window) DestroyDialog(window, state);
    DialogResource sized = dialog;
    sized.pointSize = pointSize;
    const std::vector<WORD> dialogTemplate = BuildDialogTemplate(sized);
    window = CreateDialogIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), frame,
        DialogProc, reinterpret_cast<LPARAM>(&state));
    createdSize = pointSize;
    return window && FitsItsWorkArea(window);
  };
  // The template's font, or a smaller one where the dialog would not fit the work area of
  // its monitor: the system lays the dialog out in units of its font, so it shrinks whole.
  const int pointSize = LargestFittingPointSize(dialog.pointSize, create);
  if (createdSize != pointSize) create(pointSize);
  if (!window) return -1;
  const int result = RunModalWindow(*this, window, frame, state.answer, loop);
  DestroyIcons(state.icons);
  return result;
}

}  // namespace platform::win32
