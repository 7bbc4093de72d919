// GTK backend on X11: OpenGL over GLX. Pixel formats are the screen's GLXFBConfigs, in the
// server's order. A pane's surface is an X window with its format's visual
// (x11_gl_window.cpp). Contexts are compatibility-profile (legacy) contexts, because the
// program uses fixed-function GL and ARB assembly programs.
#include "platform/gtk/gtk_platform.h"

#include "platform/gtk/gl_binding.h"
#include "platform/gtk/x11_error_trap.h"
#include "platform/gtk/x11_gl_window.h"

#include <GL/glx.h>

#include <cstring>
#include <unordered_map>

namespace platform::gtk {
namespace {

int ConfigAttribute(Display* display, GLXFBConfig config, int attribute) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, attribute, &value);
  return value;
}

// The traits of a config that draws RGBA to windows (usable when it has an X visual).
PixelFormatTraits ReadWindowTraits(Display* display, GLXFBConfig config) {
  auto get = [&](int attribute) { return ConfigAttribute(display, config, attribute); };
  PixelFormatTraits traits{};
  traits.usable = get(GLX_VISUAL_ID) != 0;
  traits.doubleBuffer = get(GLX_DOUBLEBUFFER) != 0;
  traits.colorBits = get(GLX_RED_SIZE) + get(GLX_GREEN_SIZE) + get(GLX_BLUE_SIZE);
  traits.alphaBits = get(GLX_ALPHA_SIZE);
  traits.depthBits = get(GLX_DEPTH_SIZE);
  traits.stencilBits = get(GLX_STENCIL_SIZE);
  traits.slow = get(GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
  const int visualType = get(GLX_X_VISUAL_TYPE);
  traits.trueColor = visualType == GLX_TRUE_COLOR || visualType == GLX_DIRECT_COLOR;
  traits.samples = get(GLX_SAMPLES);
  return traits;
}

// Whole names only, tested on both sides: a false match would take a context-creation path
// the server does not offer. The view's FindExtension deliberately keeps the program's
// looser rule (only the character after a match), which is part of what the program does.
bool HasGlxExtension(Display* display, const char* name) {
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  if (!extensions) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
    const bool starts = at == extensions || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

// A compatibility-profile context through GLX_ARB_create_context_profile when the
// server has it, else the GLX 1.3 context (which is a legacy context by definition).
GLXContext CreateCompatibilityContext(GdkDisplay* gdkDisplay, Display* display,
                                      GLXFBConfig config) {
  if (HasGlxExtension(display, "GLX_ARB_create_context_profile")) {
    auto create = reinterpret_cast<PFNGLXCREATECONTEXTATTRIBSARBPROC>(glXGetProcAddressARB(
        reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
    const int attributes[] = {GLX_CONTEXT_PROFILE_MASK_ARB,
                              GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
    X11ErrorTrap trap(gdkDisplay);
    GLXContext context = create ? create(display, config, nullptr, True, attributes) : nullptr;
    if (trap.End() == 0 && context) return context;
  }
  X11ErrorTrap trap(gdkDisplay);
  GLXContext context = glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
  return trap.End() == 0 ? context : nullptr;
}

void Release(Display* display) { glXMakeContextCurrent(display, None, None, nullptr); }

class GlxSurface final : public GlSurface {
 public:
  GlxSurface(Display* display, std::unique_ptr<X11GlWindow> window)
      : display_(display), window_(std::move(window)) {}
  ~GlxSurface() override {
    if (glXGetCurrentDrawable() == window_->xid()) Release(display_);
  }
  void Place() override { window_->Place(); }
  void Show(bool shown) override { window_->Show(shown); }
  std::uintptr_t NativeId() const override { return window_->xid(); }

 private:
  Display* display_;
  std::unique_ptr<X11GlWindow> window_;
};

class GlxContext final : public GlContext {
 public:
  GlxContext(Display* display, GLXContext context) : display_(display), context_(context) {}
  ~GlxContext() override {
    if (glXGetCurrentContext() == context_) Release(display_);
    glXDestroyContext(display_, context_);
  }
  GLXContext get() const { return context_; }

 private:
  Display* display_;
  GLXContext context_;
};

class GlxBinding final : public GlBinding {
 public:
  explicit GlxBinding(GtkBackend& backend) : backend_(backend), display_(backend.xDisplay()) {}
  ~GlxBinding() override {
    if (configList_) XFree(configList_);
  }

  const std::vector<PixelFormatTraits>& PixelFormats() override {
    LoadConfigs();
    return traits_;
  }

  std::unique_ptr<GlSurface> CreateSurface(GtkWidget* pane, NativeHandle handle,
                                           int format) override {
    GLXFBConfig config = Config(format);
    XVisualInfo* visual = config ? glXGetVisualFromFBConfig(display_, config) : nullptr;
    if (!visual) return nullptr;
    std::unique_ptr<X11GlWindow> window = X11GlWindow::Create(backend_, pane, handle, *visual);
    XFree(visual);
    if (!window) return nullptr;
    return std::make_unique<GlxSurface>(display_, std::move(window));
  }

  std::unique_ptr<GlContext> CreateContext(int format) override {
    GLXFBConfig config = Config(format);
    GLXContext context =
        config ? CreateCompatibilityContext(backend_.gdkDisplay(), display_, config) : nullptr;
    if (!context) return nullptr;
    return std::make_unique<GlxContext>(display_, context);
  }

  bool MakeCurrent(GlSurface& surface, GlContext& context) override {
    const auto window = static_cast<GLXDrawable>(surface.NativeId());
    X11ErrorTrap trap(backend_.gdkDisplay());
    const Bool made = glXMakeContextCurrent(display_, window, window,
                                            static_cast<GlxContext&>(context).get());
    return trap.End() == 0 && made;
  }

  bool ReleaseCurrent() override { return glXMakeContextCurrent(display_, None, None, nullptr); }

  bool SwapBuffers(GlSurface& surface) override {
    glXSwapBuffers(display_, static_cast<GLXDrawable>(surface.NativeId()));
    return true;
  }

  void* GetProcAddress(const char* name) override {
    return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
  }

 private:
  // A server without GLX offers no config, so no format: the view names that failure.
  // Every attribute query looks the config up in the screen's list (Mesa walks it), and a
  // screen has hundreds of configs, so only the RGBA window configs of the main plane are
  // read: glXChooseFBConfig picks them out in one pass. The others stay unusable.
  void LoadConfigs() {
    if (loaded_) return;
    loaded_ = true;
    int errorBase = 0;
    int eventBase = 0;
    if (!glXQueryExtension(display_, &errorBase, &eventBase)) return;
    const int screen = DefaultScreen(display_);
    int count = 0;
    configList_ = glXGetFBConfigs(display_, screen, &count);
    if (!configList_) return;
    configs_.assign(configList_, configList_ + count);
    traits_.assign(configs_.size(), PixelFormatTraits{});
    std::unordered_map<GLXFBConfig, std::size_t> index;
    for (std::size_t i = 0; i < configs_.size(); ++i) index.emplace(configs_[i], i);
    const int windowConfigs[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE,
                                 GLX_WINDOW_BIT, GLX_X_RENDERABLE, True,
                                 GLX_STEREO, static_cast<int>(GLX_DONT_CARE),
                                 GLX_TRANSPARENT_TYPE, static_cast<int>(GLX_DONT_CARE), None};
    int chosenCount = 0;
    GLXFBConfig* chosen = glXChooseFBConfig(display_, screen, windowConfigs, &chosenCount);
    for (int i = 0; i < chosenCount; ++i) {
      const auto found = index.find(chosen[i]);
      if (found != index.end()) traits_[found->second] = ReadWindowTraits(display_, chosen[i]);
    }
    if (chosen) XFree(chosen);
  }

  GLXFBConfig Config(int format) {
    LoadConfigs();
    return ConfigOfFormat(configs_, format);
  }

  GtkBackend& backend_;
  Display* display_;
  bool loaded_ = false;
  GLXFBConfig* configList_ = nullptr;  // owned by Xlib, freed with XFree
  std::vector<GLXFBConfig> configs_;
  std::vector<PixelFormatTraits> traits_;
};

}  // namespace

std::unique_ptr<GlBinding> CreateGlxBinding(GtkBackend& backend) {
  return std::make_unique<GlxBinding>(backend);
}

}  // namespace platform::gtk
