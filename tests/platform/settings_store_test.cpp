// The settings file: created on first read, left alone when it is unusable.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixture.h"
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

// What a killed write left beside the file is removed when the store is first used; a
// write that may still be running, and everything that is not the store's own temporary
// file, is left alone. Beside a linked file means beside the file the link leads to.
TEST_F(SettingsStoreTest, LeftoversOfKilledWritesAreRemovedAtFirstUse) {
  using std::chrono::minutes;
  // One minute past the longest time a write may take, so a file of this age cannot belong to a
  // write in progress.
  const minutes stale = platform::settings_file::kLongestWrite + minutes(1);
  const fs::path elsewhere = Dir().parent_path() / "dotfiles";
  fs::create_directories(elsewhere);
  fs::create_directories(Dir());
  std::ofstream(elsewhere / "Vantorel.conf") << "[Settings]\n";
  fs::create_symlink(elsewhere / "Vantorel.conf", File());
  // A temporary file is the settings file's name, a dot and exactly six letters or digits. "abc12"
  // is too short, "abc1234" too long and "ab-123" holds a hyphen, so they stay however old they
  // are. A matching name is removed only once its age has passed the limit.
  const struct {
    fs::path path;
    minutes age;
    bool removed;
  } cases[] = {
      {elsewhere / "Vantorel.conf.a1B2c3", stale, true},
      {elsewhere / "Vantorel.conf.ZZZZZZ", minutes(24 * 60), true},
      {elsewhere / "Vantorel.conf.d4E5f6", minutes(0), false},  // a write in progress
      {elsewhere / "Vantorel.conf.g7H8i9", platform::settings_file::kLongestWrite - minutes(1), false},
      {elsewhere / "Vantorel.conf.abc12", stale, false},
      {elsewhere / "Vantorel.conf.abc1234", stale, false},
      {elsewhere / "Vantorel.conf.ab-123", stale, false},
      {elsewhere / "Vantorel.conf~", stale, false},
      {elsewhere / "Other.conf.a1B2c3", stale, false},
      {elsewhere / "notes.txt", stale, false},
      {Dir() / "Vantorel.conf.a1B2c3", stale, false},  // beside the link, not the file
  };
  // The first use reads a value, or stores one.
  for (const bool storing : {false, true}) {
    SCOPED_TRACE(storing ? "storing first" : "reading first");
    // The files are made anew in each round, because the first round has removed the stale ones.
    for (const auto& c : cases) {
      std::ofstream(c.path) << "[Settings]\n";
      MakeOlder(c.path, c.age);
    }
    // These two have matching names and are old enough, but they are a directory and a link, not
    // regular files, so they must stay. Making a directory that exists is no error, while a link
    // must be removed before it can be made again.
    fs::create_directory(elsewhere / "Vantorel.conf.Dir123");
    fs::remove(elsewhere / "Vantorel.conf.Lnk123");
    fs::create_symlink(elsewhere / "notes.txt", elsewhere / "Vantorel.conf.Lnk123");
    for (const char* kept : {"Vantorel.conf.Dir123", "Vantorel.conf.Lnk123"}) {
      MakeOlder(elsewhere / kept, stale);
    }

    // A new store for each round, since the clean-up belongs to a store's first use.
    platform::SettingsStore fresh{"quenlith", "Vantorel"};
    if (storing) {
      EXPECT_TRUE(fresh.SetInt("Settings", "PreviewPages", 3));
    } else {
      EXPECT_EQ(fresh.GetIntCreatingGroup("Settings", "PreviewPages", 3), 3);
    }
    for (const auto& c : cases) {
      EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    }
    EXPECT_TRUE(fs::is_directory(elsewhere / "Vantorel.conf.Dir123"));
    EXPECT_TRUE(fs::is_symlink(elsewhere / "Vantorel.conf.Lnk123"));
    EXPECT_TRUE(fs::is_symlink(File()));
  }
}

// A file larger than a settings file can be is not read at all: defaults, file untouched.
TEST_F(SettingsStoreTest, AnOversizedFileIsLeftUnreadAndUntouched) {
  const std::string entry = "[Settings]\nPreviewPages=4\n";
  const std::size_t limit = platform::settings_file::kMaxSize;
  // The limit is inclusive: a file of exactly kMaxSize is read and gives 4, and one byte more
  // gives the default 0. The third row is 1 GiB long, though hardly more than the limit is really
  // written.
  const struct {
    std::size_t written;  // a comment, then the entry
    std::size_t size;     // sparse beyond what was written
    int expected;
  } cases[] = {{limit, limit, 4}, {limit + 1, limit + 1, 0}, {limit + 1, std::size_t(1) << 30, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // The comment pads the text to the wanted size: "#", the dashes and a line end take written -
    // 26 bytes, and the entry is 26 bytes long. The entry comes last, so it is found only if the
    // whole file is read.
    Write("#" + std::string(c.written - entry.size() - 2, '-') + "\n" + entry);
    fs::resize_file(File(), c.size);
    const auto written = fs::last_write_time(File());
    EXPECT_EQ(store.GetIntCreatingGroup("Settings", "PreviewPages", 0), c.expected);
    EXPECT_EQ(store.GetIntCreatingGroup("Missing", "x", 0), 0);
    // The file that was read also gains the group asked for just above, "[Missing]\n", and so
    // grows by 10 bytes. The oversized ones keep their size.
    EXPECT_EQ(fs::file_size(File()), c.size + (c.expected ? std::string("[Missing]\n").size() : 0));
    if (!c.expected) {
      EXPECT_EQ(fs::last_write_time(File()), written) << "not rewritten";
    }
  }
}

TEST_F(SettingsStoreTest, StartUpLeavesTheSettingsGroupWithoutValues) {
  ASSERT_TRUE(StartProgram());
  EXPECT_EQ(Read(), "[Settings]\n");
}

}  // namespace
