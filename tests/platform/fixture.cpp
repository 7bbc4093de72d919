/*
 * Builds a small document/view program on a fake backend, and the test fixture that starts, pumps
 * and tears it down. The command handlers append lines to one shared log, which tests read to
 * learn what ran. Static switches on the view and the application steer a run: SetUp resets them,
 * a test may set them, and InitInstance and the view's OnCreate read them, so they must be set
 * before StartProgram. From there the command line leads to a new document, its frame and its
 * view, whose timer can drive an animation that empties the message queue itself.
 */
#include "fixture.h"

#include <algorithm>

namespace {

using platform::MenuItem;
using Kind = platform::MenuItem::Kind;

constexpr MenuItem kFileItems[] = {
    {Kind::Command, "新規作成(&N)\tCtrl+N", ID_FILE_NEW, false},
    {Kind::Command, "開く(&O)...\tCtrl+O", ID_FILE_OPEN, false},
    {Kind::Command, "上書き保存(&S)\tCtrl+S", ID_FILE_SAVE, false},
    {Kind::Command, "名前を付けて保存(&A)...", ID_FILE_SAVE_AS, false},
    {Kind::Separator, "", 0, false},
    {Kind::Command, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT, false},
};
// The shared command has no item here, so a test must send it by its ID rather than choose it from
// this menu.
constexpr MenuItem kTestItems[] = {
    {Kind::Command, "view", ID_TEST_VIEW_CMD, false},
    {Kind::Command, "doc", ID_TEST_DOC_CMD, false},
    {Kind::Command, "frame", ID_TEST_FRAME_CMD, false},
    {Kind::Command, "app", ID_TEST_APP_CMD, false},
    {Kind::Command, "orphan", ID_TEST_ORPHAN_CMD, true},
    {Kind::Command, "grey", ID_TEST_GREY_CMD, false},
    {Kind::Separator, "", 0, false},
    {Kind::Command, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR, false},
};
constexpr platform::MenuPopup kPopups[] = {{"ﾌｧｲﾙ(&F)", kFileItems}, {"表示(&V)", kTestItems}};
constexpr platform::MenuResource kMenus[] = {{IDR_TEST, kPopups}};
// The IDR_TEST text is the document template string, seven fields split by newlines. The document
// name, filter name and filter extension are empty. In a command's text, the part before the
// newline is the status bar prompt and the part after it the tooltip.
constexpr platform::StringResource kStrings[] = {
    {IDR_TEST, "Test\n\nTest\n\n\nTest.Document\nTest Document"},
    {AFX_IDS_APP_TITLE, "Vantorel"},
    {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
    {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
    {ID_TEST_VIEW_CMD, "フラットシェーデング"},
    {ID_INDICATOR_KANA, "ｶﾅ"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};
constexpr platform::DialogResource kDialogs[] = {
    {100, 0, 0, 235, 55, WS_POPUP | WS_CAPTION, "About", 9, "Face", {}}};
// The product version differs from the file version, so a test sees which one is used.
constexpr platform::VersionResource kVersion{{1, 0, 0, 9}, {1, 0, 0, 1}, 4, 1, 0, 0x0411, 1200, {}};

// The leading separator is pane 0, the message area, so the kana indicator is pane 1 and SCRL is
// pane 4.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
                                ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

// Matches a whole line, not a part of one: "view" does not find "view cmd".
bool Log::Has(const std::string& line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

Log& TheLog() {
  static Log log;
  return log;
}

void RegisterTestResources() {
  platform::RegisterResources({kMenus, {}, kStrings, kDialogs, {}, &kVersion});
}

// --- document --------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
  ON_COMMAND(ID_TEST_DOC_CMD, OnDocCmd)
END_MESSAGE_MAP()

BOOL CTestDoc::OnNewDocument() {
  // Counted before the base call, so an attempt that the base refuses counts too.
  ++newCount;
  return CDocument::OnNewDocument();
}

void CTestDoc::Serialize(CArchive& ar) { TheLog().Add(ar.IsStoring() ? "store" : "load"); }

// --- frame -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_TEST_FRAME_CMD, OnFrameCmd)
END_MESSAGE_MAP()

BOOL CTestFrame::PreCreateWindow(CREATESTRUCT& cs) {
  // The base call goes first, so the size set afterwards stands over whatever it put into cs.
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.cx = 640;
  cs.cy = 480;
  return TRUE;
}

int CTestFrame::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  // Asked after the base OnCreate has returned, so the log shows whether an active view exists at
  // that point.
  TheLog().Add(GetActiveView() ? "frame created after view" : "frame created without view");
  // The 5 is the length of kIndicators and must change with it. Answering -1 makes the window's
  // creation fail.
  if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 5)) return -1;
  return 0;
}

// --- view ------------------------------------------------------------------------------

bool CTestView::refuseCreation = false;
bool CTestView::animate = false;
CTestView* CTestView::live = nullptr;

IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_UPDATE_COMMAND_UI(ID_TEST_VIEW_CMD, OnUpdateViewCmd)
  ON_COMMAND(ID_TEST_VIEW_CMD, OnViewCmd)
  ON_COMMAND(ID_TEST_SHARED_CMD, OnSharedCmd)
  ON_UPDATE_COMMAND_UI(ID_TEST_GREY_CMD, OnUpdateGreyCmd)
  ON_COMMAND(ID_TEST_GREY_CMD, OnGreyCmd)
END_MESSAGE_MAP()

CTestView::~CTestView() {
  TheLog().Add("view deleted");
  // Another view may have taken over the pointer since, and deleting this one must not clear it.
  if (live == this) live = nullptr;
}

int CTestView::OnCreate(LPCREATESTRUCT lpcs) {
  if (CView::OnCreate(lpcs) == -1) return -1;
  // Refusing before the next two lines leaves live unchanged and no timer armed.
  if (refuseCreation) return -1;
  live = this;
  if (animate) SetTimer(1, 1, nullptr);
  return 0;
}

void CTestView::OnDestroy() {
  TheLog().Add("view destroy");
  CView::OnDestroy();
}

void CTestView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A restored view of 300 by 200 logs "view size 0 300x200".
  TheLog().Add("view size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
               std::to_string(cy));
}

// Keeps the frame number of each paint, so a skipped frame shows as a gap and a repainted one as a
// duplicate.
void CTestView::OnDraw(CDC*) { painted.push_back(m_nFrame); }

// The animation tick of the program's view, step for step.
void CTestView::OnTimer(UINT_PTR nIDEvent) {
  // Runs before the queue is emptied, so whatever the hook queues is met by this same tick.
  if (beforeTick) beforeTick();
  // The loop below dispatches messages, so a timer still armed could enter OnTimer again from
  // inside itself.
  KillTimer(1);
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (!AfxGetApp()->PumpMessage()) {
      // PumpMessage has taken the quit request out, so it is posted again for the outer loop, with
      // code 0 whatever it carried. Closing the window inside this loop may have deleted the view
      // already, so no member may be touched from here on.
      TheLog().Add("tick met quit");
      ::PostQuitMessage(0);
      return;
    }
  }
  for (LONG n = 0; AfxGetApp()->OnIdle(n); ++n) {
  }
  ++m_nFrame;
  InvalidateRect(nullptr, FALSE);
  // Armed only after the window is invalid again: the queue holds a due timer back while a visible
  // window waits for its frame, so the next tick follows the paint.
  SetTimer(1, 1, nullptr);
  CView::OnTimer(nIDEvent);
}

