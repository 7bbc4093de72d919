// Documents whose path is longer than MAX_PATH: opened at start, opened and saved through
// the dialogs, and asked about before an existing one is emptied. The file calls are those
// of a Windows without long-path support (a stand-in, since Wine takes any length), so
// what works here works there too.
#include <filesystem>
#include <random>

#include "fixture.h"
#include "tests/platform/long_paths_windows.h"

namespace {

namespace fs = std::filesystem;

class LongPathTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    root = fs::temp_directory_path() / ("long-paths-" + std::to_string(std::random_device{}()));
    // Folders of 60 characters until the file's path is 300 characters long.
    fs::path folder = root;
    while (folder.string().size() < 300 - 70) folder /= std::string(60, 'f');
    fs::create_directories(folder);
    const std::string name = "doc.van";
    const std::size_t fill = 300 - folder.string().size() - 1 - name.size();
    path = (folder / (std::string(fill, 'd') + name)).string();
    ASSERT_EQ(path.size(), 300u);
    long_paths::UseLegacyPathLimit(true);
  }
  void TearDown() override {
    long_paths::UseLegacyPathLimit(false);
    long_paths::RemoveTree(root.string());
    PlatformTest::TearDown();
  }
  std::string Title() const { return fake.Native(FrameNative()).title; }
  std::string Name() const { return fs::path(path).filename().string(); }
  void Write(const std::string& content) { ASSERT_TRUE(long_paths::WriteWholeFile(path, content)); }

  fs::path root;
  std::string path;
};

TEST_F(LongPathTest, TheStartFileOpens) {
  Write("");
  ASSERT_TRUE(StartProgram({path}));
  PumpAll();
  EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes.front().text;
  EXPECT_EQ(Title(), Name() + " - Test");
}

TEST_F(LongPathTest, OpenAndSaveAsWorkThroughTheDialogs) {
  ASSERT_TRUE(StartProgram());
  fake.ScriptFileDialogAnswer(path);
  fake.QueueCommand(FrameNative(), ID_FILE_SAVE_AS);
  PumpAll();
  EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes.front().text;
  EXPECT_EQ(long_paths::FileSize(path), 0) << "Save As made the file";

  fake.QueueCommand(FrameNative(), ID_FILE_NEW);
  PumpAll();
  fake.ScriptFileDialogAnswer(path);
  fake.QueueCommand(FrameNative(), ID_FILE_OPEN);
  PumpAll();
  EXPECT_TRUE(fake.messageBoxes.empty()) << fake.messageBoxes.front().text;
  EXPECT_EQ(Title(), Name() + " - Test");
}

// Emptying a file with content is asked about, also where the path is long; No keeps it.
TEST_F(LongPathTest, SaveOntoALongPathAsksBeforeEmptyingIt) {
  Write("content");
  ASSERT_TRUE(StartProgram());
  fake.ScriptFileDialogAnswer(path);
  fake.ScriptMessageBoxAnswer(IDNO);
  fake.QueueCommand(FrameNative(), ID_FILE_SAVE_AS);
  PumpAll();
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(long_paths::FileSize(path), 7) << "the file keeps its content";
}

}  // namespace
