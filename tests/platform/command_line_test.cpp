// Command-line parsing and what start-up does with a refused command line.
#include "fixture.h"

namespace {

// Checks command-line handling from parsing to program start. Parse runs ParseCommandLine alone
// and shows what lands in a CCommandLineInfo; StartProgram shows what the user sees when an
// argument is refused; platform::CommandLineInformation and platform::RunApplication are called
// directly with an argc/argv pair. The tables list arguments without the program name, which is
// put in front before parsing. Boxes and windows are read back from the fake backend, so its list
// of boxes is cleared before each start in a loop.
struct CommandLineCase {
  std::vector<std::string> arguments;
  CCommandLineInfo::NodeShellCommand command;
  std::string fileName;
  std::string refused;  // "" when accepted
};

class CommandLineTest : public PlatformTest {
 protected:
  // raw points into the strings of all, so the argument vector given to the app is valid only
  // until this returns. The pointers are taken after the program name is inserted, because an
  // insertion moves the strings and would leave earlier pointers dangling.
  CCommandLineInfo Parse(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = arguments;
    all.insert(all.begin(), "Vantorel");
    std::vector<char*> raw;
    for (std::string& a : all) raw.push_back(a.data());
    app->SetCommandLine(static_cast<int>(raw.size()), raw.data());
    CCommandLineInfo info;
    app->ParseCommandLine(info);
    return info;
  }
};

TEST_F(CommandLineTest, ParsesNewOpenAndRefusesSwitchesAndSecondFiles) {
  using C = CCommandLineInfo;
  // A refused switch can still set the command: "/p" gives FilePrint and is refused as well. Only
  // the first refused argument is kept, so "doc.txt", "--bar", "-foo" reports "--bar" while the
  // file name read before it stays.
  const CommandLineCase cases[] = {
      {{}, C::FileNew, "", ""},
      {{"doc.txt"}, C::FileOpen, "doc.txt", ""},
      {{"/home/user/doc.txt"}, C::FileOpen, "/home/user/doc.txt", ""},
      {{"/p", "doc.txt"}, C::FilePrint, "", "/p"},
      {{"-pt", "doc.txt", "printer"}, C::FilePrintTo, "", "-pt"},
      {{"/dde"}, C::FileDDE, "", "/dde"},
      {{"/Unregserver"}, C::AppUnregister, "", "/Unregserver"},
      {{"-unregister"}, C::AppUnregister, "", "-unregister"},
      {{"-Embedding"}, C::FileNew, "", "-Embedding"},
      {{"-Automation"}, C::FileNew, "", "-Automation"},
      // Unknown switches are refused as typed, dashes and all.
      {{"-x"}, C::FileNew, "", "-x"},
      {{"--x"}, C::FileNew, "", "--x"},
      {{"-foo"}, C::FileNew, "", "-foo"},
      {{"--bar"}, C::FileNew, "", "--bar"},
      {{"doc.txt", "--bar", "-foo"}, C::FileOpen, "doc.txt", "--bar"},
      {{"a.txt", "b.txt"}, C::FileOpen, "a.txt", "b.txt"},
      // "--" ends the switches: what follows is a file name even when it starts with '-'.
      {{"--", "-odd"}, C::FileOpen, "-odd", ""},
      {{"--", "--"}, C::FileOpen, "--", ""},
      {{"-x", "--", "a.txt"}, C::FileNew, "", "-x"},
      {{"--", "a.txt", "b.txt"}, C::FileOpen, "a.txt", "b.txt"},
  };
  for (const CommandLineCase& c : cases) {
    // front() on an empty vector is undefined, so the case without arguments gets a label of its
    // own.
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    const CCommandLineInfo info = Parse(c.arguments);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_EQ(info.m_strRefusedArgument, c.refused);
  }
}

TEST_F(CommandLineTest, ARefusedCommandLineIsReportedAndNoWindowIsMade) {
  // One case for each way to be refused: an unknown switch, a second file name and a known switch
  // that is not accepted.
  const std::vector<std::vector<std::string>> refused = {{"-x"}, {"a", "b"}, {"/Embedding"}};
  for (const auto& arguments : refused) {
    SCOPED_TRACE(arguments.front());
    fake.messageBoxes.clear();
    EXPECT_FALSE(StartProgram(arguments));
    // Ends the test here when there is no box, since the next line reads element 0.
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
    EXPECT_EQ(fake.Find(platform::NativeKind::Frame), 0u);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
  }
}

// The switch is named as typed, cleaned as file names are (bytes that are no UTF-8 and
// control characters shown as U+FFFD), in the box and on standard error alike.
TEST_F(CommandLineTest, TheMessageNamesTheSwitchAsTypedAndCleaned) {
  const struct {
    std::string typed, shown;
  } cases[] = {
      {"-foo", "-foo"},
      {"--bar", "--bar"},
      {"--x", "--x"},
      {"-x", "-x"},
      {"-\xFF\x01x", "-\uFFFD\uFFFDx"},
      {"--a\tb\x1B[31m", "--a\uFFFDb\uFFFD[31m"},
      {"-日本", "-日本"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    fake.messageBoxes.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartProgram({c.typed}));
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    const std::string& text = fake.messageBoxes[0].text;
    EXPECT_NE(text.find("「" + c.shown + "」"), std::string::npos) << text;
#ifndef _WIN32
    // On Windows the line is in the code page of the caller's console, which
    // e2e_windows.command_line checks.
    EXPECT_NE(printed.find("「" + c.shown + "」"), std::string::npos) << printed;
#endif
  }
}

// However long, the switch is shown in the box by its start and its end; standard error
// names it whole.
TEST_F(CommandLineTest, ALongSwitchIsShortenedInTheBoxAndWholeOnStandardError) {
  const std::string typed = "--" + std::string(100000, 'x') + "-end";
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartProgram({typed}));
  const std::string printed = testing::internal::GetCapturedStderr();
#ifndef _WIN32  // on Windows the line is in the console's code page (e2e_windows.command_line)
  EXPECT_NE(printed.find("「" + typed + "」"), std::string::npos) << printed.size() << " bytes";
#endif
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  const std::string shown = "--" + std::string(51, 'x') + "…" + std::string(102, 'x') + "-end";
  const std::string& text = fake.messageBoxes[0].text;
  EXPECT_TRUE(text == platform::FormatString1(platform::LoadStringResource(AFX_IDP_INVALID_COMMAND_LINE), shown))
      << text.size() << " bytes: " << text.substr(0, 300);
}

