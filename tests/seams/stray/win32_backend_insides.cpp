// The program reaching into the Win32 backend.
#include "platform/win32/win32_platform.h"
