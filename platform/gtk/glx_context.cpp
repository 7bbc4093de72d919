// GTK backend: OpenGL over GLX. Pixel formats are the screen's GLXFBConfigs, numbered
// from 1 in the server's order. Setting a pane's format creates its GL drawing surface:
// an X window with the format's visual, a child of the X window the pane is drawn in,
// kept at the pane's place and size and mapped while the pane is. Contexts are
// compatibility-profile (legacy) contexts, because the program uses fixed-function GL
// and ARB assembly programs.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gtk/glx_pixel_format.h"
#include "platform/gtk/x11_error_trap.h"

namespace platform::gtk {
namespace {

int ConfigAttribute(Display* display, GLXFBConfig config, int attribute) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, attribute, &value);
  return value;
}

PixelFormatTraits ReadTraits(Display* display, GLXFBConfig config) {
  auto get = [&](int attribute) { return ConfigAttribute(display, config, attribute); };
  PixelFormatTraits traits{};
  traits.usable = (get(GLX_RENDER_TYPE) & GLX_RGBA_BIT) && (get(GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) &&
                  get(GLX_X_RENDERABLE) && get(GLX_VISUAL_ID) != 0;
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

// The nearest GdkWindow of the pane with an X window of its own (the frame's), and the
// pane's allocation in that X window's coordinates, in device pixels: GDK places and
// sizes in logical units, and on a scaled screen each is `scale` pixels of the X window.
// NOTE: the pane's own GdkWindow is never made native. gdk_window_ensure_native (GTK
// 3.24) keeps a reference to the native part it creates that nothing releases, so that
// part outlives the GdkWindow and is lost once the window is finalized.
struct SurfacePlace {
  GdkWindow* parent;
  GdkRectangle area;
};

SurfacePlace PlaceOf(GtkWidget* pane) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(pane, &allocation);
  SurfacePlace place{gtk_widget_get_parent_window(pane), allocation};
  while (!gdk_window_has_native(place.parent)) {
    int x = 0;
    int y = 0;
    gdk_window_get_position(place.parent, &x, &y);
    place.area.x += x;
    place.area.y += y;
    place.parent = gdk_window_get_parent(place.parent);
  }
  const int scale = gdk_window_get_scale_factor(place.parent);
  place.area.x *= scale;
  place.area.y *= scale;
  place.area.width = std::max(1, place.area.width * scale);
  place.area.height = std::max(1, place.area.height * scale);
  return place;
}

// Expose events of GL surfaces report damage of their pane; GDK never sees them.
GdkFilterReturn FilterSurfaceExpose(GdkXEvent* native, GdkEvent*, gpointer data) {
  const auto* event = static_cast<const XEvent*>(native);
  if (event->type != Expose) return GDK_FILTER_CONTINUE;
  auto& backend = *static_cast<GtkBackend*>(data);
  PaneRecord* pane = backend.FindPaneBySurface(event->xexpose.window);
  if (!pane) return GDK_FILTER_CONTINUE;
  if (event->xexpose.count == 0 && !pane->destroying)
    backend.Report(pane->handle, [h = pane->handle](BackendEvents& e) { e.Damaged(h); });
  return GDK_FILTER_REMOVE;
}

}  // namespace

const std::vector<GLXFBConfig>& GtkBackend::PixelFormats() {
  if (pixelFormatsLoaded_) return pixelFormats_;
  pixelFormatsLoaded_ = true;
  int errorBase = 0;
  int eventBase = 0;
  if (!glXQueryExtension(xDisplay(), &errorBase, &eventBase)) return pixelFormats_;  // none
  int count = 0;
  pixelFormatList_ = glXGetFBConfigs(xDisplay(), DefaultScreen(xDisplay()), &count);
  if (pixelFormatList_) pixelFormats_.assign(pixelFormatList_, pixelFormatList_ + count);
  return pixelFormats_;
}

GLXFBConfig GtkBackend::PixelFormatConfig(int format) {
  const std::vector<GLXFBConfig>& formats = PixelFormats();
  if (format < 1 || format > static_cast<int>(formats.size())) return nullptr;
  return formats[static_cast<std::size_t>(format - 1)];
}

PaneRecord* GtkBackend::FindPaneBySurface(Window surface) const {
  for (const auto& [handle, record] : windows_) {
    if (record->kind != NativeKind::Pane) continue;
    auto* pane = static_cast<PaneRecord*>(record.get());
    if (pane->glWindow == surface) return pane;
  }
  return nullptr;
}

void GtkBackend::InstallSurfaceFilter() {
  if (surfaceFilterInstalled_) return;
  gdk_window_add_filter(nullptr, FilterSurfaceExpose, this);
  surfaceFilterInstalled_ = true;
}

void GtkBackend::RemoveSurfaceFilter() {
  if (!surfaceFilterInstalled_) return;
  gdk_window_remove_filter(nullptr, FilterSurfaceExpose, this);
  surfaceFilterInstalled_ = false;
}

