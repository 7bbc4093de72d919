// vantorel_floor --mode flat|gouraud|phong [--size WxH]
//
// The floor of the whole-program frame measurements: Vantorel's frame with nothing around
// it. One plain Xlib window of WxH (default 640x480) with a GLX compatibility context, no
// toolkit and no platform layer; every frame makes the context current, draws through the
// program's own frame renderer and sphere (view/, quorlin: the same calls, the same flush
// after every band and the same kept syncs), swaps and releases the context, as the view's
// paint does.
// Frames are paced as GDK paces the program's on a display that reports no refresh: one
// every 1/60 s, at once when the last one took longer. Resizing the window resizes the
// view; closing it (WM_DELETE_WINDOW) ends the program with status 0.
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "view/frame_renderer.h"
#include "view/gl_extensions.h"
#include "view/kept_syncs.h"
#include "view/lighting_program.h"
#include "view/sphere.h"

namespace {

using Clock = std::chrono::steady_clock;
// One sixtieth of a second is 16666.67 µs; rounding up to 16667 makes the pace about 59.999 frames
// a second.
constexpr auto kFrameInterval = std::chrono::microseconds(16667);

#ifndef GLX_CONTEXT_PROFILE_MASK_ARB
constexpr int GLX_CONTEXT_PROFILE_MASK_ARB = 0x9126;
constexpr int GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB = 0x00000002;
#endif
using CreateContextAttribs = GLXContext (*)(Display*, GLXFBConfig, GLXContext, Bool,
                                            const int*);

// Each default holds unless its option is given. When parsing fails the fields may already be
// partly overwritten, so main leaves without using them.
struct Options {
  int mode = SHADE_PHONG;
  int width = 640;
  int height = 480;
};

bool ParseMode(const std::string& name, int& mode) {
  if (name == "flat") mode = SHADE_FLAT;
  else if (name == "gouraud") mode = SHADE_GOURAUD;
  else if (name == "phong") mode = SHADE_PHONG;
  else return false;
  return true;
}

// Needs both numbers: "640" converts only one and fails. %d reads decimal, so "0x480" is width 0
// and height 480, not a hex number, and is refused by the test for > 0.
bool ParseSize(const std::string& text, int& width, int& height) {
  return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

// Options come in key and value pairs, so with the program name argc must be odd; this also keeps
// argv[i + 1] in range. With argc 1 the loop does not run and the defaults stay. A repeated key
// overwrites the earlier value.
bool ParseOptions(int argc, char** argv, Options& options) {
  if (argc % 2 == 0) return false;
  for (int i = 1; i < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    // An unknown key makes the && false, so it is refused in the same way as a bad value.
    const bool parsed = key == "--mode" ? ParseMode(value, options.mode)
                                        : key == "--size" &&
                                              ParseSize(value, options.width, options.height);
    if (!parsed) return false;
  }
  return true;
}

// The value stays 0 if the query does not set it.
int Attribute(Display* display, GLXFBConfig config, int name) {
  int value = 0;
  glXGetFBConfigAttrib(display, config, name, &value);
  return value;
}

// The config the program's pixel format request (24 colour bits, 32 depth bits, no alpha,
// stencil or multisampling, double-buffered) comes nearest to.
GLXFBConfig ChooseConfig(Display* display) {
  // The sizes are minimums to glXChooseFBConfig. Depth is asked for at 16 rather than 32 so that
  // servers without a 32-bit depth buffer still offer candidates; the cost below then ranks them.
  const int wanted[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                        GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
                        GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                        GLX_DEPTH_SIZE, 16, GLX_DOUBLEBUFFER, True, None};
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
  GLXFBConfig best = nullptr;
  int bestCost = 0;
  for (int i = 0; i < count; ++i) {
    const int depth = Attribute(display, configs[i], GLX_DEPTH_SIZE);
    const int colour = Attribute(display, configs[i], GLX_RED_SIZE) +
                       Attribute(display, configs[i], GLX_GREEN_SIZE) +
                       Attribute(display, configs[i], GLX_BLUE_SIZE);
    // Lower is nearer. A missing depth bit costs 100, a surplus one only 1. With 24 colour, 24
    // depth, 8 alpha and 8 stencil bits and no samples the cost is 0 + 800 + 40 + 16 = 856; the
    // same config with 32 depth bits costs 56. The colour term cannot go negative, because each
    // channel was requested with at least 8 bits.
    const int cost = (colour - 24) * 10 + (depth < 32 ? (32 - depth) * 100 : depth - 32) +
                     Attribute(display, configs[i], GLX_ALPHA_SIZE) * 5 +
                     Attribute(display, configs[i], GLX_STENCIL_SIZE) * 2 +
                     Attribute(display, configs[i], GLX_SAMPLES) * 50;
    // The first config is taken whatever its cost, so the initial bestCost is never compared. The
    // strict < leaves ties to the config glXChooseFBConfig listed earlier.
    if (!best || cost < bestCost) {
      best = configs[i];
      bestCost = cost;
    }
  }
  // Frees only the array; the chosen config handle stays valid after it.
  if (configs) XFree(configs);
  return best;
}

// Asks for a compatibility profile by name where the entry point exists, and falls back to the
// older GLX call when that is absent or returns no context.
GLXContext CreateContext(Display* display, GLXFBConfig config) {
  const auto create = reinterpret_cast<CreateContextAttribs>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCreateContextAttribsARB")));
  const int attributes[] = {GLX_CONTEXT_PROFILE_MASK_ARB,
                            GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
  GLXContext context = create ? create(display, config, nullptr, True, attributes) : nullptr;
  return context ? context : glXCreateNewContext(display, config, GLX_RGBA_TYPE, nullptr, True);
}

// Returns 0 when the config has no visual, which main takes as failure. The window must use the
// visual of the config the context is made from, or the two cannot be made current together.
Window CreateWindow(Display* display, GLXFBConfig config, const Options& options) {
  XVisualInfo* visual = glXGetVisualFromFBConfig(display, config);
  if (!visual) return 0;
  const Window root = RootWindow(display, visual->screen);
  XSetWindowAttributes attributes{};
  // The visual may differ from the root's, and X refuses a window whose colormap does not match
  // its visual.
  attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
  // Brings the ConfigureNotify events that HandleEvents turns into Resize; client messages arrive
  // without a mask.
  attributes.event_mask = StructureNotifyMask;
  const Window window = XCreateWindow(
      display, root, 0, 0, unsigned(options.width), unsigned(options.height), 0, visual->depth,
      InputOutput, visual->visual, CWColormap | CWEventMask, &attributes);
  XFree(visual);
  XStoreName(display, window, "vantorel_floor");
  return window;
}

// State shared by SetUpView, Resize and DrawFrame. Each of them binds the context on entry and
// releases it before returning, so GL calls made anywhere else need their own bind, as in main's
// clean-up.
struct View {
  Display* display = nullptr;
  Window window = 0;
  GLXContext context = nullptr;
  int mode = SHADE_PHONG;
  int frame = 0;
  float eyePos[4] = {0, 0, 5, 1};
  float viewMatrix[16] = {};
  float lightPos[4] = {0, 0, 0, 1};
  unsigned int program = 0;
};

// As the view's creation: extensions, light model, lighting program.
bool SetUpView(View& view) {
  glXMakeCurrent(view.display, view.window, view.context);
  const bool multiTexture = LoadExtension("GL_ARB_multitexture");
  const bool fragmentProgram = LoadExtension("GL_ARB_fragment_program");
  if (multiTexture && fragmentProgram) {
    // Equal to GL's initial ambient value, set explicitly.
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    LoadLightingProgram(view.program, [](const std::string& message) {
      std::fprintf(stderr, "vantorel_floor: %s\n", message.c_str());
    });
    // Done with the context current, and before the first Resize, which already calls
    // FlushKeepingSync.
    StartKeepingSyncs();
  }
  glXMakeCurrent(view.display, None, nullptr);
  return multiTexture && fragmentProgram;
}

// As the view's size handler.
void Resize(View& view, int width, int height) {
  glXMakeCurrent(view.display, view.window, view.context);
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The height must not be 0 here; ParseSize and HandleEvents both let only positive sizes
  // through. The 60 degrees are vertical: at 640x480 the aspect is 1.333 and the horizontal angle
  // about 75 degrees.
  gluPerspective(60.0, double(width) / double(height), 1.0, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  FlushKeepingSync();
  glXMakeCurrent(view.display, None, nullptr);
}

// As the view's paint.
void DrawFrame(View& view) {
  glXMakeCurrent(view.display, view.window, view.context);
  // The first frame is number 0. The lambda holds the view by reference, so the sphere gets the
  // matrix and positions as they stand when RenderFrame calls back.
  RenderFrame(view.mode, view.frame++, view.eyePos, view.viewMatrix, view.lightPos,
              [&view](double radius) {
                DrawSphere(radius, view.viewMatrix, view.lightPos, view.eyePos);
              });
  glXSwapBuffers(view.display, view.window);
  KeepSyncAfterSwap();
  glXMakeCurrent(view.display, None, nullptr);
}

// Handles the queued events; false once the window is to close.
bool HandleEvents(View& view, Atom deleteWindow) {
  // Empties the queue before a frame is drawn, so after several size changes the last one counts.
  // A close request returns at once and leaves the remaining events unread.
  while (XPending(view.display)) {
    XEvent event;
    XNextEvent(view.display, &event);
    if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == deleteWindow)
      return false;
    if (event.type == ConfigureNotify && event.xconfigure.width > 0 &&
        event.xconfigure.height > 0)
      Resize(view, event.xconfigure.width, event.xconfigure.height);
  }
  return true;
}

// May return before the due time, when an event arrives or less than a millisecond is left; Run
// therefore checks the clock again.
void WaitUntil(Display* display, Clock::time_point due) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
  // Events Xlib has already read no longer make the socket readable, so poll would sleep past
  // them. XPending also flushes buffered requests.
  if (left.count() <= 0 || XPending(display)) return;
  pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  // The cast to milliseconds cuts the fraction off: with 7.4 ms left, poll gets 8 and wakes after
  // the due time instead of just short of it.
  poll(&connection, 1, int(left.count()) + 1);
}

void Run(View& view, Atom deleteWindow) {
  Clock::time_point due = Clock::now();
  while (HandleEvents(view, deleteWindow)) {
    if (Clock::now() < due) {
      WaitUntil(view.display, due);
      // Goes back through HandleEvents, so an event that cut the wait short is handled before the
      // next frame.
      continue;
    }
    DrawFrame(view);
    // Counted from the last due time, not from now, so late wake-ups do not add up: a frame due at
    // 16.7 ms but drawn at 17.2 still puts the next at 33.3.
    due += kFrameInterval;
    // After a slow frame the missed ones are dropped, not caught up in a burst: due at 0 and
    // finished at 40 ms, the next is due at 40, not 16.7.
    if (due < Clock::now()) due = Clock::now();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--mode flat|gouraud|phong] [--size WxH]\n", argv[0]);
    return 2;
  }
  View view;
  view.mode = options.mode;
  view.display = XOpenDisplay(nullptr);
  if (!view.display) {
    std::fputs("vantorel_floor: cannot open display\n", stderr);
    return 1;
  }
  // Each step passes a null result on to the next, so the one test of the context covers config,
  // window and context.
  GLXFBConfig config = ChooseConfig(view.display);
  view.window = config ? CreateWindow(view.display, config, options) : 0;
  view.context = view.window ? CreateContext(view.display, config) : nullptr;
  if (!view.context) {
    std::fputs("vantorel_floor: no GLX config or context\n", stderr);
    return 1;
  }
  // Registered before the window is mapped; without it a window manager would typically cut the
  // connection instead of sending the message HandleEvents waits for.
  Atom deleteWindow = XInternAtom(view.display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(view.display, view.window, &deleteWindow, 1);
  if (!SetUpView(view)) {
    std::fputs("vantorel_floor: GL_ARB_multitexture or GL_ARB_fragment_program missing\n",
               stderr);
    return 1;
  }
  Resize(view, options.width, options.height);
  XMapWindow(view.display, view.window);
  Run(view, deleteWindow);

  // The GL objects can only be deleted with their context current. After that it is released, then
  // destroyed, and the display is closed last because the other calls need it.
  glXMakeCurrent(view.display, view.window, view.context);
  DeleteLightingProgram(view.program);
  DeleteKeptSyncs();
  glXMakeCurrent(view.display, None, nullptr);
  glXDestroyContext(view.display, view.context);
  XDestroyWindow(view.display, view.window);
  XCloseDisplay(view.display);
  return 0;
}
