/*
 * Replaces OpenGL, GLU and five ARB entry points with functions that log their name and arguments,
 * so that rendering code runs without a driver. Some also keep a little state to answer later
 * calls: a modelview stack, the next program name, the strings and the error position. All of it
 * sits in one State shared by the whole process. A test calls Reset first and then installs the
 * ARB functions and sets its answers, because Reset discards all of these.
 */
#include "tests/view/gl_recorder.h"

#include "view/gl_headers.h"

#include <cmath>
#include <initializer_list>

#include "view/arb_entry_points.h"

namespace glrecorder {
namespace {

// Column-major: row r of column c is m[4 * c + r], so a translation occupies elements 12 to 14.
struct Matrix {
  double m[16];
};

constexpr Matrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

struct State {
  std::vector<Call> log;
  // Never empty: it starts with the identity and glPopMatrix keeps the last entry, so back() is
  // always valid.
  std::vector<Matrix> stack{kIdentity};
  // While these strings are null, glGetString returns null for them.
  const char* extensions = nullptr;
  const char* version = nullptr;
  const char* renderer = nullptr;
  // OpenGL reports -1 when a program string loaded without error.
  int errorPosition = -1;
  // Starts at 1 because OpenGL reserves program name 0 for the default program.
  unsigned int nextProgram = 1;
};

// Built on first use, so it is ready however early a GL call comes. The object stays in place when
// Reset assigns to it, so a reference from Log stays valid and then sees an empty log.
State& TheState() {
  static State state;
  return state;
}

// Arguments are kept as doubles, which hold enums and floats exactly. Enums need an explicit cast,
// since a braced list rejects the narrowing from an integer variable.
void Record(const char* name, std::initializer_list<double> args, std::string text = {}) {
  TheState().log.push_back({name, std::vector<double>(args), std::move(text)});
}

// top = top * rhs (column-major), as OpenGL composes its matrix calls.
void MultiplyTop(const Matrix& rhs) {
  Matrix& top = TheState().stack.back();
  // Collected separately because every entry of top is still needed while the sums are formed.
  Matrix product{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) product.m[4 * c + r] += top.m[4 * k + r] * rhs.m[4 * c + k];
  // The newest transform acts on a vertex first: after a translation by 2 and a scale by 3 along
  // x, the point 1 goes to 3 and then to 5.
  top = product;
}

// Rotation about a unit axis by the angle whose cosine and sine are given.
Matrix Rotation(double x, double y, double z, double c, double s) {
  // Each source row below is a matrix column. For 90 degrees about x, c is 0 and s is 1, so the
  // second column is (0, 0, 1) and the y axis turns onto z.
  const double t = 1 - c;
  return {{t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0,  //
           t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0,  //
           t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0,  //
           0, 0, 0, 1}};
}

void RecordMultiTexCoord3f(GLenum target, GLfloat s, GLfloat t, GLfloat r) {
  Record("glMultiTexCoord3fARB", {double(target), s, t, r});
}
void RecordGenPrograms(GLsizei n, GLuint* programs) {
  Record("glGenProgramsARB", {double(n)});
  // Hands out consecutive names: with the next name set to 5, a request for two yields 5 and 6.
  for (GLsizei i = 0; i < n; ++i) programs[i] = TheState().nextProgram++;
}
void RecordBindProgram(GLenum target, GLuint program) {
  Record("glBindProgramARB", {double(target), double(program)});
}
void RecordProgramString(GLenum target, GLenum format, GLsizei length, const void* text) {
  // Copies exactly length bytes, so the text needs no terminator and the caller may free it
  // afterwards.
  Record("glProgramStringARB", {double(target), double(format), double(length)},
         std::string(static_cast<const char*>(text), static_cast<std::size_t>(length)));
}
// Logs the count but only the first name, so at least one name must be passed.
void RecordDeletePrograms(GLsizei n, const GLuint* programs) {
  Record("glDeleteProgramsARB", {double(n), double(programs[0])});
}
void AnyFunction() {}

}  // namespace

// The log can be changed through this reference, which lets a test add entries of its own between
// the GL calls.
std::vector<Call>& Log() { return TheState().log; }

void Reset() {
  // Restores every default at once: empty log, a single identity matrix, null strings, and program
  // names from 1.
  TheState() = State{};
  // Clears exactly the pointers that InstallRecordingEntryPoints sets, so a test can tell whether
  // the code under test loaded them itself.
  arb::glMultiTexCoord3fARB = nullptr;
  arb::glGenProgramsARB = nullptr;
  arb::glBindProgramARB = nullptr;
  arb::glProgramStringARB = nullptr;
  arb::glDeleteProgramsARB = nullptr;
}

// Only the pointer is kept, so the string must outlive the calls that read it. The same holds for
// the version and renderer.
void SetExtensions(const char* extensions) { TheState().extensions = extensions; }
void SetVersion(const char* version) { TheState().version = version; }
void SetRenderer(const char* renderer) { TheState().renderer = renderer; }
void SetProgramErrorPosition(int position) { TheState().errorPosition = position; }
void SetNextProgramName(unsigned int name) { TheState().nextProgram = name; }
// Overwrites the top matrix without adding to the log.
void SetModelview(const float matrix[16]) {
  for (int i = 0; i < 16; ++i) TheState().stack.back().m[i] = matrix[i];
}

std::vector<double> Modelview() {
  const Matrix& top = TheState().stack.back();
  return std::vector<double>(top.m, top.m + 16);
}
std::size_t ModelviewDepth() { return TheState().stack.size(); }

void InstallRecordingEntryPoints() {
  arb::glMultiTexCoord3fARB = RecordMultiTexCoord3f;
  arb::glGenProgramsARB = RecordGenPrograms;
  arb::glBindProgramARB = RecordBindProgram;
  arb::glProgramStringARB = RecordProgramString;
  arb::glDeleteProgramsARB = RecordDeletePrograms;
}

// For lookups where only a non-null result matters; the function behind it does nothing.
PROC AnyEntryPoint() { return AnyFunction; }

// Returns copies in call order, and an empty list if the name was never recorded.
std::vector<Call> CallsNamed(const std::string& name) {
  std::vector<Call> calls;
  for (const Call& call : Log())
    if (call.name == name) calls.push_back(call);
  return calls;
}

}  // namespace glrecorder

