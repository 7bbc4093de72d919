// The settings file: created on first read, left alone when it is unusable.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public PlatformTest {
 protected:
  fs::path Dir() const { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "quenlith"; }
  fs::path File() const { return Dir() / "Vantorel.conf"; }
  void Write(const std::string& text) {
    fs::create_directories(Dir());
    std::ofstream(File(), std::ios::binary) << text;
  }
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  platform::SettingsStore store{"quenlith", "Vantorel"};
};

TEST_F(SettingsStoreTest, ReadingAMissingValueCreatesItsGroupOnly) {
  EXPECT_EQ(store.FilePath(), File().string());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
  EXPECT_EQ(Read(), "[Settings]\n");
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 3), 3);
  EXPECT_EQ(Read(), "[Settings]\n") << "an existing group is not written again";
}

TEST_F(SettingsStoreTest, ExistingValuesAreReadAndOtherContentKept) {
  Write("# mine\n[Other]\nx=1\n[Settings]\nPreviewPages=4\n");
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 4);
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "Missing", 8), 8);
  EXPECT_EQ(store.GetIntCreatingGroup("Other", "x", 0), 1);
  EXPECT_EQ(store.GetIntCreatingGroup("New", "y", 2), 2);
  EXPECT_EQ(Read(), "# mine\n[Other]\nx=1\n[Settings]\nPreviewPages=4\n[New]\n");
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 6));
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 6);
}

TEST_F(SettingsStoreTest, UnusableFilesAreLeftAsTheyAreAndDefaultsUsed) {
  const std::string corrupt[] = {"not a key file\n", "[Settings\n", "key=outside a group\n",
                                 "[Settings]\nPreviewPages=lots\n"};
  for (const std::string& text : corrupt) {
    SCOPED_TRACE(text);
    Write(text);
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
    EXPECT_EQ(Read(), text) << "byte for byte";
  }
}

TEST_F(SettingsStoreTest, APathThatIsNotAFileIsLeftAlone) {
  fs::create_directories(File());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
  EXPECT_TRUE(fs::is_directory(File()));
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeGivesDefaults) {
  fs::create_directories(Dir().parent_path());
  std::ofstream(Dir()) << "in the way";  // the company folder is a file
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 5), 5);
  EXPECT_TRUE(fs::is_regular_file(Dir()));
}

TEST_F(SettingsStoreTest, StartUpLeavesTheSettingsGroupWithoutValues) {
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(Read(), "[Settings]\n");
}

}  // namespace