// Without a window system the program cannot show the box: standard error names what it
// refuses, as the box would, and nothing is said of a command line it accepts.
TEST_F(CommandLineTest, ARefusalCanBeReportedBeforeTheWindowSystemStarts) {
  const struct {
    std::vector<std::string> arguments;
    std::string printed;
  } cases[] = {
      {{"--bar"}, "Vantorel: ｺﾏﾝﾄﾞ ﾗｲﾝのｵﾌﾟｼｮﾝ「--bar」には対応していません。\n"
                  "ｵﾌﾟｼｮﾝを付けずに起動してください。\n"},
      {{"a.txt", "b.txt"}, "Vantorel: ｺﾏﾝﾄﾞ ﾗｲﾝで指定できるﾌｧｲﾙは 1 つだけです。\n"},
      {{}, ""},
      {{"a.txt"}, ""},
      {{"--", "-odd"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    std::vector<std::string> all = c.arguments;
    all.insert(all.begin(), "Vantorel");
    std::vector<char*> raw;
    for (std::string& a : all) raw.push_back(a.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::ReportCommandLineRefusal(static_cast<int>(raw.size()), raw.data()), !c.printed.empty());
    const std::string printed = testing::internal::GetCapturedStderr();
#ifndef _WIN32  // on Windows the line is in the console's code page (e2e_windows.command_line)
    EXPECT_EQ(printed, c.printed);
#else
    EXPECT_EQ(printed.empty(), c.printed.empty());
#endif
  }
}

struct InformationCase {
  std::vector<std::string> arguments;
  std::optional<std::string> printed;  // the first line, or nothing when the program starts
};

TEST_F(CommandLineTest, HelpAndVersionAreAnsweredWithoutStarting) {
  const std::string usage = "使い方: Vantorel [ﾌｧｲﾙ]   ﾌｧｲﾙを開いて起動します。";
  // The first of several requests wins: "--version", "--help" prints the version, the reverse
  // order the usage. A file name before the request does not hide it, but "--" does.
  const InformationCase cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"doc.txt", "-h"}, usage},
      {{"--version"}, "Vantorel 1.0.0.1"},
      {{"--version", "--help"}, "Vantorel 1.0.0.1"},
      {{"--help", "--version"}, usage},
      {{}, std::nullopt},
      {{"doc.txt"}, std::nullopt},
      {{"-help"}, std::nullopt},     // an unknown switch, refused at start-up
      {{"--", "-h"}, std::nullopt},  // a file named "-h"
#ifdef _WIN32
      {{"/?"}, usage},  // the help switch of Windows programs
      {{"doc.txt", "/?"}, usage},
      {{"--", "/?"}, std::nullopt},
#else
      {{"/?"}, std::nullopt},  // a file named "?" in the root folder
#endif
  };
  for (const InformationCase& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    std::vector<std::string> all = c.arguments;
    all.insert(all.begin(), "Vantorel");
    std::vector<char*> raw;
    for (std::string& a : all) raw.push_back(a.data());
    const auto printed = platform::CommandLineInformation(static_cast<int>(raw.size()), raw.data());
    // Once both are known to agree, the single test of printed below also guards the dereference
    // of c.printed.
    ASSERT_EQ(printed.has_value(), c.printed.has_value());
    if (!printed) continue;
    // Only the first line is compared, so further lines of the help text may change freely.
    EXPECT_EQ(printed->substr(0, printed->find('\n')), *c.printed);
    EXPECT_EQ(printed->back(), '\n');
  }
}

TEST_F(CommandLineTest, RunApplicationEndsWithFailureWhenInitInstanceFails) {
  CTestApp::failInit = true;
  char name[] = "Vantorel";
  // Built like the argv of main: writable strings, and a null pointer after the last argument that
  // the count of 1 leaves out.
  char* argv[] = {name, nullptr};
  EXPECT_EQ(platform::RunApplication(1, argv, fake), 1);
  platform::AttachBackend(&fake);  // for TearDown
}

}  // namespace
