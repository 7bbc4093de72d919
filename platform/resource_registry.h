// The program's resources as the core holds them: registered once at start-up, looked up
// by ID; strings fall back to the layer's own (platform/layer_strings.h).
#pragma once

#include <string_view>

#include "platform/seam/resources.h"

namespace platform {

// Installs the program's resources; lookups fall back to the layer's own set (strings from
// 61440 on). Call once before the application starts.
void RegisterResources(const ResourceSet& resources);

const MenuResource* FindMenu(ResourceId id);
const AcceleratorResource* FindAccelerators(ResourceId id);
const DialogResource* FindDialog(ResourceId id);
const IconResource* FindIcon(ResourceId id);
// The program's icon: its first icon resource, the one the system shows for the program.
const IconResource* FindApplicationIcon();
const VersionResource* FindVersion();
// The string with that ID, or an empty view when there is none.
std::string_view LoadStringResource(ResourceId id);

}  // namespace platform
