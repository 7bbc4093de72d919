// Command-line parsing and what start-up does with a refused command line.
#include "fixture.h"

namespace {

struct CommandLineCase {
  std::vector<std::string> arguments;
  CCommandLineInfo::NodeShellCommand command;
  std::string fileName;
  std::string refused;  // "" when accepted
};

class CommandLineTest : public PlatformTest {
 protected:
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
  const CommandLineCase cases[] = {
      {{}, C::FileNew, "", ""},
      {{"doc.txt"}, C::FileOpen, "doc.txt", ""},
      {{"/home/user/doc.txt"}, C::FileOpen, "/home/user/doc.txt", ""},
      {{"/p", "doc.txt"}, C::FilePrint, "", "p"},
      {{"-pt", "doc.txt", "printer"}, C::FilePrintTo, "", "pt"},
      {{"/dde"}, C::FileDDE, "", "dde"},
      {{"/Unregserver"}, C::AppUnregister, "", "Unregserver"},
      {{"-unregister"}, C::AppUnregister, "", "unregister"},
      {{"-Embedding"}, C::FileNew, "", "Embedding"},
      {{"-Automation"}, C::FileNew, "", "Automation"},
      {{"-x"}, C::FileNew, "", "x"},
      {{"a.txt", "b.txt"}, C::FileOpen, "a.txt", "b.txt"},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
    const CCommandLineInfo info = Parse(c.arguments);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, c.fileName);
    EXPECT_EQ(info.m_strRefusedArgument, c.refused);
  }
}

TEST_F(CommandLineTest, ARefusedCommandLineIsReportedAndNoWindowIsMade) {
  const std::vector<std::vector<std::string>> refused = {{"-x"}, {"a", "b"}, {"/Embedding"}};
  for (const auto& arguments : refused) {
    SCOPED_TRACE(arguments.front());
    fake.messageBoxes.clear();
    EXPECT_FALSE(StartProgram(arguments));
    ASSERT_EQ(fake.messageBoxes.size(), 1u);
    EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
    EXPECT_EQ(fake.Find(platform::NativeKind::Frame), 0u);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
  }
}

TEST_F(CommandLineTest, RunApplicationEndsWithFailureWhenInitInstanceFails) {
  CTestApp::failInit = true;
  char name[] = "Vantorel";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(platform::RunApplication(1, argv, fake), 1);
  platform::AttachBackend(&fake);  // for TearDown
}

}  // namespace
