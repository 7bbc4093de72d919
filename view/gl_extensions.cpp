#include "view/gl_extensions.h"

#include <cstring>
#include <span>
#include <type_traits>

#include "platform/wgl.h"
#include "view/arb_entry_points.h"

namespace {

// Stores a fetched address into one typed pointer.
template <auto& pointer>
void Store(PROC address) {
  pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(address);
}

struct EntryPoint {
  const char* name;
  void (*store)(PROC address);
};

#define ENTRY_POINT(function) \
  EntryPoint { #function, &Store<arb::function> }

// Fetch order of each extension's entry points.
constexpr EntryPoint kMultitexture[] = {
    ENTRY_POINT(glActiveTextureARB),    ENTRY_POINT(glClientActiveTextureARB),
    ENTRY_POINT(glMultiTexCoord1dARB),  ENTRY_POINT(glMultiTexCoord1dvARB),
    ENTRY_POINT(glMultiTexCoord1fARB),  ENTRY_POINT(glMultiTexCoord1fvARB),
    ENTRY_POINT(glMultiTexCoord1iARB),  ENTRY_POINT(glMultiTexCoord1ivARB),
    ENTRY_POINT(glMultiTexCoord1sARB),  ENTRY_POINT(glMultiTexCoord1svARB),
    ENTRY_POINT(glMultiTexCoord2dARB),  ENTRY_POINT(glMultiTexCoord2dvARB),
    ENTRY_POINT(glMultiTexCoord2fARB),  ENTRY_POINT(glMultiTexCoord2fvARB),
    ENTRY_POINT(glMultiTexCoord2iARB),  ENTRY_POINT(glMultiTexCoord2ivARB),
    ENTRY_POINT(glMultiTexCoord2sARB),  ENTRY_POINT(glMultiTexCoord2svARB),
    ENTRY_POINT(glMultiTexCoord3dARB),  ENTRY_POINT(glMultiTexCoord3dvARB),
    ENTRY_POINT(glMultiTexCoord3fARB),  ENTRY_POINT(glMultiTexCoord3fvARB),
    ENTRY_POINT(glMultiTexCoord3iARB),  ENTRY_POINT(glMultiTexCoord3ivARB),
    ENTRY_POINT(glMultiTexCoord3sARB),  ENTRY_POINT(glMultiTexCoord3svARB),
    ENTRY_POINT(glMultiTexCoord4dARB),  ENTRY_POINT(glMultiTexCoord4dvARB),
    ENTRY_POINT(glMultiTexCoord4fARB),  ENTRY_POINT(glMultiTexCoord4fvARB),
    ENTRY_POINT(glMultiTexCoord4iARB),  ENTRY_POINT(glMultiTexCoord4ivARB),
    ENTRY_POINT(glMultiTexCoord4sARB),  ENTRY_POINT(glMultiTexCoord4svARB),
};
static_assert(std::size(kMultitexture) == 34);

constexpr EntryPoint kFragmentProgram[] = {
    ENTRY_POINT(glProgramStringARB),
    ENTRY_POINT(glBindProgramARB),
    ENTRY_POINT(glDeleteProgramsARB),
    ENTRY_POINT(glGenProgramsARB),
    ENTRY_POINT(glProgramEnvParameter4dARB),
    ENTRY_POINT(glProgramEnvParameter4dvARB),
    ENTRY_POINT(glProgramEnvParameter4fARB),
    ENTRY_POINT(glProgramEnvParameter4fvARB),
    ENTRY_POINT(glProgramLocalParameter4dARB),
    ENTRY_POINT(glProgramLocalParameter4dvARB),
    ENTRY_POINT(glProgramLocalParameter4fARB),
    ENTRY_POINT(glProgramLocalParameter4fvARB),
    ENTRY_POINT(glGetProgramEnvParameterdvARB),
    ENTRY_POINT(glGetProgramEnvParameterfvARB),
    ENTRY_POINT(glGetProgramLocalParameterdvARB),
    ENTRY_POINT(glGetProgramLocalParameterfvARB),
    ENTRY_POINT(glGetProgramivARB),
    ENTRY_POINT(glGetProgramStringARB),
    ENTRY_POINT(glIsProgramARB),
};
static_assert(std::size(kFragmentProgram) == 19);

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

}  // namespace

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
