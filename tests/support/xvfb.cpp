#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace testsupport {
namespace {

// The script that starts the server, waits until it answers and retries when it does not;
// it prints the display once the server answers and keeps it until SIGTERM.
constexpr const char* kPrivateXvfb = VANTOREL_PRIVATE_XVFB;

// Three tries of up to 30 s each in the script, and some slack.
constexpr int kStartTimeoutMs = 100000;

// Reads the one line (":N") the script prints once its server answers.
std::string ReadDisplay(int fd, int timeoutMs) {
  std::string line;
  pollfd pfd{fd, POLLIN, 0};
  while (poll(&pfd, 1, timeoutMs) > 0) {
    char c;
    if (read(fd, &c, 1) != 1 || c == '\n') break;
    line += c;
  }
  return line;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test that crashes takes its server with it
    dup2(fds[1], 1);
    int devnull = open("/dev/null", O_RDWR);
    dup2(devnull, 0);
    dup2(devnull, 2);
    execlp("bash", "bash", kPrivateXvfb, screen.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    error_ = "fork failed";
    return;
  }
  const std::string display = ReadDisplay(fds[0], kStartTimeoutMs);
  close(fds[0]);
  if (display.empty()) {
    error_ = std::string("Xvfb did not start through ") + kPrivateXvfb +
             " (are the xvfb and x11-utils packages installed?)";
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return;
  }
  display_ = display;
  setenv("DISPLAY", display_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);  // the script ends its server and then itself
  waitpid(pid_, nullptr, 0);
}

}  // namespace testsupport
