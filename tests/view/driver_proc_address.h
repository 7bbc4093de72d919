// The real driver's entry-point lookup, for tests that wrap it in a lookup of their own.
#pragma once

#include "platform/wgl.h"

PROC DriverProcAddress(const char* name);
