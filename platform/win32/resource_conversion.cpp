// The core's resource tables and window descriptions as the Win32 side's plain
// descriptions: texts copied into strings, spans into vectors, flags into enums.
#include "platform/win32/resource_conversion.h"

namespace platform::win32 {

// Copies everything, so the result stays valid independently of the resource tables.
IconImageDesc Convert(const IconImage& image) {
  IconImageDesc out;
  out.size = image.size;
  // The destination's palette size sets the count, so the source palette must have at least that
  // many entries.
  for (std::size_t i = 0; i < out.palette.size(); ++i) out.palette[i] = image.palette[i];
  out.pixels.assign(image.pixels.begin(), image.pixels.end());
  out.transparent.assign(image.transparent.begin(), image.transparent.end());
  return out;
}

// A null icon gives an empty list, which lets callers pass an optional icon or a lookup result
// without checking it. The images keep their order.
std::vector<IconImageDesc> Convert(const IconResource* icon) {
  std::vector<IconImageDesc> out;
  if (icon) {
    for (const IconImage& image : icon->images) out.push_back(Convert(image));
  }
  return out;
}

// Popups and items keep their order. Items are copied one level deep, with no submenus. Whether an
// item is a separator is decided by its kind, not by its ID.
std::vector<MenuPopupDesc> Convert(const MenuResource& menu) {
  std::vector<MenuPopupDesc> out;
  for (const MenuPopup& popup : menu.popups) {
    MenuPopupDesc converted{std::string(popup.text), {}};
    for (const MenuItem& item : popup.items) {
      converted.items.push_back({item.kind == MenuItem::Kind::Separator, std::string(item.text),
                                 item.id, item.checked});
    }
    out.push_back(std::move(converted));
  }
  return out;
}

WindowDesc Convert(const NativeWindowDesc& desc) {
  WindowDesc out;
  // Any kind other than Frame and Pane ends up as StatusBar, so a new NativeKind needs its own
  // case here.
  out.kind = desc.kind == NativeKind::Frame  ? WindowKind::Frame
             : desc.kind == NativeKind::Pane ? WindowKind::Pane
                                             : WindowKind::StatusBar;
  out.parent = desc.parent;
  // Position and size are each taken as a pair or left unset: with x at CW_USEDEFAULT and y at 40,
  // the 40 is dropped too. The marker itself thus never reaches the result as a coordinate.
  if (desc.x != CW_USEDEFAULT && desc.y != CW_USEDEFAULT) out.position = {{desc.x, desc.y}};
  if (desc.width != CW_USEDEFAULT && desc.height != CW_USEDEFAULT)
    out.size = {{desc.width, desc.height}};
  out.title = desc.title;
  if (desc.menu) out.menu = Convert(*desc.menu);
  if (desc.accelerators) {
    for (const Accelerator& entry : desc.accelerators->entries)
      out.accelerators.push_back({entry.flags, entry.key, entry.command});
  }
  out.icon = Convert(desc.icon);
  return out;
}

DialogControlDesc::Kind Convert(DialogControl::Kind kind) {
  using Kind = DialogControlDesc::Kind;
  switch (kind) {
    case DialogControl::Kind::Icon: return Kind::Icon;
    case DialogControl::Kind::StaticText: return Kind::StaticText;
    case DialogControl::Kind::PushButton: return Kind::PushButton;
    case DialogControl::Kind::DefPushButton: return Kind::DefPushButton;
  }
  // Reached only for a value outside the cases above. The switch has no default label, so
  // compilers can warn when an enumerator is added and not handled.
  return Kind::StaticText;
}

// Positions and sizes are passed on unscaled, in the units of the resource, and controls keep
// their order.
DialogDesc Convert(const DialogResource& dialog) {
  DialogDesc out;
  out.cx = dialog.cx;
  out.cy = dialog.cy;
  out.style = dialog.style;
  out.caption = dialog.caption;
  out.pointSize = dialog.pointSize;
  out.faceName = dialog.faceName;
  for (const DialogControl& control : dialog.controls) {
    DialogControlDesc converted;
    converted.kind = Convert(control.kind);
    converted.id = control.id;
    converted.text = control.text;
    // iconId is looked up for icon controls alone; other kinds keep an empty icon list.
    if (control.kind == DialogControl::Kind::Icon) converted.icon = Convert(FindIcon(control.iconId));
    converted.x = control.x;
    converted.y = control.y;
    converted.cx = control.cx;
    converted.cy = control.cy;
    converted.style = control.style;
    out.controls.push_back(std::move(converted));
  }
  return out;
}

// Splits `type` into three independent fields. MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is
// 0x124, which gives 0x4 for the buttons, 0x20 for the icon and 0x100 for the default button.
MessageBoxDesc Convert(const std::string& text, const std::string& caption, UINT type) {
  constexpr UINT kButtonsMask = 0x0000000F;
  constexpr UINT kIconMask = 0x000000F0;
  constexpr UINT kDefaultButtonMask = 0x00000F00;
  MessageBoxDesc out{text, caption, MessageBoxButtons::Ok,
                            MessageBoxIcon::None, false};
  // Any other button code keeps the Ok set chosen above, just as an unknown icon code keeps None.
  if ((type & kButtonsMask) == MB_YESNO) out.buttons = MessageBoxButtons::YesNo;
  switch (type & kIconMask) {
    case MB_ICONEXCLAMATION: out.icon = MessageBoxIcon::Exclamation; break;
    case MB_ICONQUESTION: out.icon = MessageBoxIcon::Question; break;
    case MB_ICONINFORMATION: out.icon = MessageBoxIcon::Information; break;
    case MB_ICONSTOP: out.icon = MessageBoxIcon::Stop; break;
    default: break;
  }
  // Set from its own field without regard to the buttons, so it can be true for a box that has
  // only OK.
  out.secondIsDefault = (type & kDefaultButtonMask) == MB_DEFBUTTON2;
  return out;
}

}  // namespace platform::win32
