// Sync objects against the recording layer: when the context has them, and which syncs the
// view keeps and deletes around its flushes and swaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/wgl.h"
#include "tests/view/gl_recorder.h"
#include "view/gl_extensions.h"
#include "view/gl_headers.h"
#include "view/kept_syncs.h"

namespace {

// The syncs handed out (1, 2, 3, ...) and deleted, in order.
std::vector<std::uintptr_t> created;
std::vector<std::uintptr_t> deleted;

// The handle is the running count: the argument is computed before the push, so the first sync is
// 1, the second 2, and no handle is null. The numbers in the expectations below are therefore
// creation order.
GLsync APIENTRY FenceSync(GLenum, GLbitfield) {
  created.push_back(created.size() + 1);
  return reinterpret_cast<GLsync>(created.back());
}
void APIENTRY DeleteSync(GLsync sync) { deleted.push_back(reinterpret_cast<std::uintptr_t>(sync)); }

PROC SyncEntryPoint(const char* name) {
  if (std::strcmp(name, "glFenceSync") == 0) return reinterpret_cast<PROC>(FenceSync);
  if (std::strcmp(name, "glDeleteSync") == 0) return reinterpret_cast<PROC>(DeleteSync);
  return nullptr;
}

class SyncTest : public testing::Test {
 protected:
  // This version and renderer are a pair that StartKeepingSyncs accepts; tests that need a refusal
  // override one or both.
  void SetUp() override {
    glrecorder::Reset();
    glrecorder::SetVersion("4.5 (Compatibility Profile) Mesa 22.3.6");
    glrecorder::SetRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
    platform::SetProcAddressLookup(SyncEntryPoint);
    created.clear();
    deleted.clear();
  }
  // Kept syncs live outside the fixture, so they are dropped here, or the next test would start
  // with this one's.
  void TearDown() override {
    DeleteKeptSyncs();
    platform::SetProcAddressLookup({});
  }
};

TEST_F(SyncTest, SyncObjectsComeWithVersion32OrTheExtension) {
  struct Case {
    const char* version;
    const char* extensions;
    bool expected;
  };
  // "10.0" would lose to "3.2" if compared as text, and "1.10" must fail on its major number
  // although its minor one exceeds 2. The extension counts only as a whole name, so
  // GL_ARB_sync_extra does not make up for version 3.1.
  const Case cases[] = {
      {"3.2 Mesa 22.3.6", nullptr, true},
      {"4.5 (Compatibility Profile) Mesa 22.3.6", "GL_EXT_foo", true},
      {"10.0", nullptr, true},
      {"3.1 Mesa", "GL_EXT_foo GL_ARB_sync", true},
      {"3.1 Mesa", "GL_ARB_sync_extra", false},
      {"2.1 Mesa 22.3.6", "GL_ARB_multitexture", false},
      {"1.10", nullptr, false},
      {nullptr, nullptr, false},
      {"OpenGL", nullptr, false},
  };
  for (const Case& c : cases) {
    glrecorder::SetVersion(c.version);
    glrecorder::SetExtensions(c.extensions);
    EXPECT_EQ(LoadSyncObjects(), c.expected)
        << (c.version ? c.version : "(null)") << " / " << (c.extensions ? c.extensions : "");
  }
  platform::SetProcAddressLookup([](const char* name) {
    return std::strcmp(name, "glDeleteSync") == 0 ? nullptr : SyncEntryPoint(name);
  });
  // 3.2 passes the version check, so the refusal can only come from the missing glDeleteSync.
  glrecorder::SetVersion("3.2");
  EXPECT_FALSE(LoadSyncObjects()) << "an entry point the driver lacks";
}

// Two frames of two flushes each, then the teardown: each frame's syncs (its flushes' and
// its swap's) go at the swap after next, the rest at the teardown.
TEST_F(SyncTest, AFramesSyncsGoOneSwapLaterAndTheRestAtTheTeardown) {
  ASSERT_TRUE(StartKeepingSyncs());
  FlushKeepingSync();
  FlushKeepingSync();
  KeepSyncAfterSwap();
  // The first swap makes sync 3 and has no earlier frame to delete.
  EXPECT_TRUE(deleted.empty());
  FlushKeepingSync();
  FlushKeepingSync();
  KeepSyncAfterSwap();
  EXPECT_EQ(deleted, (std::vector<std::uintptr_t>{1, 2, 3}));
  FlushKeepingSync();
  DeleteKeptSyncs();
  // Sync 7 belongs to the unfinished frame and goes first; the last swapped frame's 4, 5 and 6
  // follow.
  EXPECT_EQ(deleted, (std::vector<std::uintptr_t>{1, 2, 3, 7, 4, 5, 6}));
  // Five flushes were asked for, so neither the swaps nor the teardown flush by themselves.
  EXPECT_EQ(glrecorder::CallsNamed("glFlush").size(), 5u);

  FlushKeepingSync();
  KeepSyncAfterSwap();
  EXPECT_EQ(created.size(), 7u) << "nothing is kept after the teardown";
}

TEST_F(SyncTest, OtherDriversAndContextsWithoutSyncsOnlyFlush) {
  // The first two and the null renderer fail on the renderer despite a sufficient version; the
  // third has the right renderer but version 2.1 and no extension string.
  const char* const renderers[][2] = {{"Mesa Intel(R) UHD Graphics 620", "4.6"},
                                      {"softpipe", "4.5"},
                                      {"llvmpipe (LLVM 15.0.6, 256 bits)", "2.1"},
                                      {nullptr, "4.5"}};
  for (const auto& [renderer, version] : renderers) {
    glrecorder::SetRenderer(renderer);
    glrecorder::SetVersion(version);
    EXPECT_FALSE(StartKeepingSyncs()) << (renderer ? renderer : "(null)") << " " << version;
    FlushKeepingSync();
    KeepSyncAfterSwap();
    DeleteKeptSyncs();
  }
  EXPECT_TRUE(created.empty());
  EXPECT_TRUE(deleted.empty());
  // The log is not cleared between rounds: one flush from each of the four.
  EXPECT_EQ(glrecorder::CallsNamed("glFlush").size(), 4u);
}

}  // namespace
