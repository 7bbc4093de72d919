// The Windows end-to-end tests' eye and hand: a small program run under the same Wine
// (or on Windows) as Vantorel, that finds its windows and reads and works them through
// the Win32 API, as UI tests on Windows do. It never links anything of the program.
//
//   inspector frame                   title, outer and client size of the main frame
//   inspector menu                    every popup and item: id, state, text
//   inspector status                  the status bar's part texts
//   inspector windows                 top-level windows of the process: class, enabled,
//                                     title, handle (tells apart two windows of one title)
//   inspector dialog TITLE            a dialog's controls: id, class, text
//   inspector command ID              chooses the menu command ID (WM_COMMAND, as a menu does)
//   inspector click TITLE TEXT        presses the dialog's button with that text
//   inspector press TITLE ID          presses the dialog's button ID (as Enter does for IDOK)
//   inspector set-text TITLE ID TEXT  sets the text of the dialog's control ID
//   inspector close                   asks the frame to close (WM_CLOSE, as the close box does)
//   inspector accessible view         the view pane through MSAA: role, state, name
//   inspector accessible TITLE        a dialog and its controls through MSAA
//   inspector automation view         the view pane through UI Automation: its properties
//   inspector process                 the program's process: its id, its parent's, and the
//                                     processes of the desktop's shell window and of the
//                                     desktop window (Wine's shell, which has no shell window)
//   inspector --any COMMAND ...       windows, dialog, click and press on the windows of
//                                     every process (the setup program's boxes and pages)
//
// Output is UTF-8, one fact per line, fields separated by tabs. Exit status 0 on success,
// 1 when the window or control was not found, 2 for a usage error.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e_windows/inspector_accessible.h"
#include "tests/e2e_windows/inspector_automation.h"
#include "tests/e2e_windows/inspector_shared.h"

namespace {

using inspector::Escaped;
using inspector::Narrow;

void Print(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

std::wstring WindowText(HWND hwnd) {
  wchar_t buffer[1024] = {};
  // WM_GETTEXT is carried across processes by the system.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      2000, nullptr);
  return buffer;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetClassNameW(hwnd, buffer, 256);
  return buffer;
}

HWND FindFrame() { return FindWindowW(L"VantorelFrame", nullptr); }

DWORD FrameProcess(HWND frame) {
  DWORD process = 0;
  GetWindowThreadProcessId(frame, &process);
  return process;
}

bool IsProgram(DWORD process) {
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return false;
  wchar_t path[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const bool named = QueryFullProcessImageNameW(handle, 0, path, &size) != 0;
  CloseHandle(handle);
  const std::wstring name(path, size);
  const std::wstring suffix = L"\\vantorel.exe";
  return named && name.size() >= suffix.size() &&
         CompareStringOrdinal(name.c_str() + name.size() - suffix.size(), static_cast<int>(suffix.size()),
                              suffix.c_str(), static_cast<int>(suffix.size()), TRUE) == CSTR_EQUAL;
}

BOOL CALLBACK FindProgramWindow(HWND hwnd, LPARAM data) {
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if (!IsWindowVisible(hwnd) || !IsProgram(process)) return TRUE;
  *reinterpret_cast<DWORD*>(data) = process;
  return FALSE;
}

// The program's process: the frame's, or before there is a frame (a message at start-up)
// the process named Vantorel.exe that shows a window.
bool g_anyProcess = false;  // --any: the windows of every process

DWORD ProgramProcess(HWND frame) {
  if (frame) return FrameProcess(frame);
  DWORD process = 0;
  EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&process));
  return process;
}

struct Search {
  DWORD process;
  std::wstring title;
  HWND found = nullptr;
  std::vector<HWND> all;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  if ((!g_anyProcess && process != search.process) || !IsWindowVisible(hwnd)) return TRUE;
  search.all.push_back(hwnd);
  if (!search.found && !search.title.empty() && WindowText(hwnd) == search.title) search.found = hwnd;
  return TRUE;
}

Search TopLevelWindows(HWND frame, const std::wstring& title = {}) {
  Search search{ProgramProcess(frame), title, nullptr, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search;
}

int ShowFrame(HWND frame) {
  RECT outer;
  RECT client;
  GetWindowRect(frame, &outer);
  GetClientRect(frame, &client);
  Print("title\t" + Escaped(Narrow(WindowText(frame))));
  Print("outer\t" + std::to_string(outer.right - outer.left) + "\t" + std::to_string(outer.bottom - outer.top));
  Print("client\t" + std::to_string(client.right) + "\t" + std::to_string(client.bottom));
  Print(std::string("enabled\t") + (IsWindowEnabled(frame) ? "1" : "0"));
  return 0;
}

// Menus are kept by the process that owns them, so they are read there: the hook DLL
// beside the inspector is hooked into the frame's thread, asked by a message, and answers
// through a shared memory block.
int ShowMenu(HWND frame) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dll = path;
  dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"inspector_hook.dll";
  HMODULE module = LoadLibraryW(dll.c_str());
  auto* proc = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(module, "InspectorGetMessageHook"))) : nullptr;
  if (!proc) return 1;
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      static_cast<DWORD>(inspector::kSharedSize), inspector::kSharedName);
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, inspector::kDoneName);
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, proc, module, GetWindowThreadProcessId(frame, nullptr));
  int status = 1;
  if (mapping && done && hook) {
    PostMessageW(frame, RegisterWindowMessageW(inspector::kAskMessage), 0, 0);
    if (WaitForSingleObject(done, 10000) == WAIT_OBJECT_0) {
      if (auto* block = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, inspector::kSharedSize))) {
        DWORD length = 0;
        std::memcpy(&length, block, sizeof length);
        std::fwrite(block + sizeof(DWORD), 1, length, stdout);
        UnmapViewOfFile(block);
        status = 0;
      }
    }
  }
  if (hook) UnhookWindowsHookEx(hook);
  if (done) CloseHandle(done);
  if (mapping) CloseHandle(mapping);
  return status;
}

