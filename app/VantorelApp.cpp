/*
 * Starts the program and routes its application-level commands. The global theApp is constructed
 * before the framework calls InitInstance, which registers one document template and then lets the
 * command line create the document, frame and view through it. File New and Open go to the
 * framework's handlers.
 */
#include "app/VantorelApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrm.h"
#include "app/VantorelDoc.h"
#include "app/resource.h"
#include "view/VantorelView.h"

BEGIN_MESSAGE_MAP(CVantorelApp, CWinApp)
  ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

// No name of its own: the framework takes it from the string table ("Vantorel").
CVantorelApp::CVantorelApp() = default;

CVantorelApp theApp;

BOOL CVantorelApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControlsStatic();

  SetRegistryKey("quenlith");
  // Zero entries: no recent-file list is kept.
  LoadStdProfileSettings(0);

  // Must precede ProcessShellCommand, which needs a template to create or open a document. The
  // framework takes ownership of the object.
  AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CVantorelDoc),
                                        RUNTIME_CLASS(CMainFrame),
                                        RUNTIME_CLASS(CVantorelView)));

  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  if (!ProcessShellCommand(cmdInfo)) return FALSE;

  // m_pMainWnd is set once the shell command has created the frame, so it cannot be used earlier.
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

void CVantorelApp::OnAppAbout() {
  CAboutDlg aboutDlg;
  aboutDlg.DoModal();
}
