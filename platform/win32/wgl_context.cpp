// Win32 backend: OpenGL over WGL. Each pane keeps its own device context (CS_OWNDC);
// pixel formats are the driver's, chosen with ChoosePixelFormat and set once per window.
// wglCreateContext makes a legacy context, which is a compatibility context: the program
// uses fixed-function GL and ARB assembly programs. Entry points come from
// wglGetProcAddress, and for the GL 1.1 functions (which it does not return) from
// opengl32's exports; unknown names give null. Where the driver offers WGL_EXT_swap_control,
// swaps wait for the display's refresh (interval 1), so frames do not tear; the frame clock
// still decides when a frame is drawn.
#include "platform/win32/win32_platform.h"

#include <string>
#include <string_view>

namespace platform::win32 {
namespace {

// Some drivers answer small integers instead of null for names they do not know.
bool IsValidProc(PROC proc) {
  const auto value = reinterpret_cast<std::intptr_t>(proc);
  return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

bool HasWord(const char* list, std::string_view word) {
  const std::string padded = std::string(" ") + (list ? list : "") + " ";
  return padded.find(" " + std::string(word) + " ") != std::string::npos;
}

template <typename Call>
Call Lookup(const char* name) {
  PROC proc = wglGetProcAddress(name);
  return IsValidProc(proc) ? reinterpret_cast<Call>(reinterpret_cast<void*>(proc)) : nullptr;
}

// The WGL extensions: through WGL_EXT_extensions_string, else WGL_ARB_extensions_string.
bool OffersWglExtension(HDC dc, std::string_view name) {
  if (const auto ext = Lookup<const char*(WINAPI*)()>("wglGetExtensionsStringEXT")) return HasWord(ext(), name);
  if (const auto arb = Lookup<const char*(WINAPI*)(HDC)>("wglGetExtensionsStringARB")) return HasWord(arb(dc), name);
  return false;
}

// For the window of the current context.
void SwapAtTheRefresh(HDC dc) {
  if (!OffersWglExtension(dc, "WGL_EXT_swap_control")) return;
  if (const auto setInterval = Lookup<BOOL(WINAPI*)(int)>("wglSwapIntervalEXT")) setInterval(1);
}

}  // namespace

int Win32Backend::ChoosePixelFormat(NativeHandle window, const PixelFormatRequest& request) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  if (!pane || !pane->dc) return 0;
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (request.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = static_cast<BYTE>(request.colorBits);
  pfd.cAlphaBits = static_cast<BYTE>(request.alphaBits);
  pfd.cDepthBits = static_cast<BYTE>(request.depthBits);
  pfd.cStencilBits = static_cast<BYTE>(request.stencilBits);
  pfd.iLayerType = PFD_MAIN_PLANE;
  return ::ChoosePixelFormat(pane->dc, &pfd);
}

// A window's format can be set once; setting the same one again succeeds.
bool Win32Backend::SetPixelFormat(NativeHandle window, int format) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  if (!pane || !pane->dc) return false;
  if (pane->pixelFormat != 0) return pane->pixelFormat == format;
  PIXELFORMATDESCRIPTOR pfd{};
  if (!DescribePixelFormat(pane->dc, format, sizeof pfd, &pfd)) return false;
  if (!::SetPixelFormat(pane->dc, format, &pfd)) return false;
  pane->pixelFormat = format;
  return true;
}

NativeHandle Win32Backend::CreateGLContext(NativeHandle window) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  if (!pane || !pane->pixelFormat) return 0;
  HGLRC context = wglCreateContext(pane->dc);
  if (!context) return 0;
  const NativeHandle handle = nextContext_++;
  contexts_.emplace(handle, context);
  return handle;
}

bool Win32Backend::MakeCurrent(NativeHandle window, NativeHandle context) {
  if (window == 0 && context == 0) return wglMakeCurrent(nullptr, nullptr) != 0;
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  const auto found = contexts_.find(context);
  if (!pane || !pane->pixelFormat || found == contexts_.end()) return false;
  if (!wglMakeCurrent(pane->dc, found->second)) return false;
  if (!pane->swapIntervalAsked) {
    pane->swapIntervalAsked = true;
    SwapAtTheRefresh(pane->dc);
  }
  return true;
}

bool Win32Backend::DeleteGLContext(NativeHandle context) {
  const auto found = contexts_.find(context);
  if (found == contexts_.end()) return false;
  if (wglGetCurrentContext() == found->second) wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(found->second);
  contexts_.erase(found);
  return true;
}

bool Win32Backend::SwapBuffers(NativeHandle window) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  return pane && pane->pixelFormat && ::SwapBuffers(pane->dc);
}

void* Win32Backend::GetProcAddress(const char* name) {
  if (!name) return nullptr;
  PROC proc = wglGetProcAddress(name);
  if (!IsValidProc(proc) && openGl_) proc = reinterpret_cast<PROC>(::GetProcAddress(openGl_, name));
  return IsValidProc(proc) ? reinterpret_cast<void*>(proc) : nullptr;
}

}  // namespace platform::win32
