// The settings file: created on first read, left alone when it is unusable, replaced only
// whole, and only the store's own leftovers are ever removed.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "platform/core/file_system_posix_seam.h"
#include "platform/core/settings_file.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // returned. The name is kept as a pointer only, so it must outlive the object; the tests pass
  // literals. A null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

 private:
  const char* m_name;
  // Empty means the variable was not set before, so the destructor unsets it rather than leaving
  // it set to an empty string.
  std::optional<std::string> m_old;
};

// The paths are worked out from XDG_CONFIG_HOME at each call, so they follow a ScopedEnv that is
// in force. A test that changes the variable must take the paths it needs beforehand.
class SettingsStoreTest : public PlatformTest {
 protected:
  fs::path Dir() const { return fs::path(std::getenv("XDG_CONFIG_HOME")) / "quenlith"; }
  fs::path File() const { return Dir() / "Vantorel.conf"; }
  // Replaces the whole content. Binary mode keeps CRLF and missing line ends exactly as the test
  // gives them.
  void Write(const std::string& text) {
    fs::create_directories(Dir());
    std::ofstream(File(), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string, so a comparison with expected text also
  // shows that the file exists.
  std::string Read() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  platform::SettingsStore store{"quenlith", "Vantorel"};
};

// The second read asks with default 3 and gets 3, which proves that the first read's default of 0
// was returned but not stored.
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
  // Only this read changes the file: its group does not exist yet and is appended after the last
  // one. The missing key above writes nothing, because its group is already there.
  EXPECT_EQ(store.GetIntCreatingGroup("New", "y", 2), 2);
  EXPECT_EQ(Read(), "# mine\n[Other]\nx=1\n[Settings]\nPreviewPages=4\n[New]\n");
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 6));
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 6);
}

// Adding the group keeps every line the user wrote where it was, with its line end.
TEST_F(SettingsStoreTest, AddingTheGroupKeepsEveryLineInItsPlace) {
  // In these rows the new group goes at the very end, after trailing comments and blank lines. It
  // takes the line end the file already uses, and a last line without one is completed first, so
  // "x=1" becomes "x=1\n[Settings]\n".
  const struct {
    const char* what;
    std::string text, written;
  } cases[] = {
      {"comments before, between and after", "# my notes\n[Other]\nx=1\n# about y\ny=2\n# end of file\n",
       "# my notes\n[Other]\nx=1\n# about y\ny=2\n# end of file\n[Settings]\n"},
      {"comments between groups", "[A]\n# about B\n[B]\n# after B\n",
       "[A]\n# about B\n[B]\n# after B\n[Settings]\n"},
      {"comments only", "# only a comment\n\n", "# only a comment\n\n[Settings]\n"},
      {"blank lines and spacing", "\n  [Other]  \n\n  x = 1 \n\t# indented\n\n",
       "\n  [Other]  \n\n  x = 1 \n\t# indented\n\n[Settings]\n"},
      {"CRLF", "# mine\r\n[Other]\r\nx=1\r\n\r\n", "# mine\r\n[Other]\r\nx=1\r\n\r\n[Settings]\r\n"},
      {"no final line end", "[Other]\nx=1", "[Other]\nx=1\n[Settings]\n"},
      {"CRLF, no final line end", "# mine\r\n[Other]\r\nx=1", "# mine\r\n[Other]\r\nx=1\r\n[Settings]\r\n"},
      {"a comment without a line end", "[Other]\n# last", "[Other]\n# last\n[Settings]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.text);
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 5), 5);
    EXPECT_EQ(Read(), c.written);
  }
}

// A file that already holds what is asked for is not replaced: the same file stays.
TEST_F(SettingsStoreTest, AFileThatNeedsNoChangeIsNotRewritten) {
  const std::string text = "# mine\r\n[Settings]\r\nPreviewPages = 4\r\n";
  Write(text);
  // Equal content would not reveal a rewrite that puts a new file in the old one's place, but the
  // inode number normally would.
  const auto inode = [&] {
    struct stat info {};
    EXPECT_EQ(::stat(File().c_str(), &info), 0);
    return info.st_ino;
  };
  const ino_t before = inode();
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 4);
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "Missing", 1), 1);
  // Storing the value already held succeeds without writing, so even the spaces around the equals
  // sign survive.
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 4));
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(Read(), text);
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 5));
  // A real change rewrites the entry's line without those spaces, while the comment and the CRLF
  // line ends stay.
  EXPECT_EQ(Read(), "# mine\r\n[Settings]\r\nPreviewPages=5\r\n");
}

