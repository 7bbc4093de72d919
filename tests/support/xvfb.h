// A private X server for one test process: starts it through scripts/private-xvfb.sh (which
// waits until the server answers and retries when it does not), points DISPLAY at it and
// stops it again. Tests that need X create one XvfbServer (usually in a global
// environment or a fixture), so tests can run in parallel without sharing a display.
#pragma once

#include <string>
#include <sys/types.h>

namespace testsupport {

class XvfbServer {
 public:
  // Starts the server with one screen of the given size; sets DISPLAY on success.
  explicit XvfbServer(int width = 1280, int height = 1024);
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool running() const { return pid_ > 0 && !display_.empty(); }
  // ":N", or "" when the server could not be started.
  const std::string& display() const { return display_; }
  // Why the server could not be started.
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
};

}  // namespace testsupport
