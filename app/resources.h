// The program's resources as constant data: main menu, accelerator table, string table,
// About dialog template, icons and version block.
#pragma once

#include "platform/seam/resources.h"
#include "platform/types.h"

// The whole set, for platform::RegisterResources at start-up.
const platform::ResourceSet& VantorelResources();