TEST_F(SettingsStoreTest, UnusableFilesAreLeftAsTheyAreAndDefaultsUsed) {
  // The first three texts break the file's syntax. The last one is well formed but its value is
  // not a number, and it too yields the caller's default.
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
  // A directory takes the place of the settings file. It is empty, so the plain remove below can
  // delete it before the FIFO is made under the same name.
  fs::create_directories(File());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
  EXPECT_TRUE(fs::is_directory(File()));
  fs::remove(File());
  // Opening a FIFO for reading normally blocks until some process opens it for writing. No writer
  // exists here, so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0) << "read without waiting for a writer";
  EXPECT_TRUE(fs::is_fifo(File()));
}

TEST_F(SettingsStoreTest, TheConfigurationFolderComesFromTheEnvironmentOrThePasswdEntry) {
  // Static storage lets the lookup read this without a capture. Each row sets it before the call,
  // so one lambda serves the whole table.
  static std::optional<std::string> passwdHome;
  const auto lookup = [] { return passwdHome; };
  // The rows fix the order of choice. An absolute XDG value wins, and a relative or empty one is
  // ignored. HOME comes next, then the passwd entry, each with ".config" added. An empty home or
  // "/" counts as no home, and when nothing is left there is no folder. Trailing slashes are
  // dropped, so "/home/u/" gives "/home/u/.config".
  const struct {
    const char* xdg;
    const char* home;
    std::optional<std::string> passwd;
    std::optional<std::string> folder;
  } cases[] = {
      {"/x/config", "/home/u", "/home/p", "/x/config"},
      {"/x/config/", "/home/u", "/home/p", "/x/config"},
      {"relative", "/home/u", "/home/p", "/home/u/.config"},
      {"", "/home/u", "/home/p", "/home/u/.config"},
      {nullptr, "/home/u/", "/home/p", "/home/u/.config"},
      {nullptr, nullptr, "/home/p", "/home/p/.config"},
      {nullptr, "", "/home/p", "/home/p/.config"},
      {nullptr, "/", "/home/p", "/home/p/.config"},
      {"/", nullptr, "/home/p", "/home/p/.config"},
      {nullptr, nullptr, std::nullopt, std::nullopt},
      {nullptr, nullptr, "/", std::nullopt},
      {nullptr, nullptr, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    passwdHome = c.passwd;
    EXPECT_EQ(platform::settings_file::ConfigHomeFrom(c.xdg, c.home, lookup), c.folder);
  }
}

// Only the vendor folder and the configuration folder are made: never a folder in
// "/", never a missing home.
TEST_F(SettingsStoreTest, NoFolderIsMadeInTheRootOrAboveTheConfigurationFolder) {
  // Taken before any variable is changed, so it names the test's own configuration folder. The
  // strings below must outlive the table, which holds pointers into them.
  const fs::path scratch = Dir().parent_path();
  const std::string inRoot = "/vantorel-settings-test-" + std::to_string(::getpid());
  const std::string missingHome = (scratch / "missing-home").string();
  const std::string deepConfig = (scratch / "missing" / "config").string();
  const struct {
    const char* xdg;
    const char* home;
    std::string neverMade;
  } cases[] = {
      {inRoot.c_str(), nullptr, inRoot},
      {nullptr, inRoot.c_str(), inRoot},
      {nullptr, missingHome.c_str(), missingHome},
      {deepConfig.c_str(), nullptr, (scratch / "missing").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.neverMade);
    // Both variables are set for one row only and are restored at the end of each pass. A null
    // entry unsets the variable.
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    // With no folder to write to, a read still returns the caller's default, whereas a store
    // reports failure.
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 7), 7);
    EXPECT_FALSE(store.SetInt("Settings", "PreviewPages", 1));
    EXPECT_FALSE(fs::exists(c.neverMade));
  }
  const std::string config = (scratch / "fresh-config").string();
  ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 7), 7);
  EXPECT_TRUE(fs::is_regular_file(config + "/quenlith/Vantorel.conf"))
      << "a missing configuration folder in an existing one is made";
}

