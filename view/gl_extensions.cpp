#include "view/gl_extensions.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "platform/wgl.h"
#include "view/arb_entry_points.h"

namespace {

struct EntryPoint {
  const char* name;
  void (*store)(PROC address);
};

// The name to fetch, and a function that stores the fetched address in its typed pointer.
#define ENTRY_POINT(type, function) \
  EntryPoint{#function, [](PROC address) { arb::function = reinterpret_cast<type>(address); }},

// Each extension's entry points in fetch order.
constexpr EntryPoint kMultitexture[] = {ARB_MULTITEXTURE_ENTRY_POINTS(ENTRY_POINT)};
static_assert(std::size(kMultitexture) == 34);

constexpr EntryPoint kFragmentProgram[] = {ARB_FRAGMENT_PROGRAM_ENTRY_POINTS(ENTRY_POINT)};
static_assert(std::size(kFragmentProgram) == 19);

constexpr EntryPoint kSync[] = {ARB_SYNC_ENTRY_POINTS(ENTRY_POINT)};

#undef ENTRY_POINT

// The entry points of a known extension; empty for any other name.
std::span<const EntryPoint> EntryPointsOf(const char* name) {
  if (std::strcmp(name, "GL_ARB_multitexture") == 0) return kMultitexture;
  if (std::strcmp(name, "GL_ARB_fragment_program") == 0) return kFragmentProgram;
  return {};
}

bool FetchAll(std::span<const EntryPoint> entryPoints) {
  for (const EntryPoint& entry : entryPoints) {
    const PROC address = wglGetProcAddress(entry.name);
    entry.store(address);
    if (address == nullptr) return false;
  }
  return true;
}

// GL_VERSION begins with "major.minor" (a compatibility context appends more).
bool VersionAtLeast(int wantedMajor, int wantedMinor) {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
  return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}

}  // namespace

// The program's own detection rule, kept as it is: only the character after a match is
// tested, so a longer name that ends in `name` counts too. The GLX backend's
// HasGlxExtension matches whole names on both sides instead; it is the layer's own check,
// where a false match would take a context-creation path the server does not offer.
bool FindExtension(const char* extensions, const char* name) {
  // An empty name would match everywhere without advancing the search.
  if (extensions == nullptr || name == nullptr || *name == '\0') return false;
  const std::size_t length = std::strlen(name);
  for (const char* match = std::strstr(extensions, name); match != nullptr;
       match = std::strstr(match + length, name)) {
    const char next = match[length];
    if (next == ' ' || next == '\0') return true;
  }
  return false;
}

bool LoadExtension(const char* name) {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (name == nullptr) return false;
  const std::span<const EntryPoint> entryPoints = EntryPointsOf(name);
  if (entryPoints.empty() || !FindExtension(extensions, name)) return false;
  return FetchAll(entryPoints);
}

bool LoadSyncObjects() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!VersionAtLeast(3, 2) && !FindExtension(extensions, "GL_ARB_sync")) return false;
  return FetchAll(kSync);
}
