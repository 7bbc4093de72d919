// New, Open, Save and Save As through the application, the document and the file dialogs.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "fixture.h"
#include "platform/core/file_system_posix_seam.h"

namespace {

namespace fs = std::filesystem;

// Things at a path that are no regular file; each maker returns a descriptor to close
// afterwards, or -1.
int MakeFifo(const fs::path& path) {
  ::mkfifo(path.c_str(), 0600);
  return -1;
}
int MakeFifoWithReader(const fs::path& path) {
  MakeFifo(path);
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
}
int MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  return fd;
}
int MakeFolder(const fs::path& path) {
  fs::create_directory(path);
  return -1;
}
int MakeLinkToNullDevice(const fs::path& path) {
  fs::create_symlink("/dev/null", path);
  return -1;
}
// The path and "loop" beside it lead to each other.
int MakeLinkLoop(const fs::path& path) {
  fs::create_symlink(path.parent_path() / "loop", path);
  fs::create_symlink(path, path.parent_path() / "loop");
  return -1;
}

struct NotAFile {
  const char* name;
  std::function<int(const fs::path&)> make;
};
const NotAFile kNotAFile[] = {
    {"fifo", MakeFifo},         {"fifo with a reader", MakeFifoWithReader},
    {"socket", MakeSocket},     {"folder", MakeFolder},
    {"device", MakeLinkToNullDevice},
};

class DocumentFlowTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // XDG_CONFIG_HOME must be set by now, because a path cannot be built from the null pointer
    // getenv returns otherwise.
    dir = fs::path(std::getenv("XDG_CONFIG_HOME")) / "documents";
    fs::create_directories(dir);
    ASSERT_TRUE(StartProgram());
    // The cast gives null for a missing document as well as for one of another class, and the
    // assertion below catches both.
    document = dynamic_cast<CTestDoc*>(Frame()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    // Drops what start-up logged, so a test can compare the whole log with the lines of its own
    // commands.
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
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // content is on disk before the path is returned. An existing file is overwritten, and binary
    // mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  void Open(const std::string& path) {
    // The answer has to be there before the command, since the dialog is shown and answered while
    // the command runs.
    fake.ScriptFileDialogAnswer(path);
    Command(ID_FILE_OPEN);
  }
  // Takes the wording from the string resources, so the tests check which message appears and with
  // which path, not its exact text.
  std::string SaveFailedText(const std::string& path, UINT id = AFX_IDP_FAILED_TO_SAVE_DOC) const {
    return platform::FormatString1(platform::LoadStringResource(id), path);
  }
  // A file that cannot be opened also gives "", so an empty result alone does not prove that the
  // file exists.
  static std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
  // Belongs to the running program and is not deleted here. The tests that end the program with
  // TearDown do not use it afterwards.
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
  // A single "store" line shows that the document was written exactly once.
  EXPECT_EQ(TheLog().lines, std::vector<std::string>{"store"});
  EXPECT_EQ(Caption(), "saved.van - Test");
}

// Save As proposes the document's name in its folder; a new document's title in the last
// folder used, else the current folder. Open starts in the last folder used.
TEST_F(DocumentFlowTest, FileDialogsProposeTheDocumentAndStartWhereTheUserWas) {
  const std::string here = fs::current_path().string();
  const std::string saved = (dir / "a.van").string();
  // The steps build on each other, so their order matters. The cancelled Open leaves the starting
  // folder alone; saving a.van makes dir the last folder used; the next Save As proposes a.van
  // there; New drops the name but not the folder, as the last two steps show.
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
    // An answer is scripted only when a dialog is expected, so that none is left over for a later
    // step.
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
  // Nothing at all may appear in the folder, not even an empty or temporary file.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DocumentFlowTest, SaveOfAnUntitledDocumentAsksForAName) {
  fake.ScriptFileDialogAnswer((dir / "first.van").string());
  Command(ID_FILE_SAVE);
  EXPECT_TRUE(fs::exists(dir / "first.van"));
  Command(ID_FILE_SAVE);
  // The list of dialogs is not cleared between the two saves, so one entry means that the second
  // save showed none.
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
  // "some bytes" is ten bytes long: opening must leave the file's content alone.
  EXPECT_EQ(fs::file_size(path), 10u);
}

