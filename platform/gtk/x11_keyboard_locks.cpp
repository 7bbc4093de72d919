// GTK backend: lock-key states from the core keyboard's XKB indicators. An indicator the
// keymap does not name (often "Kana") reads as off.
#include "platform/gtk/gtk_platform.h"

#include <X11/XKBlib.h>

namespace platform::gtk {
namespace {

bool IndicatorOn(Display* display, const char* name) {
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on;
}

}  // namespace

KeyboardLocks ReadKeyboardLocks(Display* display) {
  KeyboardLocks locks;
  locks.caps = IndicatorOn(display, "Caps Lock");
  locks.num = IndicatorOn(display, "Num Lock");
  locks.scroll = IndicatorOn(display, "Scroll Lock");
  locks.kana = IndicatorOn(display, "Kana");
  return locks;
}

}  // namespace platform::gtk
