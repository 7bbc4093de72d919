// Link-time stand-ins for the two driver calls that gl_extensions.cpp references from
// LoadExtension. The fuzzer only calls FindExtension, which uses neither.
#include <GL/gl.h>

#include "platform/wgl.h"

extern "C" const GLubyte* glGetString(GLenum) { return nullptr; }

PROC wglGetProcAddress(const char*) { return nullptr; }
