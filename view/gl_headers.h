// The system's OpenGL and GLU headers. On Windows they need only their calling-convention
// and import macros, which they would otherwise get from <windows.h>; that header must
// not meet the layer's own window-system names, so the macros are given here.
#pragma once

#if defined(_WIN32) && !defined(APIENTRY)
#define APIENTRY __stdcall
#endif
#if defined(_WIN32) && !defined(CALLBACK)
#define CALLBACK __stdcall
#endif
#if defined(_WIN32) && !defined(WINGDIAPI)
#define WINGDIAPI __declspec(dllimport)
#endif

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
