// Console texts of a GUI program on Windows. Such a program has no console of its own
// and cmd does not wait for it: redirected output is written in the code page the
// console of the caller uses (so `type` and pipes into console programs read it right;
// the OEM code page without a console), with Windows line ends; a console it was started
// from is attached and written in UTF-16, on a line of its own.
#include "platform/core/console.h"

#include <string>

#include <windows.h>

#include "platform/core/utf16.h"

namespace platform {
namespace {

std::wstring WithWindowsLineEnds(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Characters the code page lacks become its default character.
std::string Encoded(std::wstring_view text, UINT codePage) {
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), size, nullptr, nullptr);
  return out;
}

bool IsRedirected(HANDLE output) {
  if (!output || output == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(output);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// AttachConsole fails with ERROR_ACCESS_DENIED when the process has a console already
// (Wine hands the caller's console to GUI programs too, and a second text finds the
// console the first one attached).
bool HasCallersConsole() {
  return AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
}

bool WriteRedirected(HANDLE output, std::wstring_view text) {
  const UINT consolePage = HasCallersConsole() ? GetConsoleOutputCP() : 0;
  return WriteAll(output, Encoded(WithWindowsLineEnds(text), consolePage ? consolePage : GetOEMCP()));
}

// Starts on a line of its own: the caller's prompt is usually out already. Output and
// errors share the console's screen.
bool WriteToConsole(std::wstring_view text) {
  HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return false;
  const std::wstring line = L"\n" + std::wstring(text);
  DWORD written = 0;
  const bool done = WriteConsoleW(console, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
                    written == line.size();
  CloseHandle(console);
  return done;
}

}  // namespace

ConsoleWrite WriteConsoleText(ConsoleStream stream, std::string_view text) {
  const std::wstring wide = win32::Widen(text);
  HANDLE output = GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (IsRedirected(output)) return WriteRedirected(output, wide) ? ConsoleWrite::Written : ConsoleWrite::Failed;
  return HasCallersConsole() && WriteToConsole(wide) ? ConsoleWrite::Written : ConsoleWrite::NoConsole;
}

}  // namespace platform
