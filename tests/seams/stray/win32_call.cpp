// A Win32 call in the program's code.
#include <windows.h>

void Stray() { MessageBoxW(nullptr, L"", L"", MB_OK); }
