// The Windows end-to-end tests' eye and hand: a small program run under the same Wine
// (or on Windows) as Vantorel, that finds its windows and reads and works them through
// the Win32 API, as UI tests on Windows do. It never links anything of the program.
//
//   inspector frame                   title, outer and client size of the main frame
//   inspector menu                    every popup and item: id, state, text
//   inspector status                  the status bar's part texts
//   inspector windows                 top-level windows of the process: class, title
//   inspector dialog TITLE            a dialog's controls: id, class, text
//   inspector command ID              chooses the menu command ID (WM_COMMAND, as a menu does)
//   inspector click TITLE TEXT        presses the dialog's button with that text
//   inspector set-text TITLE ID TEXT  sets the text of the dialog's control ID
//   inspector close                   asks the frame to close (WM_CLOSE, as the close box does)
//
// Output is UTF-8, one fact per line, fields separated by tabs. Exit status 0 on success,
// 1 when the window or control was not found, 2 for a usage error.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e_windows/inspector_shared.h"

namespace {

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                      nullptr, nullptr);
  return out;
}

std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
  if (length > 1) MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), length);
  return out;
}

// Tabs and line breaks inside a text are shown escaped, so one fact stays one line.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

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
  if (process != search.process || !IsWindowVisible(hwnd)) return TRUE;
  search.all.push_back(hwnd);
  if (!search.found && !search.title.empty() && WindowText(hwnd) == search.title) search.found = hwnd;
  return TRUE;
}

Search TopLevelWindows(HWND frame, const std::wstring& title = {}) {
  Search search{FrameProcess(frame), title};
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
  auto* proc = module ? reinterpret_cast<HOOKPROC>(GetProcAddress(module, "InspectorGetMessageHook")) : nullptr;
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
  for (HWND hwnd : TopLevelWindows(frame).all)
    Print("window\t" + Escaped(Narrow(ClassOf(hwnd))) + "\t" + Escaped(Narrow(WindowText(hwnd))));
  return 0;
}

HWND FindDialog(HWND frame, const char* title) { return TopLevelWindows(frame, Widen(title)).found; }

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(hwnd);
  return TRUE;
}

std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> controls;
  EnumChildWindows(dialog, CollectChild, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

int ShowDialog(HWND frame, const char* title) {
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

int Click(HWND frame, const char* title, const char* text) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  const std::wstring wanted = Widen(text);
  for (HWND control : Controls(dialog)) {
    if (ClassOf(control) == L"Button" && WindowText(control) == wanted && IsWindowVisible(control)) {
      PostMessageW(control, BM_CLICK, 0, 0);
      return 0;
    }
  }
  return 1;
}

int SetText(HWND frame, const char* title, int id, const char* text) {
  HWND dialog = FindDialog(frame, title);
  if (!dialog) return 1;
  for (HWND control : Controls(dialog)) {
    if (GetDlgCtrlID(control) == id && IsWindowVisible(control)) {
      const std::wstring value = Widen(text);
      SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.c_str()));
      return 0;
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string command = argv[1];
  HWND frame = FindFrame();
  if (!frame) return 1;
  if (command == "frame") return ShowFrame(frame);
  if (command == "menu") return ShowMenu(frame);
  if (command == "status") return ShowStatus(frame);
  if (command == "windows") return ShowWindows(frame);
  if (command == "dialog" && argc == 3) return ShowDialog(frame, argv[2]);
  if (command == "click" && argc == 4) return Click(frame, argv[2], argv[3]);
  if (command == "set-text" && argc == 5) return SetText(frame, argv[2], std::atoi(argv[3]), argv[4]);
  if (command == "command" && argc == 3) {
    return PostMessageW(frame, WM_COMMAND, MAKEWPARAM(std::atoi(argv[2]), 0), 0) ? 0 : 1;
  }
  if (command == "close") return PostMessageW(frame, WM_CLOSE, 0, 0) ? 0 : 1;
  return 2;
}
