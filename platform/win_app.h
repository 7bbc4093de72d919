// CWinApp: the one application object. It starts the program, owns the document
// templates, runs the message loop with its idle processing, and handles the application
// commands (New, Open, Exit).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/backend.h"
#include "platform/types.h"
#include "platform/cmd_target.h"
#include "platform/settings_store.h"

class CDocTemplate;
class CDocument;
class CWnd;

class CCommandLineInfo {
 public:
  enum NodeShellCommand {
    FileNew,
    FileOpen,
    FilePrint,
    FilePrintTo,
    FileDDE,
    AppRegister,
    AppUnregister,
    FileNothing = -1,
  };

  virtual ~CCommandLineInfo() = default;
  // One argument: pszParam without its leading '/' or '-' when bFlag is set.
  virtual void ParseParam(LPCTSTR pszParam, BOOL bFlag, BOOL bLast);

  NodeShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  BOOL m_bRunEmbedded = FALSE;
  BOOL m_bRunAutomated = FALSE;
  // The first argument the program does not accept, as written; the command line is then
  // refused.
  std::string m_strRefusedArgument;
  BOOL m_bTooManyFiles = FALSE;
};

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Without a name the application takes it from string AFX_IDS_APP_TITLE.
  explicit CWinApp(LPCTSTR lpszAppName = nullptr);
  ~CWinApp() override;

  LPCTSTR m_pszAppName = nullptr;
  LPCTSTR m_pszRegistryKey = nullptr;
  LPCTSTR m_pszProfileName = nullptr;
  CWnd* m_pMainWnd = nullptr;
  int m_nCmdShow = SW_SHOWNORMAL;
  MSG m_msgCur{};

  // --- start-up and the message loop ---------------------------------------------------
  virtual BOOL InitInstance();
  // Runs the message loop until the quit request, then returns ExitInstance().
  virtual int Run();
  // The exit code: that of the quit request.
  virtual int ExitInstance();
  // Retrieves and dispatches one message; FALSE when it took the quit request.
  virtual BOOL PumpMessage();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle work. At count 0 the main frame's status line and bars are brought up to date.
  // TRUE while more idle work remains: TRUE at 0, FALSE from 1 on.
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);

  // --- settings ------------------------------------------------------------------------
  // Keeps the settings under the company's folder (the file is named after the app).
  void SetRegistryKey(LPCTSTR lpszRegistryKey);
  // No recent-file list; reads "PreviewPages" of "Settings".
  void LoadStdProfileSettings(UINT nMaxMRU = 4);
  UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
  UINT m_nPreviewPages = 0;

  // --- documents and the command line --------------------------------------------------
  // The application owns the template from now on.
  void AddDocTemplate(CDocTemplate* pTemplate);
  CDocTemplate* GetFirstDocTemplate() const;
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);
  // Carries the command out; FALSE when it failed or was refused (reported to the user).
  BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
  // TRUE while ProcessShellCommand carries the command out: a failure to open the file
  // the command line names then also goes to standard error.
  BOOL IsProcessingShellCommand() const { return m_bProcessingShellCommand; }
  void OnFileNew();
  void OnFileOpen();
  // Runs the open or save dialog titled with string nIDSTitle. fileName comes in as the
  // proposed name, or a path: the dialog then starts in its folder (otherwise in the
  // folder of the last file chosen, or the current folder). It receives the chosen path;
  // FALSE when the user cancelled.
  BOOL DoPromptFileName(std::string& fileName, UINT nIDSTitle, BOOL bOpenFileDialog);
  void OnAppExit();

  virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

  // The arguments ParseCommandLine reads (set by platform::RunApplication).
  void SetCommandLine(int argc, char** argv);
  // Without a name given, takes it from string AFX_IDS_APP_TITLE (once resources exist).
  void LoadAppName();

 protected:
  BOOL Enable3dControlsStatic() { return TRUE; }
  platform::SettingsStore* Settings();

  DECLARE_MESSAGE_MAP()

 private:
  std::string m_strAppName;
  std::string m_strRegistryKey;
  std::vector<std::unique_ptr<CDocTemplate>> m_templates;
  std::vector<std::string> m_arguments;
  std::string m_strLastFolder;  // of the last file chosen in a file dialog
  std::unique_ptr<platform::SettingsStore> m_settings;
  BOOL m_bProcessingShellCommand = FALSE;
};

CWinApp* AfxGetApp();
LPCTSTR AfxGetAppName();
CWnd* AfxGetMainWnd();
inline void AfxEnableControlContainer() {}

namespace platform {
// The program's entry: attaches the backend, runs InitInstance of the global application;
// FALSE from it ends the program with ExitInstance and status 1; otherwise Run() goes on
// until the quit request and its exit code is returned.
int RunApplication(int argc, char** argv, Backend& backend);
// What --help / -h (usage) or --version (name and product version) ask to be printed,
// for the first of them on the command line; nothing when the program is to start. Needs
// the resources, not the window system.
std::optional<std::string> CommandLineInformation(int argc, char** argv);
// Writes that text to standard output and gives the program's exit status (0, or 1 when
// it could not be written); nothing when the program is to start.
std::optional<int> PrintCommandLineInformation(int argc, char** argv);
// Writes to standard error why the command line is refused (the message the program
// would show in a box), for a start that cannot show one; FALSE when it is not refused.
bool ReportCommandLineRefusal(int argc, char** argv);
// Tells a user who started the program from a terminal what the program cannot do (why
// it does not start, a file it cannot open or rewrite): the program's name and the text
// (its "\r\n" as line breaks) on standard error, as the system's consoles read it.
void ReportOnStandardError(std::string_view text);
}  // namespace platform