// A rewrite replaces the content only: a link stays a link (its file gets the content),
// and the file keeps its mode and its owner.
TEST_F(SettingsStoreTest, RewritingKeepsALinkTheModeAndTheOwner) {
  // The real file lives in another folder than the link, so a rewrite that replaced the link
  // itself would be noticed.
  const fs::path elsewhere = Dir().parent_path() / "dotfiles";
  fs::create_directories(elsewhere);
  fs::create_directories(Dir());
  const fs::path target = elsewhere / "Vantorel.conf";
  std::ofstream(target) << "# mine\n";
  fs::create_symlink(target, File());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
  EXPECT_TRUE(fs::is_symlink(File()));
  EXPECT_EQ(Read(), "# mine\n[Settings]\n");
  // Removing a symbolic link deletes the link only, which frees the name for the next one.
  fs::remove(File());
  fs::create_symlink(elsewhere / "nowhere", File());
  EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 3), 3);
  EXPECT_TRUE(fs::is_symlink(File())) << "a link that leads nowhere is left alone";
  EXPECT_FALSE(fs::exists(elsewhere / "nowhere"));
  fs::remove(File());

  for (const mode_t mode : {0644, 0640, 0604}) {
    SCOPED_TRACE(mode);
    Write("[Other]\n");
    // The mode is set explicitly because the umask affects the mode a newly created file gets. The
    // store below has to add a group, so it really rewrites the file.
    ASSERT_EQ(::chmod(File().c_str(), mode), 0);
    EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 2));
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, mode);
  }
  // The old file must go first, or the store would keep its mode instead of creating a file with
  // the default one.
  fs::remove(File());
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 2));
  EXPECT_EQ(fs::status(File()).permissions(), fs::perms::owner_read | fs::perms::owner_write)
      << "a new file is private";

  // Giving a file to another user takes root. This part stands last so that skipping it leaves the
  // checks above in force.
  if (::geteuid() != 0) GTEST_SKIP() << "keeping another user's ownership needs root";
  ASSERT_EQ(::chown(File().c_str(), 4321, 4322), 0);
  EXPECT_TRUE(store.SetInt("Settings", "PreviewPages", 3));
  struct stat info {};
  ASSERT_EQ(::stat(File().c_str(), &info), 0);
  // User and group differ from each other, so mixing up the two would fail.
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
}

