// GTK backend on Wayland: lock states from GDK's keymap, which follows the compositor's
// modifier state (locked Caps, Num and Scroll Lock) and emits "state-changed" when it
// changes; the core reads the states again at its next idle, which follows that event.
// Wayland names no kana lock, so it reads as off.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {

// A compositor without a seat (a headless one) has no keyboard, and GDK's keymap then
// complains at every look.
KeyboardLocks ReadKeymapLocks(GdkDisplay* display) {
  KeyboardLocks locks;
  if (!gdk_display_get_default_seat(display)) return locks;
  GdkKeymap* keymap = gdk_keymap_get_for_display(display);
  locks.caps = gdk_keymap_get_caps_lock_state(keymap);
  locks.num = gdk_keymap_get_num_lock_state(keymap);
  locks.scroll = gdk_keymap_get_scroll_lock_state(keymap);
  return locks;
}

}  // namespace platform::gtk
