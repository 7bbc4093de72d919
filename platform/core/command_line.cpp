// The standard single-document command line: nothing (New) or one file name (Open).
// Switches and a second file name are refused.
#include <strings.h>

#include <array>

#include "platform/win_app.h"

namespace {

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

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  for (std::size_t i = 0; i < m_arguments.size(); ++i) {
    const std::string& argument = m_arguments[i];
    const bool flag = IsSwitch(argument);
    rCmdInfo.ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag,
                        i + 1 == m_arguments.size());
  }
}