// What cannot be opened is named with what is wrong with it: no regular file (each kind),
// a loop of links, else missing or unreadable. Nothing changes, and the running program
// writes nothing to standard error.
TEST_F(DocumentFlowTest, OpenOfAPathThatIsNoReadableFileSaysWhatItIsAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<int(const fs::path&)> make;
    UINT message;
  };
  std::vector<Case> cases = {
      {"missing", [](const fs::path&) { return -1; }, AFX_IDP_FAILED_TO_OPEN_DOC},
      {"a loop of links", MakeLinkLoop, AFX_IDP_OPEN_LINK_LOOP},
  };
  for (const NotAFile& thing : kNotAFile) cases.push_back({thing.name, thing.make, AFX_IDP_OPEN_NOT_A_FILE});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / "subject").string();
    const int fd = c.make(path);
    fake.messageBoxes.clear();
    testing::internal::CaptureStderr();
    Open(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text,
              platform::FormatString1(platform::LoadStringResource(c.message), path));
    EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
    EXPECT_EQ(Caption(), "無題 - Test");
    EXPECT_EQ(Frame()->GetActiveDocument(), document);
    EXPECT_TRUE(document->GetPathName().empty());
    if (fd >= 0) ::close(fd);
    fs::remove_all(path);
    fs::remove(dir / "loop");
  }
}

// A save the system refuses says why where that is known: a full disk (also a spent
// quota), a read-only disk, a loop of links; the file is left as it was.
TEST_F(DocumentFlowTest, ASaveTheSystemRefusesSaysWhy) {
  static int refusal;
  platform::SetFileStepRefusal(
      [](platform::FileStep step) { return step == platform::FileStep::OpenDocument ? refusal : 0; });
  const struct {
    const char* what;
    int error;  // refused by the file system; 0: a real loop of links
    UINT message;
  } cases[] = {
      {"a full disk", ENOSPC, AFX_IDP_SAVE_DISK_FULL},
      {"a spent quota", EDQUOT, AFX_IDP_SAVE_DISK_FULL},
      {"a read-only disk", EROFS, AFX_IDP_SAVE_READ_ONLY_DISK},
      {"a loop of links", 0, AFX_IDP_SAVE_LINK_LOOP},
      {"a failing device", EIO, AFX_IDP_FAILED_TO_SAVE_DOC},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.error ? MakeFile("kept", "") : (dir / "subject").string();
    if (!c.error) MakeLinkLoop(path);
    refusal = c.error;
    fake.messageBoxes.clear();
    fake.ScriptFileDialogAnswer(path);
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].text, SaveFailedText(path, c.message));
    EXPECT_EQ(Caption(), "無題 - Test");
    fs::remove(path);
    fs::remove(dir / "loop");
  }
  platform::SetFileStepRefusal(nullptr);
}

TEST_F(DocumentFlowTest, NewRenewsTheSameDocumentAndFrame) {
  // Opening a file first gives the document a title and a path, so that New has something to drop.
  fake.ScriptFileDialogAnswer(MakeFile("a.txt", ""));
  Command(ID_FILE_OPEN);
  CFrameWnd* frame = Frame();
  // Read after the open, so that the difference counts only what the New command does.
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
  // The low four bits of the type hold the set of buttons; icon and default button are kept in
  // higher bits.
  EXPECT_EQ(fake.messageBoxes[0].type & 0x0F, MB_YESNO);
  EXPECT_TRUE(fake.messageBoxes[0].type & MB_DEFBUTTON2) << "No is the default";
  // After No the eight bytes of "precious" are still there. The later Yes lets the same command
  // empty the file.
  EXPECT_EQ(fs::file_size(path), 8u);
  fake.ScriptMessageBoxAnswer(IDYES);
  Command(ID_FILE_SAVE);
  EXPECT_EQ(fs::file_size(path), 0u);
}

