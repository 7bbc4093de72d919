// The OpenGL binding the view is written against: device contexts, pixel formats,
// rendering contexts, entry-point lookup and buffer swaps. Implemented by the core over the
// backend's GLX code.
#pragma once

#include <functional>

#include "platform/types.h"

using PROC = void (*)();

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift;
  BYTE cAlphaBits, cAlphaShift;
  BYTE cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask, dwVisibleMask, dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

inline constexpr DWORD PFD_DOUBLEBUFFER = 0x00000001;
inline constexpr DWORD PFD_DRAW_TO_WINDOW = 0x00000004;
inline constexpr DWORD PFD_SUPPORT_OPENGL = 0x00000020;
inline constexpr BYTE PFD_TYPE_RGBA = 0;
inline constexpr BYTE PFD_MAIN_PLANE = 0;

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* pfd);
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* pfd);
BOOL SwapBuffers(HDC hdc);

HGLRC wglCreateContext(HDC hdc);
BOOL wglMakeCurrent(HDC hdc, HGLRC context);  // (nullptr, nullptr) releases
BOOL wglDeleteContext(HGLRC context);
// Null for names the driver cannot provide (the lookup below decides).
PROC wglGetProcAddress(const char* name);

namespace platform {
// The entry-point lookup behind wglGetProcAddress. The default asks the backend's driver.
// Tests replace it to simulate a driver that lacks an entry point; an empty function
// restores the default.
using ProcLookup = std::function<PROC(const char* name)>;
void SetProcAddressLookup(ProcLookup lookup);
}  // namespace platform