// The status bar's texts live in its process: they are read into memory allocated there.
int ShowStatus(HWND frame) {
  HWND bar = FindWindowExW(frame, nullptr, STATUSCLASSNAMEW, nullptr);
  if (!bar) return 1;
  const int parts = static_cast<int>(SendMessageW(bar, SB_GETPARTS, 0, 0));
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               FrameProcess(frame));
  if (!process) return 1;
  constexpr SIZE_T kBytes = 4096;
  void* remote = VirtualAllocEx(process, nullptr, kBytes, MEM_COMMIT, PAGE_READWRITE);
  Print(std::string("visible\t") + (IsWindowVisible(bar) ? "1" : "0"));
  for (int i = 0; remote && i < parts; ++i) {
    const LRESULT length = SendMessageW(bar, SB_GETTEXTLENGTHW, static_cast<WPARAM>(i), 0);
    std::wstring text(LOWORD(length), L'\0');
    if (LOWORD(length) * sizeof(wchar_t) < kBytes) {
      SendMessageW(bar, SB_GETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote));
      SIZE_T read = 0;
      ReadProcessMemory(process, remote, text.data(), text.size() * sizeof(wchar_t), &read);
    }
    Print("part\t" + std::to_string(i) + "\t" + Escaped(Narrow(text)));
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return 0;
}

int ShowWindows(HWND frame) {
  for (HWND hwnd : TopLevelWindows(frame).all) {
    Print("window\t" + Escaped(Narrow(ClassOf(hwnd))) + "\t" + std::string(IsWindowEnabled(hwnd) ? "enabled" : "disabled") +
          "\t" + Escaped(Narrow(WindowText(hwnd))) + "\t" +
          std::to_string(reinterpret_cast<std::uintptr_t>(hwnd)));
  }
  return 0;
}

HWND FindDialog(HWND frame, const wchar_t* title) { return TopLevelWindows(frame, title).found; }

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> controls;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

