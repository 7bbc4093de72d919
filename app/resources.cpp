/*
 * Gathers the separate resource tables into one set, built on the first call and shared by later
 * ones.
 */
#include "app/resources.h"

#include "app/resource_tables.h"

const platform::ResourceSet& VantorelResources() {
  using namespace vantorel::res;
  static const platform::ResourceSet set{
      .menus = Menus(),
      .accelerators = AcceleratorTables(),
      .strings = Strings(),
      .dialogs = Dialogs(),
      .icons = Icons(),
      .version = &Version(),
  };
  return set;
}
