// LoadExtension against the recording layer: the extension string is the test's, and the
// platform lookup is replaced by one that records the names asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wgl.h"
#include "tests/view/gl_recorder.h"
#include "view/arb_entry_points.h"
#include "view/gl_extensions.h"

namespace {

// The 34 names in the order they must be requested. The tests compare the whole list and also rely
// on its end: glMultiTexCoord4svARB is last and glMultiTexCoord4sARB just before it.
const std::vector<std::string> kMultitextureOrder = {
    "glActiveTextureARB",    "glClientActiveTextureARB", "glMultiTexCoord1dARB",
    "glMultiTexCoord1dvARB", "glMultiTexCoord1fARB",     "glMultiTexCoord1fvARB",
    "glMultiTexCoord1iARB",  "glMultiTexCoord1ivARB",    "glMultiTexCoord1sARB",
    "glMultiTexCoord1svARB", "glMultiTexCoord2dARB",     "glMultiTexCoord2dvARB",
    "glMultiTexCoord2fARB",  "glMultiTexCoord2fvARB",    "glMultiTexCoord2iARB",
    "glMultiTexCoord2ivARB", "glMultiTexCoord2sARB",     "glMultiTexCoord2svARB",
    "glMultiTexCoord3dARB",  "glMultiTexCoord3dvARB",    "glMultiTexCoord3fARB",
    "glMultiTexCoord3fvARB", "glMultiTexCoord3iARB",     "glMultiTexCoord3ivARB",
    "glMultiTexCoord3sARB",  "glMultiTexCoord3svARB",    "glMultiTexCoord4dARB",
    "glMultiTexCoord4dvARB", "glMultiTexCoord4fARB",     "glMultiTexCoord4fvARB",
    "glMultiTexCoord4iARB",  "glMultiTexCoord4ivARB",    "glMultiTexCoord4sARB",
    "glMultiTexCoord4svARB"};

// The 19 names in request order; glIsProgramARB being last matters to the tests that look at the
// end of the group.
const std::vector<std::string> kFragmentProgramOrder = {
    "glProgramStringARB",
    "glBindProgramARB",
    "glDeleteProgramsARB",
    "glGenProgramsARB",
    "glProgramEnvParameter4dARB",
    "glProgramEnvParameter4dvARB",
    "glProgramEnvParameter4fARB",
    "glProgramEnvParameter4fvARB",
    "glProgramLocalParameter4dARB",
    "glProgramLocalParameter4dvARB",
    "glProgramLocalParameter4fARB",
    "glProgramLocalParameter4fvARB",
    "glGetProgramEnvParameterdvARB",
    "glGetProgramEnvParameterfvARB",
    "glGetProgramLocalParameterdvARB",
    "glGetProgramLocalParameterfvARB",
    "glGetProgramivARB",
    "glGetProgramStringARB",
    "glIsProgramARB"};

// GL_EXT_foo is listed so that a name the driver offers but LoadExtension does not handle can be
// tried.
constexpr const char* kBothExtensions = "GL_EXT_foo GL_ARB_multitexture GL_ARB_fragment_program";

class LoadExtensionTest : public testing::Test {
 protected:
  // The entry points are globals that outlast a test. The last one of each group is nulled here,
  // so finding it set later proves that this test's load reached the end.
  void SetUp() override {
    glrecorder::Reset();
    glrecorder::SetExtensions(kBothExtensions);
    arb::glMultiTexCoord4svARB = nullptr;
    arb::glIsProgramARB = nullptr;
    LookUpEverythingBut("");
  }
  // The installed lookup holds a pointer to this fixture, so it must be gone before the fixture is
  // destroyed.
  void TearDown() override { platform::SetProcAddressLookup({}); }

  // A driver that knows every entry point except `missing`.
  void LookUpEverythingBut(std::string missing) {
    requested_.clear();
    // The name is captured by value because the lookup runs after this function has returned.
    platform::SetProcAddressLookup([this, missing](const char* name) -> PROC {
      // Recorded before the answer is chosen, so a missing entry point also appears in the list.
      requested_.push_back(name);
      return name == missing ? nullptr : glrecorder::AnyEntryPoint();
    });
  }

  std::vector<std::string> requested_;
};

TEST_F(LoadExtensionTest, FetchesEachGroupInItsOrder) {
  EXPECT_TRUE(LoadExtension("GL_ARB_multitexture"));
  EXPECT_EQ(requested_, kMultitextureOrder);
  EXPECT_NE(arb::glMultiTexCoord4svARB, nullptr);

  // Without this the second comparison would still see the multitexture names.
  requested_.clear();
  EXPECT_TRUE(LoadExtension("GL_ARB_fragment_program"));
  EXPECT_EQ(requested_, kFragmentProgramOrder);
  EXPECT_NE(arb::glIsProgramARB, nullptr);
}

TEST_F(LoadExtensionTest, AMissingEntryPointFailsAndKeepsTheEarlierOnes) {
  LookUpEverythingBut("glMultiTexCoord4sARB");
  EXPECT_FALSE(LoadExtension("GL_ARB_multitexture"));
  // The fetch stops at the missing one; the last entry point is never asked for.
  ASSERT_FALSE(requested_.empty());
  EXPECT_EQ(requested_.back(), "glMultiTexCoord4sARB");
  // The missing name is the 33rd of 34, so 33 requests show that the fetch stopped right there.
  EXPECT_EQ(requested_.size(), kMultitextureOrder.size() - 1);
  // A failed load does not undo itself: entry points fetched before the gap stay set, so one
  // non-null pointer does not mean that its group is complete.
  EXPECT_NE(arb::glActiveTextureARB, nullptr);
  EXPECT_NE(arb::glMultiTexCoord4ivARB, nullptr);
  EXPECT_EQ(arb::glMultiTexCoord4sARB, nullptr);
  EXPECT_EQ(arb::glMultiTexCoord4svARB, nullptr);
}

TEST_F(LoadExtensionTest, TheLastEntryPointMissingStillFails) {
  // Nothing follows the last name, so its own result has to be checked for the load to fail.
  LookUpEverythingBut("glMultiTexCoord4svARB");
  EXPECT_FALSE(LoadExtension("GL_ARB_multitexture"));
  LookUpEverythingBut("glIsProgramARB");
  EXPECT_FALSE(LoadExtension("GL_ARB_fragment_program"));
  EXPECT_NE(arb::glGetProgramStringARB, nullptr);
}

TEST_F(LoadExtensionTest, NamesNotListedOrUnknownFetchNothing) {
  // The listed name only begins with the wanted one, and that must not count as a match.
  glrecorder::SetExtensions("GL_EXT_foo GL_ARB_multitexture_extra");
  EXPECT_FALSE(LoadExtension("GL_ARB_multitexture"));
  glrecorder::SetExtensions(nullptr);
  EXPECT_FALSE(LoadExtension("GL_ARB_fragment_program"));
  glrecorder::SetExtensions(kBothExtensions);
  EXPECT_FALSE(LoadExtension("GL_EXT_foo"));
  // Names are matched with regard to case.
  EXPECT_FALSE(LoadExtension("gl_arb_multitexture"));
  EXPECT_FALSE(LoadExtension(nullptr));
  EXPECT_TRUE(requested_.empty());
  // The extension string is queried every time, even for a null name.
  EXPECT_EQ(glrecorder::CallsNamed("glGetString").size(), 5u);
}

}  // namespace