// Neither Save onto the document's file, replaced meanwhile, nor Save As onto such a
// path waits on it or changes it: the save is refused and the title stays.
TEST_F(DocumentFlowTest, SavingOntoSomethingThatIsNoRegularFileIsRefusedWithoutWaiting) {
  for (const bool saveAs : {false, true}) {
    for (const NotAFile& thing : kNotAFile) {
      SCOPED_TRACE(std::string(thing.name) + (saveAs ? " by Save As" : " by Save"));
      // Empty, so that no question about lost content can come up and the one box counted below
      // must be the refusal.
      const std::string path = MakeFile("document", "");
      Open(path);
      // The document already has its title and path from opening a regular file; only now does
      // something else take that place.
      fs::remove(path);
      const int fd = thing.make(path);
      // symlink_status does not follow links, so the link to the device is compared as a link and
      // not as the device behind it.
      const auto typeBefore = fs::symlink_status(path).type();
      fake.messageBoxes.clear();
      if (saveAs) fake.ScriptFileDialogAnswer(path);
      Command(saveAs ? ID_FILE_SAVE_AS : ID_FILE_SAVE);
      ASSERT_EQ(fake.messageBoxes.size(), 1u) << "no question, one report";
      EXPECT_EQ(fake.messageBoxes[0].text, SaveFailedText(path, AFX_IDP_SAVE_NOT_A_FILE));
      EXPECT_EQ(Caption(), "document - Test");
      EXPECT_EQ(fs::symlink_status(path).type(), typeBefore);
      if (fd >= 0) {
        char byte;
        // A read returns 0 at the end of the data and -1 on an error, so only a positive result
        // would mean that the save had written something.
        EXPECT_LE(::read(fd, &byte, 1), 0) << "the reader got nothing";
        ::close(fd);
      }
      // The next round starts with MakeFile on the same path, and opening a FIFO left there for
      // writing would wait for a reader.
      fs::remove_all(path);
    }
  }
}

// Save As onto an existing file: a file that would lose content is replaced only on an
// explicit yes (No is the default), naming for a link both the link and its file; No
// goes back to the dialog. A link stays a link and its file is emptied.
TEST_F(DocumentFlowTest, SaveAsOverAnExistingFileAsksOnlyWhenContentWouldBeLost) {
  struct Case {
    const char* name;
    const char* content;
    bool throughLink;
    std::vector<int> answers;  // to the questions, in order
    std::vector<std::optional<std::string>> names;  // chosen in the dialogs, in order
    std::size_t questions;
    bool emptied;
    const char* title;  // of the document afterwards
  };
  // In "no, then cancel" the first dialog answers target, the question gets No, and the dialog
  // comes back and is cancelled: two dialogs, one question, the content kept and the document
  // still untitled.
  const Case cases[] = {
      {"yes replaces", "precious", false, {IDYES}, {"target"}, 1, true, "target"},
      {"no, then cancel", "precious", false, {IDNO}, {"target", std::nullopt}, 1, false, "無題"},
      {"no, then another name", "precious", false, {IDNO}, {"target", "other"}, 1, false, "other"},
      {"an empty file", "", false, {}, {"target"}, 0, true, "target"},
      {"link, yes", "precious", true, {IDYES}, {"link"}, 1, true, "link"},
      {"link, no", "precious", true, {IDNO}, {"link", std::nullopt}, 1, false, "無題"},
      {"link to an empty file", "", true, {}, {"link"}, 0, true, "link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes the document untitled again, which the cases ending in a cancel rely on when they
    // compare the title.
    Command(ID_FILE_NEW);
    const std::string target = MakeFile("target", c.content);
    const std::string link = (dir / "link").string();
    if (c.throughLink) fs::create_symlink(target, link);
    fake.messageBoxes.clear();
    fake.fileDialogs.clear();
    for (int answer : c.answers) fake.ScriptMessageBoxAnswer(answer);
    for (const auto& name : c.names) {
      fake.ScriptFileDialogAnswer(name ? std::optional((dir / *name).string()) : std::nullopt);
    }
    Command(ID_FILE_SAVE_AS);
    // Equal counts show that No led back to the dialog and that no further dialog came after the
    // last answer.
    EXPECT_EQ(fake.fileDialogs.size(), c.names.size());
    ASSERT_EQ(fake.messageBoxes.size(), c.questions);
    if (c.questions) {
      const std::string& text = fake.messageBoxes[0].text;
      EXPECT_EQ(fake.messageBoxes[0].type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
      // The box names the path the user chose, which for a link is the link. The file behind it is
      // looked for separately below.
      EXPECT_NE(text.find("「" + (c.throughLink ? link : target) + "」"), std::string::npos) << text;
      if (c.throughLink) {
        EXPECT_NE(text.find("「" + target + "」"), std::string::npos) << text;
      }
    }
    EXPECT_EQ(Content(target), c.emptied ? "" : c.content);
    if (c.throughLink) {
      EXPECT_TRUE(fs::is_symlink(link)) << "the link itself stays";
    }
    EXPECT_EQ(Caption(), std::string(c.title) + " - Test");
    // Removes the link, not its target; left in place it would make the next create_symlink fail.
    // Removing a path that does not exist is no error, so this also suits the cases that made
    // neither file.
    fs::remove(link);
    fs::remove(dir / "other");
  }
}

// Names are shown as valid UTF-8 without control characters; the document keeps the
// real name, and a message about the file shows it the same way.
TEST_F(DocumentFlowTest, OddFileNamesAreShownReadablyAndKeptAsTheyAre) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"kugeln", "kugeln"},
      {"日本語ﾌｧｲﾙ.txt", "日本語ﾌｧｲﾙ.txt"},
      {"latin1-\xE9t\xE9", "latin1-\uFFFDt\uFFFD"},
      {"two\nlines", "two\uFFFDlines"},
      {"tab\tand\x1B escape", "tab\uFFFDand\uFFFD escape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string path = MakeFile(c.name, "");
    Open(path);
    EXPECT_EQ(Caption(), c.shown + " - Test");
    EXPECT_EQ(document->GetPathName(), path);
    fs::remove(path);
    // A folder in the file's place makes the save fail, which brings up a message with the name in
    // it.
    fs::create_directory(path);
    fake.messageBoxes.clear();
    Command(ID_FILE_SAVE);
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    // The expected path is built from the shown form of the name, although GetPathName has just
    // returned the real bytes.
    EXPECT_EQ(fake.messageBoxes[0].text,
              SaveFailedText((dir / c.shown).string(), AFX_IDP_SAVE_NOT_A_FILE));
    fs::remove(path);
  }
}

