// The platform's entry-point lookup for tests that run without a driver: wglGetProcAddress
// answers through the lookup the test installs, and null without one.
#include "platform/wgl.h"

namespace {
platform::ProcLookup& Lookup() {
  static platform::ProcLookup lookup;
  return lookup;
}
}  // namespace

PROC wglGetProcAddress(const char* name) { return Lookup() ? Lookup()(name) : nullptr; }

namespace platform {
void SetProcAddressLookup(ProcLookup lookup) { Lookup() = std::move(lookup); }
}  // namespace platform
