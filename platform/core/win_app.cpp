// CWinApp: the global application, its message loop and idle work, settings, the
// application commands and the program's start-up.
#include "platform/win_app.h"

#include <cstdio>
#include <filesystem>

#include "platform/dialog.h"
#include "platform/doc_template.h"
#include "platform/frame_wnd.h"
#include "platform/layer_strings.h"
#include "platform/message_loop.h"
#include "platform/resource_registry.h"
#include "platform/window_system.h"
#include "platform/wnd.h"
#include "platform/core/command_line.h"
#include "platform/core/console.h"
#include "platform/core/display_name.h"
#include "platform/core/path_parts.h"
#include "platform/core/window_system_state.h"

namespace {
// Set by the constructor and cleared by the destructor of the object it points to, so the
// application constructed last is the one in use.
CWinApp* g_app = nullptr;
}  // namespace

// "Vantorel: " and the text, with a box's line breaks.
void platform::ReportOnStandardError(std::string_view text) {
  std::string line = std::string(AfxGetAppName()) + ": ";
  for (char c : text) {
    // A box's "\r\n" becomes a plain newline: "a\r\nb" is written as "a\nb".
    if (c != '\r') line += c;
  }
  line += '\n';
  WriteConsoleText(ConsoleStream::Error, line);
}

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
  // The name is copied first and m_pszAppName then points into the copy, so the caller's buffer
  // need not outlive the constructor. A null name leaves m_pszAppName null, which LoadAppName
  // takes as "not loaded yet".
  if (lpszAppName) m_strAppName = lpszAppName;
  m_pszAppName = lpszAppName ? m_strAppName.c_str() : nullptr;
  g_app = this;
}

CWinApp::~CWinApp() {
  // Done while g_app still points here, so code run by these destructors can still reach the
  // application through AfxGetApp.
  m_templates.clear();  // deletes the documents
  if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

LPCTSTR AfxGetAppName() {
  if (!g_app) return "";
  g_app->LoadAppName();
  return g_app->m_pszAppName;
}

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

void CWinApp::LoadAppName() {
  // A name from the constructor or an earlier call wins over the string resource.
  if (m_pszAppName) return;
  m_strAppName = std::string(platform::LoadStringResource(AFX_IDS_APP_TITLE));
  m_pszAppName = m_strAppName.c_str();
}

BOOL CWinApp::InitInstance() { return TRUE; }

// When Run gets here, m_msgCur holds the message that ended the loop; for WM_QUIT its wParam is
// the exit code.
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

// The loop: idle work while nothing waits, then messages until the queue is empty again.
int CWinApp::Run() {
  bool idle = true;
  LONG idleCount = 0;
  for (;;) {
    // With the base OnIdle an idle round is two calls: OnIdle(0) returns TRUE, OnIdle(1) returns
    // FALSE and ends it. A message that arrives in between ends the round early, without clearing
    // idle.
    while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(idleCount++)) idle = false;
    }
    // The body runs at least once even when the queue is empty: PumpMessage then waits in
    // GetMessage, which is where the program sleeps.
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = true;
        idleCount = 0;
      }
    } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinApp::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

// Accelerators are translated by the backend; nothing is left to do here.
BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }

// Paints and timer ticks come many times a second and change nothing idle work shows.
BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
  return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER && pMsg->message != WM_NULL;
}

BOOL CWinApp::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    // The cast gives null both for no main window and for one that is not a CFrameWnd; either way
    // there is nothing to update.
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
  }
  return lCount < 1;
}

// --- settings --------------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
  m_strRegistryKey = lpszRegistryKey ? lpszRegistryKey : "";
  m_pszRegistryKey = m_strRegistryKey.c_str();
  m_pszProfileName = AfxGetAppName();
  // The store was built for the old key; the next call of Settings makes a new one. A pointer that
  // Settings returned earlier is invalid from here on.
  m_settings.reset();
}

platform::SettingsStore* CWinApp::Settings() {
  if (m_strRegistryKey.empty()) return nullptr;  // without a company there is no store
  if (!m_settings) {
    m_settings = std::make_unique<platform::SettingsStore>(m_strRegistryKey, AfxGetAppName());
  }
  return m_settings.get();
}

void CWinApp::LoadStdProfileSettings(UINT) {
  // Not a pure read: when the "Settings" group is missing, the store adds it and rewrites the
  // file.
  m_nPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
  platform::SettingsStore* store = Settings();
  // A negative value wraps in the conversion: a stored -1 comes back as 4294967295, and a caller
  // that expects a sign has to cast the result to int.
  return static_cast<UINT>(store ? store->GetIntCreatingGroup(lpszSection, lpszEntry, nDefault) : nDefault);
}

// --- documents -------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

