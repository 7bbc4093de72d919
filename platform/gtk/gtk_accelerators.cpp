// GTK backend: the frame's accelerator table. Key presses on the frame are matched
// against its entries and reported as commands; whether a command is enabled is the
// core's business, so every match is reported.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {
namespace {

constexpr WORD kVirtualKeyF1 = VK_F6 - 5;  // VK_F1 .. VK_F24 are consecutive
constexpr WORD kVirtualKeyF24 = kVirtualKeyF1 + 23;

// The key without the effect of Shift and Caps Lock, as the virtual key would name it.
guint UnshiftedKeyval(const GdkEventKey& event) {
  guint keyval = event.keyval;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(event.window));
  gdk_keymap_translate_keyboard_state(keymap, event.hardware_keycode, GdkModifierType(0),
                                      event.group, &keyval, nullptr, nullptr, nullptr);
  return gdk_keyval_to_lower(keyval);
}

}  // namespace

guint KeyvalForVirtualKey(WORD virtualKey) {
  if (virtualKey >= 'A' && virtualKey <= 'Z') return GDK_KEY_a + (virtualKey - 'A');
  if (virtualKey >= '0' && virtualKey <= '9') return GDK_KEY_0 + (virtualKey - '0');
  if (virtualKey >= kVirtualKeyF1 && virtualKey <= kVirtualKeyF24)
    return GDK_KEY_F1 + (virtualKey - kVirtualKeyF1);
  switch (virtualKey) {
    case VK_BACK: return GDK_KEY_BackSpace;
    case VK_DELETE: return GDK_KEY_Delete;
    case VK_INSERT: return GDK_KEY_Insert;
    default: return 0;
  }
}

std::string CommandKeyName(const AcceleratorResource* table, UINT command) {
  if (!table) return "";
  for (const Accelerator& entry : table->entries) {
    if (entry.command != command || !(entry.flags & FVIRTKEY)) continue;
    const guint keyval = KeyvalForVirtualKey(entry.key);
    if (keyval == 0) return "";
    guint modifiers = 0;
    if (entry.flags & FSHIFT) modifiers |= GDK_SHIFT_MASK;
    if (entry.flags & FCONTROL) modifiers |= GDK_CONTROL_MASK;
    if (entry.flags & FALT) modifiers |= GDK_MOD1_MASK;
    gchar* name = gtk_accelerator_name(keyval, GdkModifierType(modifiers));
    std::string text = name;
    g_free(name);
    return text;
  }
  return "";
}

BYTE AcceleratorModifiers(GdkModifierType state) {
  BYTE modifiers = 0;
  if (state & GDK_SHIFT_MASK) modifiers |= FSHIFT;
  if (state & GDK_CONTROL_MASK) modifiers |= FCONTROL;
  if (state & GDK_MOD1_MASK) modifiers |= FALT;
  return modifiers;
}

gboolean HandleAcceleratorKey(FrameRecord& frame, const GdkEventKey& event) {
  if (!frame.accelerators) return FALSE;
  const guint keyval = UnshiftedKeyval(event);
  const BYTE modifiers = AcceleratorModifiers(GdkModifierType(event.state));
  for (const Accelerator& entry : frame.accelerators->entries) {
    const BYTE wanted = entry.flags & (FSHIFT | FCONTROL | FALT);
    if (!(entry.flags & FVIRTKEY) || wanted != modifiers) continue;
    if (KeyvalForVirtualKey(entry.key) != keyval) continue;
    frame.backend->Report(frame.handle, [h = frame.handle, id = entry.command](BackendEvents& e) {
      e.Command(h, id);
    });
    return TRUE;
  }
  return FALSE;
}

}  // namespace platform::gtk
