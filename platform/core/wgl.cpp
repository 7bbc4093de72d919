// The GL binding over the backend: a device context names its window's surface; contexts
// are backend objects behind HGLRC records.
#include "platform/wgl.h"

#include "platform/core/window_system_state.h"
#include "platform/window_system.h"

using platform::WindowSystem;

namespace {

// Empty until SetProcAddressLookup fills it; while set, it answers instead of the backend.
platform::ProcLookup g_lookup;

// The native surface behind a device context, 0 when the DC or its window is gone.
platform::NativeHandle SurfaceOf(HDC hdc) {
  WindowSystem& system = WindowSystem::Get();
  // The DC is checked first, because hdc->window may be read only from a living record. A DC can
  // outlive its window, so the window is checked as well.
  if (!system.IsLiveDC(hdc) || !system.IsLive(hdc->window)) return 0;
  return hdc->window->native;
}

platform::PixelFormatRequest RequestOf(const PIXELFORMATDESCRIPTOR* pfd) {
  return {(pfd->dwFlags & PFD_DOUBLEBUFFER) != 0, pfd->cColorBits, pfd->cDepthBits,
          pfd->cAlphaBits, pfd->cStencilBits};
}

}  // namespace

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* pfd) {
  const platform::NativeHandle surface = SurfaceOf(hdc);
  if (!surface || !pfd) return 0;
  return platform::CurrentBackend().ChoosePixelFormat(surface, RequestOf(pfd));
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR*) {
  const platform::NativeHandle surface = SurfaceOf(hdc);
  // ChoosePixelFormat reports failure as 0, so passing its result straight on fails here without
  // reaching the backend.
  return surface && format > 0 && platform::CurrentBackend().SetPixelFormat(surface, format);
}

BOOL SwapBuffers(HDC hdc) {
  const platform::NativeHandle surface = SurfaceOf(hdc);
  return surface && platform::CurrentBackend().SwapBuffers(surface);
}

HGLRC wglCreateContext(HDC hdc) {
  const platform::NativeHandle surface = SurfaceOf(hdc);
  if (!surface) return nullptr;
  const platform::NativeHandle context = platform::CurrentBackend().CreateGLContext(surface);
  // The caller owns the record until it passes it to wglDeleteContext.
  return context ? new GLContextRecord{context} : nullptr;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC context) {
  // Two nulls release the current context. A single null is an error and leaves the current
  // context as it was.
  if (!hdc && !context) return platform::CurrentBackend().MakeCurrent(0, 0);
  const platform::NativeHandle surface = SurfaceOf(hdc);
  if (!surface || !context) return FALSE;
  return platform::CurrentBackend().MakeCurrent(surface, context->native);
}

BOOL wglDeleteContext(HGLRC context) {
  if (!context) return FALSE;
  // The record is freed even when the backend reports failure, so the handle must not be used
  // again whatever the result.
  const bool deleted = platform::CurrentBackend().DeleteGLContext(context->native);
  delete context;
  return deleted;
}

PROC wglGetProcAddress(const char* name) {
  if (g_lookup) return g_lookup(name);
  return reinterpret_cast<PROC>(platform::CurrentBackend().GetProcAddress(name));
}

namespace platform {
void SetProcAddressLookup(ProcLookup lookup) { g_lookup = std::move(lookup); }
}  // namespace platform
