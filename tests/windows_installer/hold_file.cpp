// Holds a file as another program may: open for reading, shared for reading only, so that
// nobody writes, replaces or removes it meanwhile. Prints "held" once it holds the file and
// lets it go when its standard input ends.
// Usage: hold_file.exe PATH    Exit status 0, or 1 when the file could not be opened.
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::puts("held");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  CloseHandle(file);
  return 0;
}
