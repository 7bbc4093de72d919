// One table per kind of resource (menus, accelerators, strings, dialogs, icons, the version
// block), each defined in its own file; resources.cpp puts them together into the set.
#pragma once

#include <span>
#include <string_view>

#include "platform/seam/resources.h"
#include "platform/types.h"

namespace vantorel::res {

// Shown in the About box and stored under LegalCopyright in the version block.
inline constexpr std::string_view kRightsNotice = "著作権 (C) 2026 quenlith";

std::span<const platform::MenuResource> Menus();
std::span<const platform::AcceleratorResource> AcceleratorTables();
std::span<const platform::StringResource> Strings();
std::span<const platform::DialogResource> Dialogs();
std::span<const platform::IconResource> Icons();
const platform::VersionResource& Version();

}  // namespace vantorel::res
