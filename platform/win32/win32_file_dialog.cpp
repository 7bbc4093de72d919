// Win32 backend: the common Open and Save As dialogs (GetOpenFileName, GetSaveFileName)
// with one filter, all files, named by the caller, starting in the caller's folder with its
// proposed name; no extension is appended; opening asks for an existing file. Saving over
// an existing file does not ask here: the document asks in its own words.
//
// NOTE: these are the system's own modal dialogs and run the system's loop, not the
// core's, so `loop` is not run here: the frame's system-loop timer keeps the core's paints
// and timers going (and delivers the reports made meanwhile) until the dialog closes.
#include "platform/win32/win32_platform.h"

#include <commdlg.h>

#include <algorithm>

namespace platform::win32 {

std::optional<std::string> Win32Backend::RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                                      const std::string& title,
                                                      const std::string& allFilesFilterName,
                                                      const std::string& folder,
                                                      const std::string& fileName,
                                                      const ModalLoop&) {
  // The filter is pairs of "name\0pattern\0", ended by an empty name.
  std::wstring filter = Widen(allFilesFilterName);
  filter.push_back(L'\0');
  filter += L"*.*";
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  const std::wstring caption = Widen(title);
  std::vector<wchar_t> path(32768, L'\0');
  const std::wstring proposed = Widen(fileName).substr(0, path.size() - 1);
  std::copy(proposed.begin(), proposed.end(), path.begin());
  // NOTE: a folder of MAX_PATH characters or more is not given as the starting folder:
  // Wine 8's dialog crashes on one. The dialog then starts where the system chooses, and
  // a long path typed into its name field is taken.
  std::wstring initialFolder = Widen(folder);
  if (initialFolder.size() >= MAX_PATH) initialFolder.clear();

  const bool save = kind == FileDialogKind::Save;
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = OwnerFrame(owner);
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                 (save ? 0 : OFN_FILEMUSTEXIST);
  EnterSystemLoop(dialog.hwndOwner);
  const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  LeaveSystemLoop();
  if (!chosen) return std::nullopt;
  return Narrow(path.data());
}

}  // namespace platform::win32
