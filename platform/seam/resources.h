// Resource data the program hands to the layer: menus, accelerator tables, string tables,
// dialog templates, icons and the version block. The program keeps them as constant tables;
// the core registers them and looks them up by ID (platform/resource_registry.h), and the
// backends build windows from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// The layer's own integer names, so that this header and platform/seam/backend.h need no
// window-system header: a backend includes them beside its toolkit's or system's own.
using ResourceId = std::uint32_t;  // a menu, accelerator table, string, dialog or icon
using CommandId = std::uint32_t;   // a menu item's or accelerator's command
using StyleBits = std::uint32_t;   // window, dialog and control style bits (WS_*, DS_*, SS_*)

// One entry of a popup menu. Texts keep their mnemonic ("(&F)") and the accelerator text
// after a tab ("新規作成(&N)\tCtrl+N").
struct MenuItem {
  enum class Kind { Command, Separator };
  // What a check on the item means, for assistive technologies: a plain command carries
  // none, a check item toggles, and neighbouring radio items are one group of choices.
  enum class Mark { Plain, Check, Radio };
  Kind kind;
  std::string_view text;
  CommandId id;
  bool checked;
  Mark mark = Mark::Plain;
};

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
};

struct MenuResource {
  ResourceId id;
  std::span<const MenuPopup> popups;
};

// One accelerator entry: a virtual key ('A'..'Z', '0'..'9' or a VK_ code) with FVIRTKEY and
// any of FCONTROL, FSHIFT, FALT.
struct Accelerator {
  std::uint8_t flags;
  std::uint16_t key;
  CommandId command;
};

struct AcceleratorResource {
  ResourceId id;
  std::span<const Accelerator> entries;
};

struct StringResource {
  ResourceId id;
  std::string_view text;
};

// A control of a dialog template; position and size in dialog units.
struct DialogControl {
  enum class Kind { Icon, StaticText, PushButton, DefPushButton };
  Kind kind;
  int id;              // -1 for static controls
  std::string_view text;
  ResourceId iconId;   // Kind::Icon only
  short x, y, cx, cy;
  StyleBits style;     // style bits beyond the kind's default
};

struct DialogResource {
  ResourceId id;
  short x, y, cx, cy;  // dialog units
  StyleBits style;
  std::string_view caption;
  int pointSize;
  std::string_view faceName;
  std::span<const DialogControl> controls;
};

// A 16-colour image: size x size pixels, one palette index (0..15) per pixel, rows from
// the top, and a transparency mask (true = transparent) of the same layout.
struct IconImage {
  int size;
  std::span<const std::uint32_t, 16> palette;  // 0x00RRGGBB
  std::span<const std::uint8_t> pixels;        // size * size indices
  std::span<const bool> transparent;           // size * size flags
};

struct IconResource {
  ResourceId id;
  std::span<const IconImage> images;
};

struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionResource {
  std::uint16_t fileVersion[4];
  std::uint16_t productVersion[4];
  std::uint32_t fileOS;
  std::uint32_t fileType;
  std::uint32_t fileFlags;
  std::uint16_t language;  // 0x0411
  std::uint16_t codePage;  // 1200
  std::span<const VersionString> strings;
};

struct ResourceSet {
  std::span<const MenuResource> menus;
  std::span<const AcceleratorResource> accelerators;
  std::span<const StringResource> strings;
  std::span<const DialogResource> dialogs;
  std::span<const IconResource> icons;
  const VersionResource* version;
};

}  // namespace platform