using glrecorder::Record;

// ---- The OpenGL 1.1 and GLU functions, in place of libGL and libGLU ----------------------
// The Windows GL header declares them imported from opengl32.dll; here the test program
// defines them itself, which GCC reports as a dropped dllimport.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
extern "C" {

void glBegin(GLenum mode) { Record("glBegin", {double(mode)}); }
void glEnd() { Record("glEnd", {}); }
// The components are read during the call, so the caller can reuse its array at once.
void glNormal3fv(const GLfloat* v) { Record("glNormal3fv", {v[0], v[1], v[2]}); }
void glVertex3fv(const GLfloat* v) { Record("glVertex3fv", {v[0], v[1], v[2]}); }
void glFlush() { Record("glFlush", {}); }
void glEnable(GLenum cap) { Record("glEnable", {double(cap)}); }
void glShadeModel(GLenum mode) { Record("glShadeModel", {double(mode)}); }
void glClear(GLbitfield mask) { Record("glClear", {double(mask)}); }
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  Record("glClearColor", {r, g, b, a});
}
void glPushAttrib(GLbitfield mask) { Record("glPushAttrib", {double(mask)}); }
void glPopAttrib() { Record("glPopAttrib", {}); }
// Always reads four values, so v must hold four even for a parameter that OpenGL defines with
// fewer. glMaterialfv does the same.
void glLightfv(GLenum light, GLenum pname, const GLfloat* v) {
  Record("glLightfv", {double(light), double(pname), v[0], v[1], v[2], v[3]});
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* v) {
  Record("glMaterialfv", {double(face), double(pname), v[0], v[1], v[2], v[3]});
}
void glMaterialf(GLenum face, GLenum pname, GLfloat value) {
  Record("glMaterialf", {double(face), double(pname), value});
}

void glLoadIdentity() {
  Record("glLoadIdentity", {});
  // Replaces the top matrix only; saved matrices below it are kept.
  glrecorder::TheState().stack.back() = glrecorder::kIdentity;
}
void glPushMatrix() {
  Record("glPushMatrix", {});
  auto& stack = glrecorder::TheState().stack;
  // Passing an element of the vector to its own push_back is allowed, even when the storage has to
  // grow.
  stack.push_back(stack.back());
}
void glPopMatrix() {
  Record("glPopMatrix", {});
  auto& stack = glrecorder::TheState().stack;
  // A surplus pop is still logged but leaves the last matrix in place.
  if (stack.size() > 1) stack.pop_back();
}
void glScaled(GLdouble x, GLdouble y, GLdouble z) {
  Record("glScaled", {x, y, z});
  glrecorder::MultiplyTop({{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}});
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) {
  Record("glTranslatef", {x, y, z});
  glrecorder::MultiplyTop({{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}});
}
void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
  Record("glRotatef", {degrees, x, y, z});
  // The axis need not have unit length but must not be zero. For (1, 1, 0) the length is about
  // 1.414, giving 0.7071 for x and y.
  const double length = std::sqrt(double{x} * x + double{y} * y + double{z} * z);
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  glrecorder::MultiplyTop(glrecorder::Rotation(x / length, y / length, z / length,
                                               std::cos(radians), std::sin(radians)));
}
void glGetFloatv(GLenum pname, GLfloat* values) {
  Record("glGetFloatv", {double(pname)});
  // Other queries are logged and leave the caller's array untouched.
  if (pname != GL_MODELVIEW_MATRIX) return;
  const auto& top = glrecorder::TheState().stack.back();
  for (int i = 0; i < 16; ++i) values[i] = static_cast<GLfloat>(top.m[i]);
}
void glGetIntegerv(GLenum pname, GLint* values) {
  Record("glGetIntegerv", {double(pname)});
  // Any other query leaves the value as the caller initialised it.
  if (pname == GL_PROGRAM_ERROR_POSITION_ARB) *values = glrecorder::TheState().errorPosition;
}
const GLubyte* glGetString(GLenum name) {
  Record("glGetString", {double(name)});
  const glrecorder::State& state = glrecorder::TheState();
  // Names other than these three give null.
  const char* text = name == GL_EXTENSIONS ? state.extensions
                     : name == GL_VERSION  ? state.version
                     : name == GL_RENDERER ? state.renderer
                                           : nullptr;
  return reinterpret_cast<const GLubyte*>(text);
}

void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
  // Only logged: the modelview matrix does not change, so later matrices contain the object
  // transforms without a camera.
  Record("gluLookAt", {eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ});
}

}  // extern "C"
#pragma GCC diagnostic pop
