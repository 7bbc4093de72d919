// The entry-point lookup for tests that use the real driver without the window system:
// wglGetProcAddress asks glXGetProcAddressARB unless a test has installed its own lookup.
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