int GtkBackend::ChoosePixelFormat(NativeHandle, const PixelFormatRequest& request) {
  std::vector<PixelFormatTraits> traits;
  for (GLXFBConfig config : PixelFormats()) traits.push_back(ReadTraits(xDisplay(), config));
  return NearestPixelFormat(traits, request);
}

// NOTE: an X window's visual is fixed at creation, so the format takes effect by creating
// the GL surface now. Its background is None so the server never clears what GL drew.
bool GtkBackend::SetPixelFormat(NativeHandle window, int format) {
  PaneRecord* pane = FindPane(window);
  if (!pane) return false;
  if (pane->pixelFormat != 0) return pane->pixelFormat == format;
  GLXFBConfig config = PixelFormatConfig(format);
  XVisualInfo* visual = config ? glXGetVisualFromFBConfig(xDisplay(), config) : nullptr;
  if (!visual) return false;

  gtk_widget_realize(pane->widget);
  const SurfacePlace place = PlaceOf(pane->widget);
  const Window parent = gdk_x11_window_get_xid(place.parent);

  X11ErrorTrap trap(display_);
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(xDisplay(), parent, visual->visual, AllocNone);
  attributes.background_pixmap = None;
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask;
  const Window surface = XCreateWindow(
      xDisplay(), parent, place.area.x, place.area.y, static_cast<unsigned>(place.area.width),
      static_cast<unsigned>(place.area.height), 0, visual->depth, InputOutput, visual->visual,
      CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
  if (gtk_widget_get_mapped(pane->widget)) XMapWindow(xDisplay(), surface);
  XFree(visual);
  if (trap.End() != 0) {
    X11ErrorTrap cleanup(display_);
    if (surface) XDestroyWindow(xDisplay(), surface);
    XFreeColormap(xDisplay(), attributes.colormap);
    cleanup.End();
    return false;
  }
  pane->glWindow = surface;
  pane->colormap = attributes.colormap;
  pane->pixelFormat = format;
  InstallSurfaceFilter();
  return true;
}

void GtkBackend::PlaceGlSurface(PaneRecord& pane) {
  if (!pane.glWindow) return;
  const SurfacePlace place = PlaceOf(pane.widget);
  XMoveResizeWindow(xDisplay(), pane.glWindow, place.area.x, place.area.y,
                    static_cast<unsigned>(place.area.width), static_cast<unsigned>(place.area.height));
}

void GtkBackend::ShowGlSurface(PaneRecord& pane, bool show) {
  if (!pane.glWindow) return;
  if (show) {
    XMapWindow(xDisplay(), pane.glWindow);
  } else {
    XUnmapWindow(xDisplay(), pane.glWindow);
  }
}

void GtkBackend::DestroyGlSurface(PaneRecord& pane) {
  if (!pane.glWindow) return;
  if (glXGetCurrentDrawable() == pane.glWindow)
    glXMakeContextCurrent(xDisplay(), None, None, nullptr);
  X11ErrorTrap trap(display_);
  XDestroyWindow(xDisplay(), pane.glWindow);
  XFreeColormap(xDisplay(), pane.colormap);
  trap.End();
  pane.glWindow = 0;
  pane.colormap = 0;
}

NativeHandle GtkBackend::CreateGLContext(NativeHandle window) {
  PaneRecord* pane = FindPane(window);
  GLXFBConfig config = pane ? PixelFormatConfig(pane->pixelFormat) : nullptr;
  if (!config) return 0;
  GLXContext context = CreateCompatibilityContext(display_, xDisplay(), config);
  if (!context) return 0;
  const NativeHandle handle = nextHandle_++;
  contexts_.emplace(handle, std::make_unique<GlxContextRecord>(GlxContextRecord{context, pane->pixelFormat}));
  return handle;
}

bool GtkBackend::MakeCurrent(NativeHandle window, NativeHandle context) {
  if (window == 0 && context == 0) return glXMakeContextCurrent(xDisplay(), None, None, nullptr);
  PaneRecord* pane = FindPane(window);
  const auto found = contexts_.find(context);
  if (!pane || !pane->glWindow || found == contexts_.end()) return false;
  X11ErrorTrap trap(display_);
  const Bool made = glXMakeContextCurrent(xDisplay(), pane->glWindow, pane->glWindow,
                                          found->second->context);
  return trap.End() == 0 && made;
}

bool GtkBackend::DeleteGLContext(NativeHandle context) {
  const auto found = contexts_.find(context);
  if (found == contexts_.end()) return false;
  if (glXGetCurrentContext() == found->second->context)
    glXMakeContextCurrent(xDisplay(), None, None, nullptr);
  glXDestroyContext(xDisplay(), found->second->context);
  contexts_.erase(found);
  return true;
}

bool GtkBackend::SwapBuffers(NativeHandle window) {
  PaneRecord* pane = FindPane(window);
  if (!pane || !pane->glWindow) return false;
  glXSwapBuffers(xDisplay(), pane->glWindow);
  return true;
}

void* GtkBackend::GetProcAddress(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace platform::gtk
