// llvmpipe's rasterizer threads: the rule, and the setting made for the screen GTK opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/gtk/rasterizer_threads.h"
#include "tests/support/xvfb.h"

namespace {

using platform::gtk::kRasterizerThreads;
using platform::gtk::RasterizerThreadsFor;

// Checks the thread count first as a pure function of pixels and processors, then as the
// LP_NUM_THREADS value set for a real Xvfb screen. ChosenFor starts the server, makes the choice
// and reads the variable back. As the environment is shared by the whole process, the fixture
// clears the variable around each test.
TEST(RasterizerThreadsRule, NoneUpTo1280x1024AndAFewBeyondWhereProcessorsAllow) {
  struct Case {
    long pixels;
    long processors;
    int threads;
  };
  // 1280 x 1024 is 1310720 pixels and still gives 0; one pixel more gives kRasterizerThreads. Two
  // processors cut that to 1, and one gives 0, as does -1, which sysconf returns on failure.
  const Case cases[] = {
      {640L * 480, 16, 0},
      {1280L * 1024, 16, 0},
      {1280L * 1024 + 1, 16, kRasterizerThreads},
      {1920L * 1080, 16, kRasterizerThreads},
      {3840L * 2160, 64, kRasterizerThreads},
      {1920L * 1080, 2, 1},
      {1920L * 1080, 1, 0},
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
  // Computed from this machine's processor count, so the test holds on any host.
  const std::string large =
      std::to_string(RasterizerThreadsFor(1920L * 1080, sysconf(_SC_NPROCESSORS_ONLN)));
  EXPECT_EQ(ChosenFor(1920, 1080, false), large);
  // A value left from the previous call would count as the user's own and be kept.
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(ChosenFor(1920, 1080, true), large);
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(ChosenFor(1280, 1024, false), "0");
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
