// Test-only stand-in for the platform's entry-point lookup over the real driver, until the
// platform core provides it: wglGetProcAddress asks glXGetProcAddressARB unless a test has
// installed its own lookup.
#include <GL/glx.h>

#include "platform/wgl.h"
#include "tests/view/driver_proc_address.h"

namespace {
platform::ProcLookup& Lookup() {
  static platform::ProcLookup lookup;
  return lookup;
}
}  // namespace

PROC DriverProcAddress(const char* name) {
  return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name));
}

PROC wglGetProcAddress(const char* name) {
  return Lookup() ? Lookup()(name) : DriverProcAddress(name);
}

namespace platform {
void SetProcAddressLookup(ProcLookup lookup) { Lookup() = std::move(lookup); }
}  // namespace platform
