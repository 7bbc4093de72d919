// A recording stand-in for libGL and libGLU, linked into a test executable in place of
// them. Every OpenGL 1.1 / GLU call the view's code makes is appended to a log with its
// arguments, and the entry-point pointers can be pointed at recording functions too.
//
// Matrix calls (glLoadIdentity, glScaled, glTranslatef, glRotatef, glPushMatrix,
// glPopMatrix) act on one modelview stack, so glGetFloatv(GL_MODELVIEW_MATRIX) returns
// what a driver would; gluLookAt is only recorded and leaves the matrix alone.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wgl.h"

namespace glrecorder {

struct Call {
  std::string name;
  std::vector<double> args;
  std::string text;  // glProgramStringARB's program text
  bool operator==(const Call&) const = default;
};

std::vector<Call>& Log();

// Clears the log, sets the modelview stack to one identity matrix, no extension string,
// no program error and null entry points.
void Reset();

// What glGetString(GL_EXTENSIONS), (GL_VERSION) and (GL_RENDERER) return (null until set).
void SetExtensions(const char* extensions);
void SetVersion(const char* version);
void SetRenderer(const char* renderer);
// What glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB) returns.
void SetProgramErrorPosition(int position);
// The name glGenProgramsARB hands out.
void SetNextProgramName(unsigned int name);
// Replaces the current modelview matrix (column-major).
void SetModelview(const float matrix[16]);
// The current modelview matrix and the depth of its stack (1 when nothing is pushed).
std::vector<double> Modelview();
std::size_t ModelviewDepth();

// Points arb::glMultiTexCoord3fARB and the four program entry points at recorders.
void InstallRecordingEntryPoints();

// An address for any name, for a proc-address lookup that "knows" every entry point.
PROC AnyEntryPoint();

// The calls named `name`, in order.
std::vector<Call> CallsNamed(const std::string& name);

}  // namespace glrecorder
