// llvmpipe's rasterizer threads: the rule, and the setting made for the screen GTK opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gtk/rasterizer_threads.h"
#include "tests/support/xvfb.h"

namespace {

using platform::gtk::RasterizerThreadsFor;

// The counts measured for each size of screen: 3 keep Phong at the display's pace up to
// 2560x1600, 5 at 3840x2160.
TEST(RasterizerThreadsRule, NoneUpTo1280x1024ThreeUpTo2560x1600FiveBeyondWhereProcessorsAllow) {
  struct Case {
    long pixels;
    long processors;
    int threads;
  };
  const Case cases[] = {
      {640L * 480, 16, 0},
      {1280L * 1024, 16, 0},
      {1280L * 1024 + 1, 16, 3},
      {1920L * 1080, 16, 3},
      {2560L * 1600, 16, 3},
      {2560L * 1600 + 1, 16, 5},
      {3840L * 2160, 64, 5},
      {3840L * 2160, 5, 4},
      {3840L * 2160, 4, 3},
      {1920L * 1080, 2, 1},
      {1920L * 1080, 1, 0},
      {3840L * 2160, 1, 0},
      {1920L * 1080, -1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RasterizerThreadsFor(c.pixels, c.processors), c.threads)
        << c.pixels << " pixels, " << c.processors << " processors";
}

// LP_NUM_THREADS after choosing for an Xvfb of the given size ("" for unset); the display is
// named by DISPLAY or, with `asArgument`, by --display among the arguments.
std::string ChosenFor(int width, int height, bool asArgument) {
  testsupport::XvfbServer server(width, height);
  EXPECT_TRUE(server.running()) << server.error();
  std::string option = "--display=" + server.display();
  // Points DISPLAY elsewhere, so the right size can only come from the --display argument.
  if (asArgument) setenv("DISPLAY", ":4711", 1);
  char name[] = "vantorel";
  char* args[] = {name, option.data(), nullptr};
  platform::gtk::ChooseSoftwareRasterizerThreads(asArgument ? 2 : 1, args);
  const char* value = std::getenv("LP_NUM_THREADS");
  return value ? value : "";
}

class RasterizerThreadsSetting : public testing::Test {
 protected:
  void SetUp() override { unsetenv("LP_NUM_THREADS"); }
  void TearDown() override { unsetenv("LP_NUM_THREADS"); }
};

TEST_F(RasterizerThreadsSetting, FollowsTheSizeOfTheScreenGtkWillOpen) {
  const std::string large =
      std::to_string(RasterizerThreadsFor(1920L * 1080, sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(ChosenFor(1920, 1080, false), large);
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(ChosenFor(1920, 1080, true), large);
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(ChosenFor(1280, 1024, false), "0");
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(ChosenFor(3840, 2160, false),
            std::to_string(RasterizerThreadsFor(3840L * 2160, sysconf(_SC_NPROCESSORS_ONLN))));
}

TEST_F(RasterizerThreadsSetting, TheUsersOwnValueWinsAndNoDisplaySetsNothing) {
  setenv("LP_NUM_THREADS", "7", 1);
  EXPECT_EQ(ChosenFor(1920, 1080, false), "7");
  unsetenv("LP_NUM_THREADS");
  setenv("DISPLAY", ":4711", 1);
  char name[] = "vantorel";
  char* args[] = {name, nullptr};
  platform::gtk::ChooseSoftwareRasterizerThreads(1, args);
  EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr);
}

}  // namespace
