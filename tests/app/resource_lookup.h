// Lookups over the program's resource set for the tests, without the platform's registry.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "app/resources.h"

namespace resource_lookup {

template <typename Resource>
const Resource* FindById(std::span<const Resource> resources, UINT id) {
  for (const Resource& resource : resources) {
    if (resource.id == id) return &resource;
  }
  return nullptr;
}

inline std::optional<std::string_view> StringRow(UINT id) {
  const auto* row = FindById(VantorelResources().strings, id);
  if (row == nullptr) return std::nullopt;
  return row->text;
}

// The status-bar prompt: the part of a command's row before the line feed.
inline std::string_view Prompt(std::string_view row) { return row.substr(0, row.find('\n')); }

// Every command item of every popup of a menu, separators left out.
inline std::vector<platform::MenuItem> CommandItems(const platform::MenuResource& menu) {
  std::vector<platform::MenuItem> items;
  for (const auto& popup : menu.popups) {
    for (const auto& item : popup.items) {
      if (item.kind == platform::MenuItem::Kind::Command) items.push_back(item);
    }
  }
  return items;
}

}  // namespace resource_lookup
