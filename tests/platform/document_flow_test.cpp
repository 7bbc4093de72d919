// New, Open, Save and Save As through the application, the document and the file dialogs.
#include <filesystem>
#include <fstream>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;

class DocumentFlowTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    dir = fs::path(std::getenv("XDG_CONFIG_HOME")) / "documents";
    fs::create_directories(dir);
    ASSERT_TRUE(StartProgram());
    document = dynamic_cast<CTestDoc*>(Frame()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    TheLog().Clear();
  }
  // A fresh program that has not started yet.
  void SetUpWithoutProgram() { PlatformTest::SetUp(); }
  void Command(UINT id) {
    fake.QueueCommand(FrameNative(), id);
    PumpAll();
  }
  std::string Caption() const { return fake.Native(FrameNative()).title; }
  std::string MakeFile(const std::string& name, const std::string& content) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }

  fs::path dir;
  CTestDoc* document = nullptr;
};

TEST_F(DocumentFlowTest, SaveAsWritesAnEmptyFileAndTitlesTheDocumentAfterIt) {
  const std::string path = (dir / "saved.van").string();
  fake.ScriptFileDialogAnswer(path);
  Command(ID_FILE_SAVE_AS);
  ASSERT_EQ(fake.fileDialogs.size(), 1u);
  EXPECT_EQ(fake.fileDialogs[0].kind, platform::FileDialogKind::Save);
  EXPECT_EQ(fake.fileDialogs[0].title, "名前を付けて保存");
  EXPECT_EQ(fake.fileDialogs[0].filterName, "すべてのﾌｧｲﾙ (*.*)");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(TheLog().lines, std::vector<std::string>{"store"});
  EXPECT_EQ(Caption(), "saved.van - Test");
}

// Save As proposes the document's name in its folder; a new document's title in the last
// folder used, else the current folder. Open starts in the last folder used.
TEST_F(DocumentFlowTest, FileDialogsProposeTheDocumentAndStartWhereTheUserWas) {
  const std::string here = fs::current_path().string();
  const std::string saved = (dir / "a.van").string();
  const struct Step {
    UINT command;
    std::optional<std::string> answer;
    std::string folder;  // where the dialog starts ("" = no dialog expected)
    std::string name;    // proposed in its name field
  } steps[] = {
      {ID_FILE_OPEN, std::nullopt, here, ""},
      {ID_FILE_SAVE_AS, saved, here, "無題"},
      {ID_FILE_SAVE_AS, std::nullopt, dir.string(), "a.van"},
      {ID_FILE_NEW, std::nullopt, "", ""},
      {ID_FILE_OPEN, std::nullopt, dir.string(), ""},
      {ID_FILE_SAVE_AS, std::nullopt, dir.string(), "無題"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    fake.fileDialogs.clear();
    if (!step.folder.empty()) fake.ScriptFileDialogAnswer(step.answer);
    Command(step.command);
    if (step.folder.empty()) {
      EXPECT_TRUE(fake.fileDialogs.empty());
      continue;
    }
    ASSERT_EQ(fake.fileDialogs.size(), 1u);
    EXPECT_EQ(fake.fileDialogs[0].folder, step.folder);
    EXPECT_EQ(fake.fileDialogs[0].fileName, step.name);
  }
}

TEST_F(DocumentFlowTest, CancelledSaveAsChangesNothing) {
  fake.ScriptFileDialogAnswer(std::nullopt);
  Command(ID_FILE_SAVE_AS);
  EXPECT_EQ(Caption(), "無題 - Test");
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DocumentFlowTest, SaveOfAnUntitledDocumentAsksForAName) {
  fake.ScriptFileDialogAnswer((dir / "first.van").string());
  Command(ID_FILE_SAVE);
  EXPECT_TRUE(fs::exists(dir / "first.van"));
  Command(ID_FILE_SAVE);
  EXPECT_EQ(fake.fileDialogs.size(), 1u) << "a titled document saves without asking";
  EXPECT_TRUE(fake.messageBoxes.empty()) << "its own empty file is no loss";
}

TEST_F(DocumentFlowTest, OpenTitlesTheDocumentAndReadsIt) {
  const std::string path = MakeFile("notes.txt", "some bytes");
  fake.ScriptFileDialogAnswer(path);
  Command(ID_FILE_OPEN);
  ASSERT_EQ(fake.fileDialogs.size(), 1u);
  EXPECT_EQ(fake.fileDialogs[0].title, "ﾌｧｲﾙを開く");
  EXPECT_EQ(Caption(), "notes.txt - Test");
  EXPECT_EQ(document->GetPathName(), path);
  EXPECT_EQ(Frame()->GetActiveDocument(), document) << "the document is reused";
  EXPECT_TRUE(TheLog().Has("load"));
  EXPECT_EQ(fs::file_size(path), 10u);
}

TEST_F(DocumentFlowTest, OpenOfAPathThatIsNoReadableFileReportsItAndChangesNothing) {
  const std::string missing = (dir / "missing.txt").string();
  const std::string folder = dir.string();
  for (const std::string& path : {missing, folder}) {
    SCOPED_TRACE(path);
    fake.messageBoxes.clear();
    fake.ScriptFileDialogAnswer(path);
    Command(ID_FILE_OPEN);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_NE(fake.messageBoxes[0].text.find(path), std::string::npos);
    EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
    EXPECT_EQ(Caption(), "無題 - Test");
    EXPECT_EQ(Frame()->GetActiveDocument(), document);
    EXPECT_TRUE(document->GetPathName().empty());
  }
}

TEST_F(DocumentFlowTest, NewRenewsTheSameDocumentAndFrame) {
  fake.ScriptFileDialogAnswer(MakeFile("a.txt", ""));
  Command(ID_FILE_OPEN);
  CFrameWnd* frame = Frame();
  const int newCount = document->newCount;
  Command(ID_FILE_NEW);
  EXPECT_EQ(Frame(), frame);
  EXPECT_EQ(Frame()->GetActiveDocument(), document);
  EXPECT_EQ(document->newCount, newCount + 1);
  EXPECT_EQ(Caption(), "無題 - Test");
  EXPECT_TRUE(document->GetPathName().empty());
}

TEST_F(DocumentFlowTest, SaveOverANonEmptyOpenedFileAsksFirst) {
  const std::string path = MakeFile("keep.txt", "precious");
  fake.ScriptFileDialogAnswer(path);
  Command(ID_FILE_OPEN);
  fake.ScriptMessageBoxAnswer(IDNO);
  Command(ID_FILE_SAVE);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].type & 0x0F, MB_YESNO);
  EXPECT_TRUE(fake.messageBoxes[0].type & MB_DEFBUTTON2) << "No is the default";
  EXPECT_EQ(fs::file_size(path), 8u);
  fake.ScriptMessageBoxAnswer(IDYES);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(DocumentFlowTest, StartingWithAMissingFileReportsItAndMakesNoWindow) {
  TearDown();
  SetUpWithoutProgram();
  EXPECT_FALSE(StartProgram({(dir / "nope.txt").string()}));
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(FrameNative(), 0u);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(DocumentFlowTest, StartingWithAFileOpensIt) {
  const std::string path = MakeFile("start.txt", "x");
  TearDown();
  SetUpWithoutProgram();
  fs::create_directories(dir);
  std::ofstream(path) << "x";
  ASSERT_TRUE(StartProgram({path}));
  EXPECT_EQ(Caption(), "start.txt - Test");
}

}  // namespace
