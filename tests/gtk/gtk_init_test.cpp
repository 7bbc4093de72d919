// Start-up without an X display: the backend is not created and says why in one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/gtk/gtk_backend.h"

namespace {

void CreateAndReport(const char* display) {
  if (display) {
    setenv("DISPLAY", display, 1);
  } else {
    unsetenv("DISPLAY");
  }
  unsetenv("WAYLAND_DISPLAY");
  int argc = 1;
  char name[] = "vantorel";
  char* args[] = {name, nullptr};
  char** argv = args;
  std::string error;
  auto backend = platform::CreateGtkBackend(argc, argv, error);
  if (backend) std::exit(0);
  std::fprintf(stderr, "%s\n", error.c_str());
  std::exit(1);
}

TEST(GtkInitDeathTest, NoDisplayFailsWithAReason) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(CreateAndReport(nullptr), ::testing::ExitedWithCode(1), "GTK: cannot open display");
  EXPECT_EXIT(CreateAndReport(":4711"), ::testing::ExitedWithCode(1),
              "GTK: cannot open display \":4711\"");
}

}  // namespace