// --- application -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
  ON_COMMAND(ID_TEST_APP_CMD, OnAppCmd)
  ON_COMMAND(ID_TEST_SHARED_CMD, OnSharedCmd)
  ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CTestApp::InitInstance() {
  AfxEnableControlContainer();
  Enable3dControlsStatic();
  SetRegistryKey("quenlith");
  LoadStdProfileSettings(0);
  // The application takes ownership of the template, so nothing here deletes it.
  AddDocTemplate(new CSingleDocTemplate(IDR_TEST, RUNTIME_CLASS(CTestDoc),
                                        RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
  CCommandLineInfo cmdInfo;
  ParseCommandLine(cmdInfo);
  // ProcessShellCommand creates the document, frame and view and sets m_pMainWnd, which the lines
  // below use unchecked. With failInit set it is not called, so no window appears.
  if (failInit || !ProcessShellCommand(cmdInfo)) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  return TRUE;
}

// --- fixture ---------------------------------------------------------------------------

void PlatformTest::SetUp() {
  // Comes before the application exists, so its settings are isolated by the time InitInstance
  // loads them.
  IsolateSettings();
  RegisterTestResources();
  TheLog().Clear();
  CTestView::refuseCreation = false;
  CTestView::animate = false;
  CTestView::beforeTick = nullptr;
  CTestApp::failInit = false;
  platform::AttachBackend(&fake);
  app = std::make_unique<CTestApp>();
  app->LoadAppName();
}

void PlatformTest::TearDown() {
  // The window goes first, while the application and the backend its handlers rely on are still
  // there. The pointer is null if the start failed or the program has already closed.
  if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
  app.reset();
  platform::AttachBackend(nullptr);
  RemoveIsolatedSettings();
}

bool PlatformTest::StartProgram(std::vector<std::string> arguments) {
  argumentStore = std::move(arguments);
  argumentStore.insert(argumentStore.begin(), "Vantorel");
  argv.clear();
  // Points into the strings of argumentStore, so it is filled only after the insertion above,
  // which can move them. One argument gives two entries, the program name first.
  for (std::string& argument : argumentStore) argv.push_back(argument.data());
  app->SetCommandLine(static_cast<int>(argv.size()), argv.data());
  return app->InitInstance();
}

void PlatformTest::PumpAll() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    // False means the quit request was taken out. It is posted again with its own exit code, so
    // the test can still find it.
    if (!app->PumpMessage()) {
      ::PostQuitMessage(static_cast<int>(app->m_msgCur.wParam));
      return;
    }
  }
}

std::string PlatformTest::PaneText(int index) const {
  // An index out of range throws, and so does a negative one, which turns into a huge unsigned
  // value.
  return fake.Native(BarNative()).panes.at(static_cast<std::size_t>(index)).text;
}
