// The standard single-document command line: nothing (New) or one file name (Open).
// Switches and a second file name are refused; "--" ends the switches, so a file name may
// start with '-'. --help, -h (and /? on Windows) and --version are answered before any
// window system starts.
#include "platform/core/command_line.h"

#include <strings.h>

#include <array>
#include <string_view>

#include "platform/core/console.h"
#include "platform/core/display_name.h"
#include "platform/layer_strings.h"
#include "platform/resource_registry.h"

namespace {

constexpr std::string_view kEndOfSwitches = "--";

bool IsKnownSwitch(const char* name) {
  static constexpr std::array kSwitches = {"p", "pt", "dde", "Unregister", "Unregserver",
                                           "Embedding", "Automation"};
  for (const char* known : kSwitches) {
    if (::strcasecmp(known, name) == 0) return true;
  }
  return false;
}

// '-' always starts a switch. '/' also starts a path on this system, so it starts a switch
// only when a known switch name follows.
bool IsSwitch(const std::string& argument) {
  if (argument.size() < 2) return false;
  if (argument[0] == '-') return true;
  return argument[0] == '/' && IsKnownSwitch(argument.c_str() + 1);
}

// Windows programs also answer "/?" with their usage; elsewhere "/?" is a path.
#ifdef _WIN32
constexpr bool kSlashQuestionIsHelp = true;
constexpr const char* kHelpSwitches = "  /?, -h, --help   ";
constexpr const char* kVersionSwitch = "  --version        ";
#else
constexpr bool kSlashQuestionIsHelp = false;
constexpr const char* kHelpSwitches = "  -h, --help   ";
constexpr const char* kVersionSwitch = "  --version    ";
#endif

bool IsHelpSwitch(std::string_view argument) {
  return argument == "--help" || argument == "-h" || (kSlashQuestionIsHelp && argument == "/?");
}

std::string UsageText() {
  const std::string name = AfxGetAppName();
  return "使い方: " + name + " [ﾌｧｲﾙ]   ﾌｧｲﾙを開いて起動します。\n"
         "Usage: " + name + " [FILE]   starts with FILE opened as the document.\n" +
         kHelpSwitches + "この説明を表示して終了 / show this help and exit\n" +
         kVersionSwitch + "ﾊﾞｰｼﾞｮﾝを表示して終了 / show the version and exit\n";
}

// The product version of the version block, dotted: "Vantorel 1.0.0.1".
std::string VersionText() {
  std::string text = AfxGetAppName();
  if (const platform::VersionResource* version = platform::FindVersion()) {
    text += ' ';
    for (std::size_t i = 0; i < 4; ++i) {
      if (i > 0) text += '.';
      text += std::to_string(version->productVersion[i]);
    }
  }
  return text + "\n";
}

}  // namespace

void CCommandLineInfo::ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL) {
  if (!m_strRefusedArgument.empty()) return;  // the first refusal is the one reported
  if (bFlag) {
    const auto is = [&](const char* name) { return ::strcasecmp(pszParam, name) == 0; };
    if (is("p")) m_nShellCommand = FilePrint;
    else if (is("pt")) m_nShellCommand = FilePrintTo;
    else if (is("dde")) m_nShellCommand = FileDDE;
    else if (is("Unregister") || is("Unregserver")) m_nShellCommand = AppUnregister;
    else if (is("Embedding")) m_bRunEmbedded = TRUE;
    else if (is("Automation")) m_bRunAutomated = TRUE;
    m_strRefusedArgument = pszParam;
    return;
  }
  if (!m_strFileName.empty()) {
    m_bTooManyFiles = TRUE;
    m_strRefusedArgument = pszParam;
    return;
  }
  m_strFileName = pszParam;
  m_nShellCommand = FileOpen;
}

void CWinApp::SetCommandLine(int argc, char** argv) {
  m_arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) { platform::ParseArguments(m_arguments, rCmdInfo); }

namespace platform {

// ParseParam sees a switch without its leading '/' or '-'; the refusal is reported with
// the argument as the user typed it.
void ParseArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info) {
  bool switchesEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!switchesEnded && argument == kEndOfSwitches) {
      switchesEnded = true;
      continue;
    }
    const bool flag = !switchesEnded && IsSwitch(argument);
    const bool refusedBefore = !info.m_strRefusedArgument.empty();
    info.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag, i + 1 == arguments.size());
    if (!refusedBefore && !info.m_strRefusedArgument.empty()) info.m_strRefusedArgument = argument;
  }
}

std::string RefusalMessage(const CCommandLineInfo& info, std::string (*name)(std::string_view)) {
  if (info.m_strRefusedArgument.empty()) return "";
  if (info.m_bTooManyFiles) return std::string(LoadStringResource(AFX_IDP_TOO_MANY_FILES));
  return FormatString1(LoadStringResource(AFX_IDP_INVALID_COMMAND_LINE), name(info.m_strRefusedArgument));
}

bool ReportCommandLineRefusal(int argc, char** argv) {
  CCommandLineInfo info;
  ParseArguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), info);
  const std::string message = RefusalMessage(info, DisplayName);
  if (message.empty()) return false;
  ReportOnStandardError(message);
  return true;
}

std::optional<std::string> CommandLineInformation(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == kEndOfSwitches) break;
    if (IsHelpSwitch(argument)) return UsageText();
    if (argument == "--version") return VersionText();
  }
  return std::nullopt;
}

std::optional<int> PrintCommandLineInformation(int argc, char** argv) {
  const auto information = CommandLineInformation(argc, argv);
  if (!information) return std::nullopt;
  return WriteConsoleText(ConsoleStream::Output, *information) == ConsoleWrite::Written ? 0 : 1;
}

}  // namespace platform
