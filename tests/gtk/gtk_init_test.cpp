// Start-up without a display: the backend is not created and says why, naming each display
// GDK tried.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/gtk/gtk_backend.h"

namespace {

struct Environment {
  const char* gdkBackend;
  const char* waylandDisplay;
  const char* display;
  bool runtimeDir = true;  // XDG_RUNTIME_DIR set (to an empty folder)
};

void Put(const char* name, const char* value) {
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

void CreateAndReport(const Environment& environment, const char* runtimeDir) {
  Put("GDK_BACKEND", environment.gdkBackend);
  Put("WAYLAND_DISPLAY", environment.waylandDisplay);
  Put("DISPLAY", environment.display);
  Put("XDG_RUNTIME_DIR", environment.runtimeDir ? runtimeDir : nullptr);  // no socket in it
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

// Each start-up without a display names, in the program's language, the displays it
// tried (those GDK_BACKEND allows, Wayland only with a runtime folder) and what the
// program needs.
TEST(GtkInitDeathTest, NoDisplayFailsNamingEachDisplayTried) {
  // "fast": the child is forked, not the program run again, which qemu-user cannot do
  // for an arm64 test program.
  GTEST_FLAG_SET(death_test_style, "fast");
  char runtimeDir[] = "/tmp/vantorel-runtime-XXXXXX";
  ASSERT_NE(mkdtemp(runtimeDir), nullptr);
  const std::string noWayland =
      "Wayland ﾃﾞｨｽﾌﾟﾚｲ「wayland-0」に接続できません \\(環境変数 WAYLAND_DISPLAY が設定されていません\\)。";
  const std::string namedWayland = "Wayland ﾃﾞｨｽﾌﾟﾚｲ「wayland-4711」に接続できません。";
  const std::string noX = "X ﾃﾞｨｽﾌﾟﾚｲがありません \\(環境変数 DISPLAY が設定されていません\\)。";
  const std::string namedX = "X ﾃﾞｨｽﾌﾟﾚｲ「:4711」に接続できません。";
  const std::string needsEither = "Vantorel の実行には Wayland ﾃﾞｨｽﾌﾟﾚｲか X ﾃﾞｨｽﾌﾟﾚｲが必要です。";
  const std::string needsX = "Vantorel の実行には X ﾃﾞｨｽﾌﾟﾚｲが必要です。"
                             "Wayland のﾃﾞｽｸﾄｯﾌﾟでは Xwayland が X ﾃﾞｨｽﾌﾟﾚｲを提供します。";
  const std::string needsWayland =
      "Vantorel の実行には Wayland ﾃﾞｨｽﾌﾟﾚｲが必要です \\(GDK_BACKEND が X を除いています\\)。";
  const struct {
    Environment environment;
    std::string message;
  } cases[] = {
      {{nullptr, nullptr, nullptr}, noWayland + "\n" + noX + "\n" + needsEither},
      {{nullptr, "wayland-4711", ":4711"}, namedWayland + "\n" + namedX + "\n" + needsEither},
      {{"x11", "wayland-4711", ":4711"}, namedX + "\n" + needsX},
      {{"x11", nullptr, nullptr}, noX + "\n" + needsX},
      {{"wayland", "wayland-4711", ":4711"}, namedWayland + "\n" + needsWayland},
      {{"x11,wayland", "wayland-4711", ":4711"}, namedWayland + "\n" + namedX + "\n" + needsEither},
      {{nullptr, "wayland-4711", ":4711", false}, namedX + "\n" + needsX},
  };
  for (const auto& c : cases) {
    const Environment& e = c.environment;
    SCOPED_TRACE(std::string("GDK_BACKEND=") + (e.gdkBackend ? e.gdkBackend : "(unset)") +
                 " WAYLAND_DISPLAY=" + (e.waylandDisplay ? e.waylandDisplay : "(unset)") +
                 " DISPLAY=" + (e.display ? e.display : "(unset)") +
                 (e.runtimeDir ? "" : " XDG_RUNTIME_DIR unset"));
    EXPECT_EXIT(CreateAndReport(e, runtimeDir), ::testing::ExitedWithCode(1), "^" + c.message + "\n$");
  }
  rmdir(runtimeDir);
}

}  // namespace
