// GTK backend on Wayland: OpenGL over EGL on GDK's wl_display. Pixel formats are the
// display's EGLConfigs, in EGL's order; the API is desktop OpenGL, and contexts are
// compatibility-profile contexts only (fixed-function GL and ARB assembly programs exist
// nowhere else). A pane's surface is an EGL window surface on its own subsurface
// (wayland_gl_window.cpp). Each surface swaps with interval 0: GDK's frame clock paces
// the frames, and with interval 1 Mesa would wait in eglSwapBuffers for a frame callback,
// which a surface on no output never gets (the view dragged below the screen's edge while
// the frame's top, and so GDK's clock, stays on it).
#include "platform/gtk/gtk_platform.h"

#include "platform/gtk/gl_binding.h"
#include "platform/gtk/wayland_gl_window.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gdk/gdkwayland.h>

#include <cstring>

namespace platform::gtk {
namespace {

bool HasEglExtension(EGLDisplay display, const char* name) {
  const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
  if (!extensions) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == extensions || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

PixelFormatTraits ReadTraits(EGLDisplay display, EGLConfig config) {
  auto get = [&](EGLint attribute) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return static_cast<int>(value);
  };
  PixelFormatTraits traits{};
  traits.usable = (get(EGL_RENDERABLE_TYPE) & EGL_OPENGL_BIT) && (get(EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) &&
                  get(EGL_COLOR_BUFFER_TYPE) == EGL_RGB_BUFFER;
  traits.doubleBuffer = true;  // a window surface renders to its back buffer
  traits.colorBits = get(EGL_RED_SIZE) + get(EGL_GREEN_SIZE) + get(EGL_BLUE_SIZE);
  traits.alphaBits = get(EGL_ALPHA_SIZE);
  traits.depthBits = get(EGL_DEPTH_SIZE);
  traits.stencilBits = get(EGL_STENCIL_SIZE);
  traits.slow = get(EGL_CONFIG_CAVEAT) == EGL_SLOW_CONFIG;
  traits.trueColor = true;
  traits.samples = get(EGL_SAMPLES);
  return traits;
}

class EglSurface final : public GlSurface {
 public:
  EglSurface(EGLDisplay display, std::unique_ptr<WaylandGlWindow> window, EGLSurface surface)
      : display_(display), window_(std::move(window)), surface_(surface) {}
  ~EglSurface() override {
    if (eglGetCurrentSurface(EGL_DRAW) == surface_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(display_, surface_);
  }
  void Place() override { window_->Place(); }
  void Show(bool shown) override { window_->Show(shown); }
  std::uintptr_t NativeId() const override { return reinterpret_cast<std::uintptr_t>(window_->surface()); }
  EGLSurface get() const { return surface_; }
  // The swap interval belongs to the surface; it is set while the surface is current.
  bool intervalSet = false;

 private:
  EGLDisplay display_;
  std::unique_ptr<WaylandGlWindow> window_;
  EGLSurface surface_;
};

class EglContext final : public GlContext {
 public:
  EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
  ~EglContext() override {
    if (eglGetCurrentContext() == context_)
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  EGLContext get() const { return context_; }

 private:
  EGLDisplay display_;
  EGLContext context_;
};

class EglBinding final : public GlBinding {
 public:
  explicit EglBinding(GtkBackend& backend)
      : wlDisplay_(gdk_wayland_display_get_wl_display(backend.gdkDisplay())) {}
  ~EglBinding() override {
    if (display_ != EGL_NO_DISPLAY) {
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglTerminate(display_);
    }
    DestroySubcompositor(subcompositor_);
  }

  const std::vector<PixelFormatTraits>& PixelFormats() override {
    Initialize();
    return traits_;
  }

  // No wl_subcompositor, no surface: the view names it as a pixel format it cannot set.
  std::unique_ptr<GlSurface> CreateSurface(GtkWidget* pane, NativeHandle, int format) override {
    EGLConfig config = Config(format);
    if (!config) return nullptr;
    if (!subcompositor_) subcompositor_ = BindSubcompositor(wlDisplay_);
    std::unique_ptr<WaylandGlWindow> window = WaylandGlWindow::Create(pane, subcompositor_);
    if (!window) return nullptr;
    EGLSurface surface = eglCreateWindowSurface(
        display_, config, reinterpret_cast<EGLNativeWindowType>(window->eglWindow()), nullptr);
    if (surface == EGL_NO_SURFACE) return nullptr;
    return std::make_unique<EglSurface>(display_, std::move(window), surface);
  }

  // EGL 1.5 and EGL_KHR_create_context name the profile; without either, a desktop
  // OpenGL context is a legacy (compatibility) context by definition.
  std::unique_ptr<GlContext> CreateContext(int format) override {
    EGLConfig config = Config(format);
    if (!config) return nullptr;
    const EGLint profile[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    const EGLint legacy[] = {EGL_NONE};
    const bool namesProfile = version_ >= 15 || HasEglExtension(display_, "EGL_KHR_create_context");
    EGLContext context = eglCreateContext(display_, config, EGL_NO_CONTEXT, namesProfile ? profile : legacy);
    if (context == EGL_NO_CONTEXT) return nullptr;
    return std::make_unique<EglContext>(display_, context);
  }

  bool MakeCurrent(GlSurface& surface, GlContext& context) override {
    auto& eglSurface = static_cast<EglSurface&>(surface);
    if (!eglMakeCurrent(display_, eglSurface.get(), eglSurface.get(), static_cast<EglContext&>(context).get()))
      return false;
    if (!eglSurface.intervalSet) eglSurface.intervalSet = eglSwapInterval(display_, 0);
    return true;
  }

  bool ReleaseCurrent() override {
    return display_ == EGL_NO_DISPLAY ||
           eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }

  bool SwapBuffers(GlSurface& surface) override {
    return eglSwapBuffers(display_, static_cast<EglSurface&>(surface).get());
  }

  void* GetProcAddress(const char* name) override {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
  }

 private:
  // A display without EGL (or without desktop OpenGL) offers no config, so no format.
  void Initialize() {
    if (initialized_) return;
    initialized_ = true;
    display_ = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, wlDisplay_, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
      display_ = EGL_NO_DISPLAY;
      return;
    }
    version_ = major * 10 + minor;
    if (!eglBindAPI(EGL_OPENGL_API)) return;
    EGLint count = 0;
    eglGetConfigs(display_, nullptr, 0, &count);
    configs_.resize(static_cast<std::size_t>(count));
    eglGetConfigs(display_, configs_.data(), count, &count);
    configs_.resize(static_cast<std::size_t>(count));
    for (EGLConfig config : configs_) traits_.push_back(ReadTraits(display_, config));
  }

  EGLConfig Config(int format) {
    Initialize();
    return ConfigOfFormat(configs_, format);
  }

  wl_display* wlDisplay_;
  wl_subcompositor* subcompositor_ = nullptr;
  bool initialized_ = false;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  int version_ = 0;  // major * 10 + minor
  std::vector<EGLConfig> configs_;
  std::vector<PixelFormatTraits> traits_;
};

}  // namespace

std::unique_ptr<GlBinding> CreateEglBinding(GtkBackend& backend) {
  return std::make_unique<EglBinding>(backend);
}

}  // namespace platform::gtk
