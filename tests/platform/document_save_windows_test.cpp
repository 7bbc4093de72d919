// Save As onto Windows names that cannot take the document: the message says what is
// wrong with the file (read-only, a device's name) and the folder only when it is the
// cause. Run under Wine with the fake backend's dialogs and boxes.
#include <filesystem>
#include <fstream>
#include <random>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

class DocumentSaveWindowsTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dir = fs::temp_directory_path() / ("documents-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    ASSERT_TRUE(StartProgram());
  }
  void TearDown() override {
    for (const auto& entry : fs::directory_iterator(dir)) {
      fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove_all(dir);
    PlatformTest::TearDown();
  }
  // The box shown by Save As onto `path`, "" when the save went through.
  std::string SaveAsMessage(const std::string& path) {
    fake.messageBoxes.clear();
    fake.ScriptFileDialogAnswer(path);
    fake.QueueCommand(FrameNative(), ID_FILE_SAVE_AS);
    PumpAll();
    return fake.messageBoxes.empty() ? "" : fake.messageBoxes.back().text;
  }
  static std::string Message(UINT id, const std::string& path) {
    return platform::FormatString1(platform::LoadStringResource(id), path);
  }

  fs::path dir;
};

TEST_F(DocumentSaveWindowsTest, TheMessageSaysWhatIsWrongWithTheFile) {
  const fs::path readOnly = dir / "read-only.van";
  std::ofstream(readOnly).close();
  fs::permissions(readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const struct Case {
    std::string name;
    UINT message;  // 0: saved
  } cases[] = {
      {readOnly.filename().string(), AFX_IDP_SAVE_READ_ONLY},
      {"CON", AFX_IDP_SAVE_NOT_A_FILE},
      {"nul", AFX_IDP_SAVE_NOT_A_FILE},
      {"aux.txt", AFX_IDP_SAVE_NOT_A_FILE},
      {"Com1.van", AFX_IDP_SAVE_NOT_A_FILE},
      {"LPT9 .van", AFX_IDP_SAVE_NOT_A_FILE},
      {"CONOUT$", AFX_IDP_SAVE_NOT_A_FILE},
      {"fehlt\\x.van", AFX_IDP_FAILED_TO_SAVE_DOC},  // the folder is missing
      {"console.van", 0},                            // only the whole name is a device's
      {"com10.van", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / c.name).string();
    EXPECT_EQ(SaveAsMessage(path), c.message ? Message(c.message, path) : "");
  }
}

}  // namespace
