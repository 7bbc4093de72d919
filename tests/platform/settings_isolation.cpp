// The settings file goes to a configuration folder of the test process's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixture.h"

void IsolateSettings() {
  const auto config = std::filesystem::temp_directory_path() /
                      ("platform-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(config);
  std::filesystem::create_directories(config);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

void RemoveIsolatedSettings() { std::filesystem::remove_all(std::getenv("XDG_CONFIG_HOME")); }
