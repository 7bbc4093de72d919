/* Preloaded into the Wine processes of our test sessions and `make run-windows` only
 * (scripts/wine-env.sh): makes a GL child window's picture show on screen under Debian
 * 12's Wine 8.0, whose winex11 binds every child window's device context to X drawable 0
 * (docs/platform-notes.md, "The view under Debian 12's Wine"). After each SwapBuffers
 * winex11 copies the child's off-screen GL window into that drawable with XCopyArea at the
 * child's offset; such a copy is sent here to the process's frame window instead, where
 * upstream Wine sends it. The program itself is unchanged. Every other XCopyArea passes
 * through untouched.
 *
 * The frame window is the process's viewable, managed top-level X window (its _NET_WM_PID
 * is ours; no override-redirect menu, no transient dialog) that holds the copied area. It
 * is looked up once per source window; X errors on windows that went away are among those
 * winex11 ignores on its GDI display. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stddef.h>
#include <X11/Xutil.h>
#include <unistd.h>

typedef GC (*CreateGc)(Display *, Drawable, unsigned long, XGCValues *);
typedef int (*CopyArea)(Display *, Drawable, Drawable, GC, int, int, unsigned, unsigned, int, int);

static unsigned long CardinalProperty(Display *display, Window window, Atom name, int *found) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0, value = 0;
  unsigned char *data = NULL;
  *found = 0;
  if (XGetWindowProperty(display, window, name, 0, 1, False, AnyPropertyType, &type, &format,
                         &count, &after, &data) == Success && data) {
    if (count == 1 && format == 32) {
      value = *(unsigned long *)data;
      *found = 1;
    }
    XFree(data);
  }
  return value;
}

static int IsOurFrame(Display *display, Window window, int right, int bottom) {
  int has_pid = 0, transient = 0;
  const unsigned long pid =
      CardinalProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), &has_pid);
  if (!has_pid || pid != (unsigned long)getpid()) return 0;
  CardinalProperty(display, window, XA_WM_TRANSIENT_FOR, &transient);
  XWindowAttributes attributes;
  if (transient || !XGetWindowAttributes(display, window, &attributes)) return 0;
  return attributes.map_state == IsViewable && !attributes.override_redirect &&
         attributes.width >= right && attributes.height >= bottom;
}

/* Wine's top-level windows are children of the root or, once the window manager frames
 * them, grandchildren. */
static Window FindFrame(Display *display, Window parent, int depth, int right, int bottom) {
  Window root, up, *children = NULL, found = None;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return None;
  for (unsigned i = count; i-- > 0 && found == None;) {  /* top of the stack first */
    if (IsOurFrame(display, children[i], right, bottom)) found = children[i];
    else if (depth > 1) found = FindFrame(display, children[i], depth - 1, right, bottom);
  }
  if (children) XFree(children);
  return found;
}

/* The device context of a child window gets its GC made on drawable 0, which fails
 * (BadDrawable): made on the root window instead, it has the frame's depth. */
GC XCreateGC(Display *display, Drawable drawable, unsigned long mask, XGCValues *values) {
  static CreateGc real;
  if (!real) real = (CreateGc)dlsym(RTLD_NEXT, "XCreateGC");
  return real(display, drawable != None ? drawable : DefaultRootWindow(display), mask, values);
}

/* The copy's offset is from the frame's client area, which begins below the menu bar that
 * Wine draws in the frame's X window (the window manager draws caption and borders). The
 * client area's top is found in the frame's picture: the view, not yet painted there,
 * leaves a black run of its height in the column through its middle, below the menu bar.
 * -1 while the frame shows nothing else yet. */
static int ClientTop(Display *display, Window frame, int x, int y, unsigned height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, frame, &attributes) || x >= attributes.width) return -1;
  XImage *column = XGetImage(display, frame, x, 0, 1, attributes.height, AllPlanes, ZPixmap);
  if (!column) return -1;
  int top = -1, run = 0, painted = 0;
  for (int row = 0; row < attributes.height && top < 0; ++row) {
    const int black = XGetPixel(column, 0, row) == 0;
    painted |= !black;
    run = black ? run + 1 : 0;
    if (run == (int)height && painted) top = row + 1 - (int)height - y;
  }
  XDestroyImage(column);
  return top;
}

int XCopyArea(Display *display, Drawable source, Drawable destination, GC gc, int source_x,
              int source_y, unsigned width, unsigned height, int x, int y) {
  static CopyArea real;
  static Drawable frame_source;
  static Window frame;
  static int client_top = -1;
  if (!real) real = (CopyArea)dlsym(RTLD_NEXT, "XCopyArea");
  if (destination == None) {
    if (source != frame_source || frame == None) {
      const Window found = FindFrame(display, DefaultRootWindow(display), 2, x + (int)width,
                                     y + (int)height);
      if (found != frame) client_top = -1;
      frame = found;
      frame_source = source;
    }
    if (frame != None && client_top < 0) {
      client_top = ClientTop(display, frame, x + (int)width / 2, y, height);
    }
    if (frame == None || client_top < 0) return 0;
    destination = frame;
    y += client_top;
    /* The GC's clip region, the view's visible part, has its origin at the copy's place. */
    XSetClipOrigin(display, gc, x, y);
  }
  return real(display, source, destination, gc, source_x, source_y, width, height, x, y);
}