CDocTemplate* CWinApp::GetFirstDocTemplate() const {
  return m_templates.empty() ? nullptr : m_templates.front().get();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
  CDocTemplate* docTemplate = GetFirstDocTemplate();
  return docTemplate ? docTemplate->OpenDocumentFile(lpszFileName) : nullptr;
}

// A refusal also goes to standard error, for a user who started the program from a
// terminal; there the refused argument is named whole, in the box shortened.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
  if (!rCmdInfo.m_strRefusedArgument.empty()) {
    // Written before the box opens, because AfxMessageBox does not return until the user has
    // answered it.
    platform::ReportOnStandardError(platform::RefusalMessage(rCmdInfo, platform::DisplayName));
    AfxMessageBox(platform::RefusalMessage(rCmdInfo, platform::ShownName).c_str(), MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  // Stays set while the command runs. The cases leave by break, since a return inside the switch
  // would skip the reset below.
  m_bProcessingShellCommand = TRUE;
  BOOL done = FALSE;
  switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
      OnFileNew();
      // OnFileNew returns nothing, so success is judged by whether there is a main window
      // afterwards.
      done = m_pMainWnd != nullptr;
      break;
    case CCommandLineInfo::FileOpen:
      done = OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
      break;
    case CCommandLineInfo::FileNothing:
      done = TRUE;
      break;
    default:
      break;
  }
  m_bProcessingShellCommand = FALSE;
  return done;
}

void CWinApp::OnFileNew() {
  // The null name asks the template for a new document instead of one read from a file.
  if (CDocTemplate* docTemplate = GetFirstDocTemplate()) docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
  std::string path;
  if (DoPromptFileName(path, AFX_IDS_OPENFILE, TRUE)) OpenDocumentFile(path.c_str());
}

BOOL CWinApp::DoPromptFileName(std::string& fileName, UINT nIDSTitle, BOOL bOpenFileDialog) {
  // The dialog starts in the folder of the given name, else in the one chosen last, else in the
  // current directory. The error_code overload keeps a current directory that cannot be determined
  // from throwing; the folder is then empty.
  std::string folder = platform::FolderOf(fileName);
  if (folder.empty()) folder = m_strLastFolder;
  if (folder.empty()) {
    std::error_code error;
    folder = std::filesystem::current_path(error).string();
  }
  const std::string name = platform::BaseName(fileName);
  auto chosen = platform::CurrentBackend().RunFileDialog(
      platform::NativeOf(m_pMainWnd),
      bOpenFileDialog ? platform::FileDialogKind::Open : platform::FileDialogKind::Save,
      std::string(platform::LoadStringResource(nIDSTitle)),
      std::string(platform::LoadStringResource(AFX_IDS_ALLFILTER)), folder, name,
      platform::MakeModalLoop());
  // Cancelling leaves both fileName and the remembered folder as they were.
  if (!chosen) return FALSE;
  fileName = *chosen;
  m_strLastFolder = platform::FolderOf(fileName);
  return TRUE;
}

void CWinApp::OnAppExit() {
  // Sent as a message rather than destroying the window here, so the window's own WM_CLOSE
  // handling decides what happens.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

// A box whose call names no icon gets the class library's: an exclamation mark for OK,
// a question mark for Yes/No.
int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT) {
  if ((nType & MB_ICONMASK) == 0) {
    // Just the exact type MB_YESNO gets the question mark; MB_YESNOCANCEL, for one, gets the
    // exclamation mark.
    nType |= (nType & MB_TYPEMASK) == MB_YESNO ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
  }
  // A main window that is still hidden, as during start-up, cannot serve as owner; the box then
  // opens without one.
  HWND owner = m_pMainWnd && m_pMainWnd->IsWindowVisible() ? m_pMainWnd->m_hWnd : nullptr;
  return ::MessageBox(owner, lpszPrompt, AfxGetAppName(), nType);
}

// --- start-up --------------------------------------------------------------------------

namespace platform {

int RunApplication(int argc, char** argv, Backend& backend) {
  CWinApp* app = AfxGetApp();
  if (!app) {
    std::fputs("platform: no application object\n", stderr);
    return 1;
  }
  // Must come before InitInstance: windows and dialogs made there go through CurrentBackend, which
  // aborts the program when none is attached.
  AttachBackend(&backend);
  app->LoadAppName();
  app->SetCommandLine(argc, argv);
  int status = 1;
  if (app->InitInstance()) {
    status = app->Run();
  } else {
    // The window is destroyed while the backend is still attached, so its native counterpart goes
    // too. The status stays 1 whatever ExitInstance returns.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    app->ExitInstance();
  }
  AttachBackend(nullptr);
  return status;
}

}  // namespace platform