// Sets the time a path (itself, not what a link leads to) was last changed, `age` ago.
void MakeOlder(const fs::path& path, std::chrono::seconds age) {
  // Access and modification time are both set, to whole seconds. Not following links matters for
  // the symlink case, where the link itself must look old and not its target.
  const timespec then{std::time(nullptr) - static_cast<std::time_t>(age.count()), 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The names in a folder, sorted.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A write killed just before its rename, in a child process: it leaves its temporary file.
void KillAWriteBeforeItsRename(const std::string& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SetFileStepRefusal([](platform::FileStep step) {
      if (step == platform::FileStep::Rename) ::raise(SIGKILL);
      return 0;
    });
    platform::settings_file::Write(path, "[Settings]\n");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

// What a killed write left beside the file is removed when the store is first used: only a
// regular file of the user's own named exactly as the store names its temporary files,
// older than any write takes. Everything else stays: names a user may choose, the
// temporary files of the old naming (they cannot be told from the user's own), a write
// that may still be running, folders, links and other users' files. Beside a linked file
// means beside the file the link leads to.
TEST_F(SettingsStoreTest, OnlyLeftoversOfKilledWritesAreRemovedAtFirstUse) {
  using std::chrono::minutes;
  const minutes stale = platform::settings_file::kLongestWrite + minutes(1);
  const fs::path elsewhere = Dir().parent_path() / "dotfiles";
  fs::create_directories(elsewhere);
  fs::create_directories(Dir());
  std::ofstream(elsewhere / "Vantorel.conf") << "[Settings]\n";
  fs::create_symlink(elsewhere / "Vantorel.conf", File());
  enum Kind { Plain, Folder, Link, OtherUsersFile };
  const struct {
    const char* name;
    Kind kind;
  } kept[] = {
      {"Vantorel.conf.backup", Plain},
      {"Vantorel.conf.old123", Plain},
      {"Vantorel.conf.240101", Plain},
      {"Vantorel.conf.a1B2c3", Plain},  // the old naming's random part
      {"Vantorel.conf~", Plain},
      {"notes.txt", Plain},
      {".Vantorel.conf.tmp-abc12", Plain},  // one character short
      {".Vantorel.conf.tmp-abc1234", Plain},
      {".Vantorel.conf.tmp-ab-123", Plain},
      {".Vantorel.conf.tmp_a1B2c3", Plain},
      {".Other.conf.tmp-a1B2c3", Plain},
      {"Vantorel.conf.tmp-a1B2c3", Plain},  // no leading dot
      {".Vantorel.conf.tmp-Dir123", Folder},
      {".Vantorel.conf.tmp-Lnk123", Link},
      {".Vantorel.conf.tmp-Oth123", OtherUsersFile},
  };
  // The first use reads a value, or stores one.
  for (const bool storing : {false, true}) {
    SCOPED_TRACE(storing ? "storing first" : "reading first");
    for (const auto& c : kept) {
      const fs::path path = elsewhere / c.name;
      fs::remove_all(path);
      if (c.kind == Folder) fs::create_directory(path);
      if (c.kind == Link) fs::create_symlink(elsewhere / "notes.txt", path);
      if (c.kind == Plain || c.kind == OtherUsersFile) std::ofstream(path) << "[Settings]\n";
      if (c.kind == OtherUsersFile && ::geteuid() == 0) {
        ASSERT_EQ(::lchown(path.c_str(), 4321, 4321), 0);
      }
      MakeOlder(path, stale);
    }
    std::ofstream(Dir() / ".Vantorel.conf.tmp-a1B2c3") << "";  // beside the link, not the file
    MakeOlder(Dir() / ".Vantorel.conf.tmp-a1B2c3", stale);
    const auto before = Names(elsewhere);
    KillAWriteBeforeItsRename(File().string());
    KillAWriteBeforeItsRename(File().string());
    std::vector<std::string> leftovers;
    for (const std::string& name : Names(elsewhere)) {
      if (!std::binary_search(before.begin(), before.end(), name)) leftovers.push_back(name);
    }
    ASSERT_EQ(leftovers.size(), 2u) << "each killed write left its temporary file";
    MakeOlder(elsewhere / leftovers[0], stale);  // the other one may be a write under way

    platform::SettingsStore fresh{"quenlith", "Vantorel"};
    if (storing) {
      EXPECT_TRUE(fresh.SetInt("Settings", "PreviewPages", 3));
    } else {
      EXPECT_EQ(fresh.GetIntCreatingGroup("Settings", "PreviewPages", 3), 3);
    }
    auto expected = before;
    expected.push_back(leftovers[1]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(elsewhere), expected) << "only the old leftover " << leftovers[0] << " went";
    EXPECT_TRUE(fs::exists(Dir() / ".Vantorel.conf.tmp-a1B2c3"));
    EXPECT_TRUE(fs::is_symlink(File()));
    fs::remove(elsewhere / leftovers[1]);
  }
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root; the rest was checked";
}

// Each step of a rewrite can fail (a full disk, a spent quota, a failing device). Until
// the rename the file stays as it was; afterwards only the folder's sync can fail, and the
// new content is then in place. Either way the store says the write failed, no temporary
// file is left and nothing else in the folder changes.
TEST_F(SettingsStoreTest, AFailedStepOfARewriteLeavesTheFileAndTheFolderAsTheyWere) {
  using platform::FileStep;
  static FileStep refused;
  static int error;
  static std::vector<FileStep> asked;
  const std::string mine = "# mine\n[Other]\nx=1\n";
  const struct {
    const char* name;
    FileStep step;
    bool replaced;  // the new content is in place
  } steps[] = {{"write", FileStep::WriteTemporary, false},
               {"sync of the file", FileStep::SyncTemporary, false},
               {"rename", FileStep::Rename, false},
               {"sync of the folder", FileStep::SyncFolder, true}};
  for (const auto& c : steps) {
    for (const int e : {ENOSPC, EIO, EDQUOT}) {
      SCOPED_TRACE(std::string(c.name) + ": " + std::strerror(e));
      Write(mine);
      std::ofstream(Dir() / "notes.txt") << "mine too\n";
      const auto before = Names(Dir());
      struct stat old {};
      ASSERT_EQ(::stat(File().c_str(), &old), 0);
      refused = c.step, error = e, asked.clear();
      platform::SetFileStepRefusal([](FileStep step) {
        asked.push_back(step);
        return step == refused ? error : 0;
      });
      platform::SettingsStore fresh{"quenlith", "Vantorel"};
      EXPECT_FALSE(fresh.SetInt("Settings", "PreviewPages", 2));
      platform::SetFileStepRefusal(nullptr);
      EXPECT_NE(std::find(asked.begin(), asked.end(), c.step), asked.end()) << "the step was taken";
      EXPECT_EQ(Names(Dir()), before) << "no temporary file, nothing else touched";
      EXPECT_EQ(Read(), c.replaced ? mine + "[Settings]\nPreviewPages=2\n" : mine);
      struct stat now {};
      ASSERT_EQ(::stat(File().c_str(), &now), 0);
      EXPECT_EQ(now.st_ino == old.st_ino, !c.replaced) << "the same file, unless renamed over";
    }
  }
}

// A file larger than a settings file can be is not read at all: defaults, file untouched.
TEST_F(SettingsStoreTest, AnOversizedFileIsLeftUnreadAndUntouched) {
  const std::string entry = "[Settings]\nPreviewPages=4\n";
  const std::size_t limit = platform::settings_file::kMaxSize;
  for (const std::size_t size : {limit + 1, std::size_t(1) << 30}) {
    SCOPED_TRACE(size);
    Write("#" + std::string(limit - entry.size() - 1, '-') + "\n" + entry);
    fs::resize_file(File(), size);  // sparse beyond what was written
    const auto written = fs::last_write_time(File());
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), 0);
    EXPECT_EQ(store.GetIntCreatingGroup("Missing", "x", 0), 0);
    EXPECT_EQ(fs::file_size(File()), size);
    EXPECT_EQ(fs::last_write_time(File()), written) << "not rewritten";
  }
}

// The file a rewrite would make larger than the reader accepts stays as it is, so later
// starts still read it; standard error names the file and says why.
TEST_F(SettingsStoreTest, NoRewriteTakesTheFileBeyondWhatIsRead) {
  const std::size_t limit = platform::settings_file::kMaxSize;
  const std::string group = "[Settings]\n";
  const struct {
    std::size_t size;  // of the file before, all of it a comment line
    bool rewritten;
  } cases[] = {{limit - group.size(), true}, {limit - group.size() + 1, false}, {limit, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string text = "#" + std::string(c.size - 2, '-') + "\n";
    Write(text);
    platform::SettingsStore fresh{"quenlith", "Vantorel"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(fresh.GetIntCreatingGroup("Settings", "PreviewPages", 7), 7);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fs::file_size(File()), c.rewritten ? limit : c.size);
    EXPECT_TRUE(Read() == (c.rewritten ? text + group : text));
    if (c.rewritten) {
      EXPECT_EQ(printed, "");
    } else {
      EXPECT_EQ(printed, "Vantorel: 設定ﾌｧｲﾙ「" + File().string() +
                             "」は、書き換えると 1 MiB を超えて次の起動から"
                             "読み込めなくなるため、変更しませんでした。\n");
      testing::internal::CaptureStderr();
      EXPECT_FALSE(fresh.SetString("Other", "x", "1")) << "a stored value would not fit either";
      EXPECT_NE(testing::internal::GetCapturedStderr(), "");
      EXPECT_TRUE(Read() == text);
    }
  }
}

TEST_F(SettingsStoreTest, StartUpLeavesTheSettingsGroupWithoutValues) {
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(Read(), "[Settings]\n");
}

}  // namespace
