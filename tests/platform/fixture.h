// A small program on the fake backend: resources, an application, a document, a frame
// with a status bar and a view whose timer runs the animation tick of the real view.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/fake/fake_backend.h"
#include "platform/framework.h"

inline constexpr UINT IDR_TEST = 128;
inline constexpr UINT ID_TEST_VIEW_CMD = 32771;   // handled by the view (with a check mark)
inline constexpr UINT ID_TEST_DOC_CMD = 32772;    // handled by the document
inline constexpr UINT ID_TEST_FRAME_CMD = 32773;  // handled by the frame
inline constexpr UINT ID_TEST_APP_CMD = 32774;    // handled by the application
inline constexpr UINT ID_TEST_SHARED_CMD = 32775; // handled by the view and the application
inline constexpr UINT ID_TEST_ORPHAN_CMD = 32776; // handled by nobody
inline constexpr UINT ID_TEST_GREY_CMD = 32777;   // handled, but its update handler disables it

// What the test program's handlers did, in order.
struct Log {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  bool Has(const std::string& line) const;
  void Clear() { lines.clear(); }
};
Log& TheLog();

void RegisterTestResources();

class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)
 public:
  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
  int newCount = 0;

 protected:
  void OnDocCmd() { TheLog().Add("doc cmd"); }
  DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
  DECLARE_DYNCREATE(CTestFrame)
 public:
  CStatusBar m_wndStatusBar;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnFrameCmd() { TheLog().Add("frame cmd"); }
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)
 public:
  ~CTestView() override;
  void OnDraw(CDC* pDC) override;

  static bool refuseCreation;  // OnCreate answers -1
  static bool animate;         // OnCreate arms the animation timer
  static CTestView* live;
  static inline std::function<void()> beforeTick;  // runs as a tick starts
  int m_nFrame = 0;
  std::vector<int> painted;  // m_nFrame at each paint

 protected:
  int OnCreate(LPCREATESTRUCT lpcs);
  void OnDestroy();
  void OnTimer(UINT_PTR nIDEvent);
  void OnSize(UINT nType, int cx, int cy);
  void OnViewCmd() { TheLog().Add("view cmd"); }
  void OnSharedCmd() { TheLog().Add("view shared"); }
  void OnUpdateViewCmd(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
  void OnGreyCmd() { TheLog().Add("grey cmd"); }
  void OnUpdateGreyCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
  DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
 public:
  BOOL InitInstance() override;
  static inline bool failInit = false;

 protected:
  void OnAppCmd() { TheLog().Add("app cmd"); }
  void OnSharedCmd() { TheLog().Add("app shared"); }
  DECLARE_MESSAGE_MAP()
};

// Gives the test process settings of its own, apart from other tests running at the same
// time, and removes them again (settings_isolation*.cpp: one per platform's store).
void IsolateSettings();
void RemoveIsolatedSettings();

// Fresh fake backend and application per test.
class PlatformTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Starts the program as InitInstance does (New document, shown, painted).
  bool StartProgram(std::vector<std::string> arguments = {});
  CTestFrame* Frame() const { return dynamic_cast<CTestFrame*>(app->m_pMainWnd); }
  platform::NativeHandle FrameNative() const { return fake.Find(platform::NativeKind::Frame); }
  platform::NativeHandle PaneNative() const { return fake.Find(platform::NativeKind::Pane); }
  platform::NativeHandle BarNative() const { return fake.Find(platform::NativeKind::StatusBar); }
  // Pumps until nothing waits.
  void PumpAll();
  std::string PaneText(int index) const;

  platform::fake::FakeBackend fake;
  std::unique_ptr<CTestApp> app;
  std::vector<std::string> argumentStore;
  std::vector<char*> argv;
};
