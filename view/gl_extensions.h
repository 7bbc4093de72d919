// Extension detection: the whole-name search in the driver's extension string and the
// fetching of an extension's complete set of entry points (see arb_entry_points.h).
#pragma once

// True when `name` occurs in the space-separated `extensions` followed by a space or the
// end of the string. Only the character after a match is tested, not the one before it.
// A null `extensions` (or a null or empty `name`) gives false.
bool FindExtension(const char* extensions, const char* name);

// For "GL_ARB_multitexture" (34 entry points) or "GL_ARB_fragment_program" (19): true when
// the current context lists the extension and every entry point of it can be fetched.
// Each pointer is stored as it is fetched; the first null stops the fetch and gives false,
// leaving earlier pointers set. Any other name, or null, gives false. Needs a current
// context.
bool LoadExtension(const char* name);

// True when the current context has sync objects (OpenGL 3.2 or later, or
// GL_ARB_sync listed) and glFenceSync and glDeleteSync can be fetched; both are stored as
// LoadExtension stores its entry points. Needs a current context.
bool LoadSyncObjects();
