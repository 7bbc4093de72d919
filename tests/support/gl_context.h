// A legacy (compatibility) OpenGL context on a small double-buffered X window of the
// test's own X server, made current on the calling thread. Create the XvfbServer first;
// the context opens the display named by DISPLAY.
#pragma once

#include <memory>
#include <string>

namespace testsupport {

class GlContext {
 public:
  GlContext(int width, int height);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // True once the context exists and is current.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void SwapBuffers();
  // Binds the context to its window again, or releases it from the calling thread.
  bool MakeCurrent();
  void Release();
  // The driver's entry-point lookup (glXGetProcAddressARB).
  static void* ProcAddress(const char* name);

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  int width_;
  int height_;
  bool ok_ = false;
  std::string error_;
};

}  // namespace testsupport
