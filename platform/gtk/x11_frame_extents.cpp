// GTK backend on X11: the window manager's frame around a window.
#include "platform/gtk/gtk_platform.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace platform::gtk {

// The window manager's frame around the window (left + right, top + bottom), in logical
// units. It is drawn in device pixels: _NET_FRAME_EXTENTS gives it exactly, rounded here
// once to the nearest unit, where GDK's frame extents round each edge on its own and are
// a unit or two off on a scaled screen, depending on where the window lies. Without the
// property there is no frame to count: the window itself is the outer size (no window
// manager, or one like Weston's for Xwayland, whose parent window GDK would measure holds
// an invisible shadow margin besides the decorations).
void X11FrameExtents(GdkWindow* window, int& width, int& height) {
  width = 0;
  height = 0;
  Display* display = GDK_WINDOW_XDISPLAY(window);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read =
      XGetWindowProperty(display, GDK_WINDOW_XID(window), XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                         0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count == 4;
  if (read) {
    const auto* edges = reinterpret_cast<const unsigned long*>(data);  // left, right, top, bottom
    const long scale = gdk_window_get_scale_factor(window);
    const auto logical = [scale](unsigned long a, unsigned long b) {
      const long device = static_cast<long>(std::min(a + b, 65536UL));  // a bogus value stays bounded
      return static_cast<int>((device + scale / 2) / scale);
    };
    width = logical(edges[0], edges[1]);
    height = logical(edges[2], edges[3]);
  }
  if (data) XFree(data);
}


}  // namespace platform::gtk
