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

// Each start-up without a display names the display it tried, in the program's language,
// and says that the program needs X, which Xwayland provides on a Wayland desktop.
TEST(GtkInitDeathTest, NoDisplayFailsWithAReason) {
  // "fast": the child is forked, not the program run again, which qemu-user cannot do
  // for an arm64 test program.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string needsX = "Vantorel の実行には X ﾃﾞｨｽﾌﾟﾚｲが必要です。"
                             "Wayland のﾃﾞｽｸﾄｯﾌﾟでは Xwayland が X ﾃﾞｨｽﾌﾟﾚｲを提供します。";
  const struct {
    const char* display;
    std::string firstLine;
  } cases[] = {
      {nullptr, "X ﾃﾞｨｽﾌﾟﾚｲがありません \\(環境変数 DISPLAY が設定されていません\\)。"},
      {":4711", "X ﾃﾞｨｽﾌﾟﾚｲ「:4711」に接続できません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "(DISPLAY not set)");
    EXPECT_EXIT(CreateAndReport(c.display), ::testing::ExitedWithCode(1), c.firstLine + "\n" + needsX);
  }
}

}  // namespace
