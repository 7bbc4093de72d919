/*
 * Builds a colormap, a window and a GLX context on a newly opened X display, each step using
 * results of earlier ones, and frees them in reverse order. A failed step records a message and
 * returns with ok_ still false; whatever was made by then stays in the handles for the destructor.
 */
#include "tests/support/gl_context.h"

#include <cstdlib>

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace testsupport {

// Null or 0 marks a resource that was never created, which the destructor relies on after a
// partial construction.
struct GlContext::Handles {
  Display* display = nullptr;
  Window window = 0;
  Colormap colormap = 0;
  GLXContext context = nullptr;
};

GlContext::GlContext(int width, int height)
    : handles_(std::make_unique<Handles>()), width_(width), height_(height) {
  // The driver runs as it does in the program on a screen of up to 1280x1024: Mesa's
  // software rasterizer on the drawing thread, without worker threads
  // (platform/gtk/rasterizer_threads.h).
  setenv("LP_NUM_THREADS", "0", 0);
  Handles& h = *handles_;
  h.display = XOpenDisplay(nullptr);
  if (h.display == nullptr) {
    error_ = "cannot open the X display";
    return;
  }
  int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                      GLX_BLUE_SIZE, 8,                GLX_DEPTH_SIZE, 24, None};
  XVisualInfo* visual = glXChooseVisual(h.display, DefaultScreen(h.display), attributes);
  if (visual == nullptr) {
    error_ = "no RGBA double-buffered visual with a depth buffer";
    return;
  }
  const Window root = RootWindow(h.display, visual->screen);
  // The chosen visual may differ from the root window's, so the window needs a colormap made for
  // that same visual or X refuses to create it.
  h.colormap = XCreateColormap(h.display, root, visual->visual, AllocNone);
  XSetWindowAttributes windowAttributes{};
  windowAttributes.colormap = h.colormap;
  h.window = XCreateWindow(h.display, root, 0, 0, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, visual->depth, InputOutput,
                           visual->visual, CWColormap, &windowAttributes);
  XMapWindow(h.display, h.window);
  h.context = glXCreateContext(h.display, visual, nullptr, True);
  XFree(visual);
  if (h.context == nullptr || !glXMakeCurrent(h.display, h.window, h.context)) {
    error_ = "cannot create or bind a GLX context";
    return;
  }
  ok_ = true;
}

GlContext::~GlContext() {
  Handles& h = *handles_;
  if (h.display == nullptr) return;
  // Unbinds first, since GLX puts off destroying a context while it is current.
  glXMakeCurrent(h.display, None, nullptr);
  if (h.context != nullptr) glXDestroyContext(h.display, h.context);
  if (h.window != 0) XDestroyWindow(h.display, h.window);
  if (h.colormap != 0) XFreeColormap(h.display, h.colormap);
  XCloseDisplay(h.display);
}

// Needs a successfully constructed context, as the handles are passed on unchecked.
void GlContext::SwapBuffers() { glXSwapBuffers(handles_->display, handles_->window); }

bool GlContext::MakeCurrent() {
  return ok_ && glXMakeCurrent(handles_->display, handles_->window, handles_->context);
}

void GlContext::Release() {
  if (handles_->display != nullptr) glXMakeCurrent(handles_->display, None, nullptr);
}

// A non-null answer does not prove that the driver supports the function.
void* GlContext::ProcAddress(const char* name) {
  return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace testsupport
