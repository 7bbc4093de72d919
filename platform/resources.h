// Resource data the program hands to the layer: menus, accelerator tables, string tables,
// dialog templates, icons and the version block. The program keeps them as constant tables;
// the layer looks them up by ID, first in the program's set, then in its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/types.h"

namespace platform {

// One entry of a popup menu. Texts keep their mnemonic ("(&F)") and the accelerator text
// after a tab ("新規作成(&N)\tCtrl+N").
struct MenuItem {
  enum class Kind { Command, Separator };
  // What a check on the item means, for assistive technologies: a plain command carries
  // none, a check item toggles, and neighbouring radio items are one group of choices.
  enum class Mark { Plain, Check, Radio };
  Kind kind;
  std::string_view text;
  UINT id;
  bool checked;
  Mark mark = Mark::Plain;
};

struct MenuPopup {
  std::string_view text;
  std::span<const MenuItem> items;
};

struct MenuResource {
  UINT id;
  std::span<const MenuPopup> popups;
};

// One accelerator entry: a virtual key ('A'..'Z', '0'..'9' or a VK_ code) with FVIRTKEY and
// any of FCONTROL, FSHIFT, FALT.
struct Accelerator {
  BYTE flags;
  WORD key;
  UINT command;
};

struct AcceleratorResource {
  UINT id;
  std::span<const Accelerator> entries;
};

struct StringResource {
  UINT id;
  std::string_view text;
};

// A control of a dialog template; position and size in dialog units.
struct DialogControl {
  enum class Kind { Icon, StaticText, PushButton, DefPushButton };
  Kind kind;
  int id;              // -1 for static controls
  std::string_view text;
  UINT iconId;         // Kind::Icon only
  short x, y, cx, cy;
  DWORD style;         // style bits beyond the kind's default
};

struct DialogResource {
  UINT id;
  short x, y, cx, cy;  // dialog units
  DWORD style;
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
  UINT id;
  std::span<const IconImage> images;
};

struct VersionString {
  std::string_view key;
  std::string_view value;
};

struct VersionResource {
  WORD fileVersion[4];
  WORD productVersion[4];
  DWORD fileOS;
  DWORD fileType;
  DWORD fileFlags;
  WORD language;  // 0x0411
  WORD codePage;  // 1200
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

// Installs the program's resources; lookups fall back to the layer's own set (strings from
// 61440 on). Call once before the application starts.
void RegisterResources(const ResourceSet& resources);

const MenuResource* FindMenu(UINT id);
const AcceleratorResource* FindAccelerators(UINT id);
const DialogResource* FindDialog(UINT id);
const IconResource* FindIcon(UINT id);
// The program's icon: its first icon resource, the one the system shows for the program.
const IconResource* FindApplicationIcon();
const VersionResource* FindVersion();
// The string with that ID, or an empty view when there is none.
std::string_view LoadStringResource(UINT id);

}  // namespace platform
