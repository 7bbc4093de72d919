// Process-wide pointers to the entry points of GL_ARB_multitexture,
// GL_ARB_fragment_program and (the part the view uses of) ARB_sync, each named after the
// function it holds and null until LoadExtension or LoadSyncObjects fills it.
//
// The lists below are the only place the entry points are written out: each calls
// X(pointer type, function name) once per entry point, in the order LoadExtension fetches
// them; the declarations here, the definitions and the fetch tables are made from them.
//
// The pointers live in namespace `arb`: Mesa's <GL/gl.h> already declares the multitexture
// functions as global prototypes, and libGL exports every one of these names, so global
// objects of the same names would clash with the prototypes and interpose over libGL's own
// symbols. Call them qualified, e.g. arb::glMultiTexCoord3fARB(GL_TEXTURE1_ARB, x, y, z).
#pragma once

#include "view/gl_headers.h"

#define ARB_MULTITEXTURE_ENTRY_POINTS(X) \
  X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB) \
  X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB) \
  X(PFNGLMULTITEXCOORD1DARBPROC, glMultiTexCoord1dARB) \
  X(PFNGLMULTITEXCOORD1DVARBPROC, glMultiTexCoord1dvARB) \
  X(PFNGLMULTITEXCOORD1FARBPROC, glMultiTexCoord1fARB) \
  X(PFNGLMULTITEXCOORD1FVARBPROC, glMultiTexCoord1fvARB) \
  X(PFNGLMULTITEXCOORD1IARBPROC, glMultiTexCoord1iARB) \
  X(PFNGLMULTITEXCOORD1IVARBPROC, glMultiTexCoord1ivARB) \
  X(PFNGLMULTITEXCOORD1SARBPROC, glMultiTexCoord1sARB) \
  X(PFNGLMULTITEXCOORD1SVARBPROC, glMultiTexCoord1svARB) \
  X(PFNGLMULTITEXCOORD2DARBPROC, glMultiTexCoord2dARB) \
  X(PFNGLMULTITEXCOORD2DVARBPROC, glMultiTexCoord2dvARB) \
  X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB) \
  X(PFNGLMULTITEXCOORD2FVARBPROC, glMultiTexCoord2fvARB) \
  X(PFNGLMULTITEXCOORD2IARBPROC, glMultiTexCoord2iARB) \
  X(PFNGLMULTITEXCOORD2IVARBPROC, glMultiTexCoord2ivARB) \
  X(PFNGLMULTITEXCOORD2SARBPROC, glMultiTexCoord2sARB) \
  X(PFNGLMULTITEXCOORD2SVARBPROC, glMultiTexCoord2svARB) \
  X(PFNGLMULTITEXCOORD3DARBPROC, glMultiTexCoord3dARB) \
  X(PFNGLMULTITEXCOORD3DVARBPROC, glMultiTexCoord3dvARB) \
  X(PFNGLMULTITEXCOORD3FARBPROC, glMultiTexCoord3fARB) \
  X(PFNGLMULTITEXCOORD3FVARBPROC, glMultiTexCoord3fvARB) \
  X(PFNGLMULTITEXCOORD3IARBPROC, glMultiTexCoord3iARB) \
  X(PFNGLMULTITEXCOORD3IVARBPROC, glMultiTexCoord3ivARB) \
  X(PFNGLMULTITEXCOORD3SARBPROC, glMultiTexCoord3sARB) \
  X(PFNGLMULTITEXCOORD3SVARBPROC, glMultiTexCoord3svARB) \
  X(PFNGLMULTITEXCOORD4DARBPROC, glMultiTexCoord4dARB) \
  X(PFNGLMULTITEXCOORD4DVARBPROC, glMultiTexCoord4dvARB) \
  X(PFNGLMULTITEXCOORD4FARBPROC, glMultiTexCoord4fARB) \
  X(PFNGLMULTITEXCOORD4FVARBPROC, glMultiTexCoord4fvARB) \
  X(PFNGLMULTITEXCOORD4IARBPROC, glMultiTexCoord4iARB) \
  X(PFNGLMULTITEXCOORD4IVARBPROC, glMultiTexCoord4ivARB) \
  X(PFNGLMULTITEXCOORD4SARBPROC, glMultiTexCoord4sARB) \
  X(PFNGLMULTITEXCOORD4SVARBPROC, glMultiTexCoord4svARB)

#define ARB_FRAGMENT_PROGRAM_ENTRY_POINTS(X) \
  X(PFNGLPROGRAMSTRINGARBPROC, glProgramStringARB) \
  X(PFNGLBINDPROGRAMARBPROC, glBindProgramARB) \
  X(PFNGLDELETEPROGRAMSARBPROC, glDeleteProgramsARB) \
  X(PFNGLGENPROGRAMSARBPROC, glGenProgramsARB) \
  X(PFNGLPROGRAMENVPARAMETER4DARBPROC, glProgramEnvParameter4dARB) \
  X(PFNGLPROGRAMENVPARAMETER4DVARBPROC, glProgramEnvParameter4dvARB) \
  X(PFNGLPROGRAMENVPARAMETER4FARBPROC, glProgramEnvParameter4fARB) \
  X(PFNGLPROGRAMENVPARAMETER4FVARBPROC, glProgramEnvParameter4fvARB) \
  X(PFNGLPROGRAMLOCALPARAMETER4DARBPROC, glProgramLocalParameter4dARB) \
  X(PFNGLPROGRAMLOCALPARAMETER4DVARBPROC, glProgramLocalParameter4dvARB) \
  X(PFNGLPROGRAMLOCALPARAMETER4FARBPROC, glProgramLocalParameter4fARB) \
  X(PFNGLPROGRAMLOCALPARAMETER4FVARBPROC, glProgramLocalParameter4fvARB) \
  X(PFNGLGETPROGRAMENVPARAMETERDVARBPROC, glGetProgramEnvParameterdvARB) \
  X(PFNGLGETPROGRAMENVPARAMETERFVARBPROC, glGetProgramEnvParameterfvARB) \
  X(PFNGLGETPROGRAMLOCALPARAMETERDVARBPROC, glGetProgramLocalParameterdvARB) \
  X(PFNGLGETPROGRAMLOCALPARAMETERFVARBPROC, glGetProgramLocalParameterfvARB) \
  X(PFNGLGETPROGRAMIVARBPROC, glGetProgramivARB) \
  X(PFNGLGETPROGRAMSTRINGARBPROC, glGetProgramStringARB) \
  X(PFNGLISPROGRAMARBPROC, glIsProgramARB)

#define ARB_SYNC_ENTRY_POINTS(X) \
  X(PFNGLFENCESYNCPROC, glFenceSync) \
  X(PFNGLDELETESYNCPROC, glDeleteSync)

namespace arb {

#define ARB_DECLARE_POINTER(type, function) extern type function;
ARB_MULTITEXTURE_ENTRY_POINTS(ARB_DECLARE_POINTER)
ARB_FRAGMENT_PROGRAM_ENTRY_POINTS(ARB_DECLARE_POINTER)
ARB_SYNC_ENTRY_POINTS(ARB_DECLARE_POINTER)
#undef ARB_DECLARE_POINTER

}  // namespace arb