int ShowDialog(HWND frame, const wchar_t* title) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  RECT outer;
  GetWindowRect(dialog, &outer);
  Print("outer\t" + std::to_string(outer.right - outer.left) + "\t" + std::to_string(outer.bottom - outer.top));
  for (HWND control : Controls(dialog)) {
    if (!IsWindowVisible(control)) continue;
    RECT rect;
    GetWindowRect(control, &rect);
    Print("control\t" + std::to_string(GetDlgCtrlID(control)) + "\t" + Escaped(Narrow(ClassOf(control))) +
          "\t" + std::to_string(rect.right - rect.left) + "x" + std::to_string(rect.bottom - rect.top) +
          "\t" + Escaped(Narrow(WindowText(control))));
  }
  return 0;
}

int Click(HWND frame, const wchar_t* title, const wchar_t* text) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  const std::wstring wanted = text;
  for (HWND control : Controls(dialog)) {
    if (ClassOf(control) == L"Button" && WindowText(control) == wanted && IsWindowVisible(control)) {
      PostMessageW(control, BM_CLICK, 0, 0);
      return 0;
    }
  }
  return 1;
}

int Press(HWND frame, const wchar_t* title, int id) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  HWND button = GetDlgItem(dialog, id);
  return PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) ? 0 : 1;
}

int SetText(HWND frame, const wchar_t* title, int id, const wchar_t* text) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  // A combo box's edit field carries the combo's id too; the edit is what the user types in.
  HWND target = nullptr;
  for (HWND control : Controls(dialog)) {
    if (GetDlgCtrlID(control) != id || !IsWindowVisible(control)) continue;
    if (!target || ClassOf(control) == L"Edit") target = control;
  }
  for (HWND control : {target}) {
    if (control) {
      SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
      return 0;
    }
  }
  return 1;
}

}  // namespace

// The parent of a process, from a snapshot of the system's processes; 0 when unknown.
DWORD ParentOf(DWORD process) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == process) parent = entry.th32ParentProcessID;
  }
  CloseHandle(snapshot);
  return parent;
}

int ShowProcess(HWND frame) {
  const DWORD process = FrameProcess(frame);
  DWORD shell = 0;
  DWORD desktop = 0;
  if (HWND shellWindow = GetShellWindow()) GetWindowThreadProcessId(shellWindow, &shell);
  GetWindowThreadProcessId(GetDesktopWindow(), &desktop);
  Print("process\t" + std::to_string(process));
  Print("parent\t" + std::to_string(ParentOf(process)));
  Print("shell\t" + std::to_string(shell));
  Print("desktop\t" + std::to_string(desktop));
  return 0;
}

// Arguments arrive as UTF-16, whatever the code page.
int wmain(int argc, wchar_t** argv) {
  if (argc >= 2 && std::wstring(argv[1]) == L"--any") {
    g_anyProcess = true;
    --argc;
    ++argv;
  }
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  HWND frame = FindFrame();
  if (command == L"windows") return ProgramProcess(frame) || g_anyProcess ? ShowWindows(frame) : 1;
  if (command == L"dialog" && argc == 3) return ShowDialog(frame, argv[2]);
  if (command == L"click" && argc == 4) return Click(frame, argv[2], argv[3]);
  if (command == L"press" && argc == 4) return Press(frame, argv[2], _wtoi(argv[3]));
  if (command == L"set-text" && argc == 5) return SetText(frame, argv[2], _wtoi(argv[3]), argv[4]);
  if (command == L"accessible" && argc == 3) {
    const bool view = std::wstring(argv[2]) == L"view";
    return inspector::ShowAccessible(view ? FindWindowExW(frame, nullptr, L"VantorelView", nullptr)
                                          : FindDialog(frame, argv[2]));
  }
  if (!frame) return 1;
  if (command == L"automation" && argc == 3 && std::wstring(argv[2]) == L"view")
    return inspector::ShowAutomation(FindWindowExW(frame, nullptr, L"VantorelView", nullptr));
  if (command == L"frame") return ShowFrame(frame);
  if (command == L"process") return ShowProcess(frame);
  if (command == L"menu") return ShowMenu(frame);
  if (command == L"status") return ShowStatus(frame);
  if (command == L"command" && argc == 3) {
    return PostMessageW(frame, WM_COMMAND, MAKEWPARAM(_wtoi(argv[2]), 0), 0) ? 0 : 1;
  }
  if (command == L"close") return PostMessageW(frame, WM_CLOSE, 0, 0) ? 0 : 1;
  return 2;
}
