// A document path's folder and name, on this system's rules: '/' everywhere; on Windows
// also '\\', drive letters and long-path prefixes.
#include <gtest/gtest.h>

#include "platform/core/path_parts.h"

namespace {

struct PathCase {
  std::string path, folder, name;
};

TEST(PathPartsTest, FolderAndNameFollowThisSystemsRules) {
  // The separator before the name belongs to neither part, except at a root, where the folder
  // keeps it: "/x.van" gives "/". A path ending in a separator has an empty name. Outside Windows,
  // backslash and colon are ordinary characters, so "C:x.van" is all name.
  const PathCase cases[] = {
      {"x.van", "", "x.van"},
      {"/x.van", "/", "x.van"},
      {"/home/u/x.van", "/home/u", "x.van"},
      {"dir/x.van", "dir", "x.van"},
      {"dir/", "dir", ""},
#ifdef _WIN32
      {"C:\\x.van", "C:\\", "x.van"},
      {"C:/x.van", "C:/", "x.van"},
      {"C:x.van", "C:", "x.van"},
      {"C:\\docs\\x.van", "C:\\docs", "x.van"},
      {"\\x.van", "\\", "x.van"},
      {"dir\\x.van", "dir", "x.van"},
      {"\\\\server\\share\\x.van", "\\\\server\\share", "x.van"},
#else
      {"C:\\x.van", "", "C:\\x.van"},
      {"C:x.van", "", "C:x.van"},
      {"a:/x.van", "a:", "x.van"},
      {"dir\\x.van", "", "dir\\x.van"},
#endif
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(platform::FolderOf(c.path), c.folder);
    EXPECT_EQ(platform::BaseName(c.path), c.name);
  }
}

TEST(PathPartsTest, ALongPathPrefixIsDropped) {
  // In the UNC form the prefix gives way to two backslashes, so the result is again a server path.
  // Paths without the prefix come back unchanged, and the bare prefix leaves an empty string.
  // These cases hold on every system.
  const struct {
    std::string final, shown;
  } cases[] = {
      {"\\\\?\\C:\\docs\\x.van", "C:\\docs\\x.van"},
      {"\\\\?\\UNC\\server\\share\\x.van", "\\\\server\\share\\x.van"},
      {"C:\\docs\\x.van", "C:\\docs\\x.van"},
      {"\\\\server\\share\\x.van", "\\\\server\\share\\x.van"},
      {"\\\\?\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.final);
    EXPECT_EQ(platform::WithoutLongPathPrefix(c.final), c.shown);
  }
}

}  // namespace
