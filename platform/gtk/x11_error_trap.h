// Traps X errors raised while it lives, over GDK's error trap so GDK's own handler stays
// in charge. Ending the trap syncs with the server first, so errors of the trapped
// requests are all seen before the handler is restored.
#pragma once

#include <gdk/gdkx.h>

namespace platform::gtk {

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(GdkDisplay* display) : display_(display) {
    gdk_x11_display_error_trap_push(display_);
  }
  ~X11ErrorTrap() {
    if (!popped_) gdk_x11_display_error_trap_pop_ignored(display_);
  }
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Ends the trap; returns the X error code of the first trapped error, 0 for none.
  int End() {
    popped_ = true;
    return gdk_x11_display_error_trap_pop(display_);
  }

 private:
  GdkDisplay* display_;
  bool popped_ = false;
};

}  // namespace platform::gtk
