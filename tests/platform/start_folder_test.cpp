// Where Open starts when no folder has been used yet: the current folder, named in UTF-8
// whatever the system's code page (on Windows a non-ASCII folder name must not come out
// in the ANSI code page or stop the program).
#include <filesystem>
#include <random>
#include <string>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class StartFolderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    previous = fs::current_path();
    folder = fs::temp_directory_path() / fs::path(u8"vantorel-書類-");
    folder += std::to_string(std::random_device{}());  // apart from other runs
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    PlatformTest::TearDown();
  }
  fs::path previous, folder;
};

TEST_F(StartFolderTest, OpenStartsInTheCurrentFolderNamedInUtf8) {
  ASSERT_TRUE(StartProgram());
  fake.ScriptFileDialogAnswer(std::nullopt);
  fake.QueueCommand(FrameNative(), ID_FILE_OPEN);
  PumpAll();
  ASSERT_EQ(fake.fileDialogs.size(), 1u);
  EXPECT_EQ(fake.fileDialogs[0].folder, Utf8(fs::current_path()));
  EXPECT_NE(fake.fileDialogs[0].folder.find("書類"), std::string::npos);
}

}  // namespace
