// The GTK backend's OpenGL binding, one for each kind of display GDK opens: GLX on X11
// (glx_context.cpp), EGL on Wayland (egl_context.cpp). The backend's GL calls
// (gtk_gl.cpp) go through it alone. A pane's drawing surface is a native surface of the
// display kept over the pane (x11_gl_window.cpp, wayland_gl_window.cpp); the binding
// makes it in the chosen format, and the window code only places and shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gtk/gl_pixel_format.h"

typedef struct _GtkWidget GtkWidget;

namespace platform::gtk {

class GtkBackend;

// A pane's GL drawing surface. Destroying it releases a context current on it.
class GlSurface {
 public:
  virtual ~GlSurface() = default;
  // Follows the pane: its place and size in device pixels, its scale.
  virtual void Place() = 0;
  // Shown while the pane is mapped.
  virtual void Show(bool shown) = 0;
  // The display's own name of the surface (an X window, a wl_surface), for tests.
  virtual std::uintptr_t NativeId() const = 0;
};

// A compatibility-profile rendering context. Destroying it releases it where current.
class GlContext {
 public:
  virtual ~GlContext() = default;
};

class GlBinding {
 public:
  virtual ~GlBinding() = default;
  // Every pixel format of the display, numbered from 1 in this order; empty when the
  // display has no OpenGL.
  virtual const std::vector<PixelFormatTraits>& PixelFormats() = 0;
  // The pane's drawing surface in that format; null when the display cannot give one.
  virtual std::unique_ptr<GlSurface> CreateSurface(GtkWidget* pane, NativeHandle handle,
                                                   int format) = 0;
  // A compatibility-profile context for the format; null when the driver has none.
  virtual std::unique_ptr<GlContext> CreateContext(int format) = 0;
  virtual bool MakeCurrent(GlSurface& surface, GlContext& context) = 0;
  virtual bool ReleaseCurrent() = 0;
  virtual bool SwapBuffers(GlSurface& surface) = 0;
  // The driver's lookup; may return a non-null stub for unknown names.
  virtual void* GetProcAddress(const char* name) = 0;
};

// Format `format` of a binding's configs (numbered from 1); null when there is none.
template <typename Config>
Config ConfigOfFormat(const std::vector<Config>& configs, int format) {
  if (format < 1 || format > static_cast<int>(configs.size())) return nullptr;
  return configs[static_cast<std::size_t>(format - 1)];
}

std::unique_ptr<GlBinding> CreateGlxBinding(GtkBackend& backend);
std::unique_ptr<GlBinding> CreateEglBinding(GtkBackend& backend);

}  // namespace platform::gtk