// A file named on the command line that cannot be opened is reported in a box and, for a
// user at a terminal, on standard error too.
TEST_F(DocumentFlowTest, StartingWithAMissingFileReportsItAndMakesNoWindow) {
  TearDown();
  SetUpWithoutProgram();
  const std::string path = (dir / "nope.txt").string();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartProgram({path}));
  const std::string text = platform::FormatString1(platform::LoadStringResource(AFX_IDP_FAILED_TO_OPEN_DOC), path);
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].text, text);
  std::string line = "Vantorel: " + text + "\n";
  line.erase(line.find('\r'), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
  EXPECT_EQ(FrameNative(), 0u);
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// However long a name is, a box or a title shows at most its start and its end with the
// file's own name; standard error gets it whole.
TEST_F(DocumentFlowTest, LongNamesAreShortenedOnTheScreenAndWholeOnStandardError) {
  const std::string folder = "/" + std::string(100000, 'd');
  const std::string missing = folder + "/fehlt.vant";
  TearDown();
  SetUpWithoutProgram();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartProgram({missing}));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("「" + missing + "」"), std::string::npos) << printed.size() << " bytes";
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  const std::string& text = fake.messageBoxes[0].text;
  EXPECT_TRUE(text == platform::FormatString1(platform::LoadStringResource(AFX_IDP_FAILED_TO_OPEN_DOC),
                                              folder.substr(0, 148) + "…/fehlt.vant"))
      << text.size() << " bytes: " << text.substr(0, 300);
  TearDown();
  SetUpWithoutProgram();
  ASSERT_TRUE(StartProgram());
  fs::create_directories(dir);
  const std::string longest = MakeFile(std::string(200, 'n') + ".van", "");
  Open(longest);
  EXPECT_EQ(Caption(), std::string(53, 'n') + "…" + std::string(102, 'n') + ".van - Test");
  EXPECT_EQ(Frame()->GetActiveDocument()->GetPathName(), longest) << "the document keeps its name";
}

TEST_F(DocumentFlowTest, StartingWithAFileOpensIt) {
  const std::string path = MakeFile("start.txt", "x");
  TearDown();
  SetUpWithoutProgram();
  fs::create_directories(dir);
  // Written again because the restart of the fixture may have cleared the folder; dir and path
  // themselves keep their values across it.
  std::ofstream(path) << "x";
  ASSERT_TRUE(StartProgram({path}));
  EXPECT_EQ(Caption(), "start.txt - Test");
}

}  // namespace
