// Creating and destroying windows: WM_CREATE refusals, destroy order, sizes, device
// contexts and the GL binding.
#include "fixture.h"

namespace {

// A window that refuses its own creation and records the calls that follow. The record is static,
// so it is shared by all objects and a test must clear it first.
class RefusingWnd : public CWnd {
 public:
  static inline std::vector<std::string> events;

 protected:
  int OnCreate(LPCREATESTRUCT) {
    events.push_back("create");
    // Returning -1 from the WM_CREATE handler makes the creation fail, and CreateEx then returns
    // FALSE.
    return -1;
  }
  void OnDestroy() {
    events.push_back("destroy");
    CWnd::OnDestroy();
  }
  // The last call in a window's life. It does not delete the object, so the test can keep it on
  // the stack.
  void PostNcDestroy() override { events.push_back("post nc destroy"); }
  DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual: without these entries the messages would not reach them.
BEGIN_MESSAGE_MAP(RefusingWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

class SizeFrame : public CFrameWnd {
 public:
  std::vector<UINT> types;

 protected:
  // Notes the type before the base class handles the message, so the list keeps the order of
  // arrival.
  void OnSize(UINT nType, int cx, int cy) {
    types.push_back(nType);
    CFrameWnd::OnSize(nType, cx, cy);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SizeFrame, CFrameWnd)
  ON_WM_SIZE()
END_MESSAGE_MAP()

using WindowLifecycleTest = PlatformTest;

TEST_F(WindowLifecycleTest, RefusedCreationIsFollowedByDestroyAndFails) {
  RefusingWnd::events.clear();
  RefusingWnd wnd;
  EXPECT_FALSE(wnd.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, nullptr, 1));
  // The refusal comes after the native window exists, so the window goes through its normal
  // destruction before CreateEx returns.
  EXPECT_EQ(RefusingWnd::events, (std::vector<std::string>{"create", "destroy", "post nc destroy"}));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_FALSE(fake.Native(1).alive);
}

TEST_F(WindowLifecycleTest, StartUpCreatesTheViewBeforeTheBarsAndShowsTheCaption) {
  ASSERT_TRUE(StartProgram());
  EXPECT_TRUE(TheLog().Has("frame created after view"));
  const auto& frame = fake.Native(FrameNative());
  EXPECT_EQ(frame.title, "無題 - Test");
  EXPECT_TRUE(frame.visible);
  EXPECT_EQ(frame.desc.width, 640);
  EXPECT_EQ(frame.desc.height, 480);
  EXPECT_EQ(frame.desc.x, CW_USEDEFAULT);
  EXPECT_NE(frame.desc.menu, nullptr);
  EXPECT_EQ(fake.Native(PaneNative()).desc.parent, FrameNative());
  EXPECT_EQ(CTestView::live->painted.size(), 1u) << "painted at once by UpdateWindow";
  EXPECT_EQ(Frame()->GetActiveView(), CTestView::live);
}

TEST_F(WindowLifecycleTest, ARefusedViewFailsTheNewDocumentWithTheLayersMessage) {
  // The view now refuses its creation, so start-up must undo the frame as well: neither native
  // window is left and the main window pointer is null.
  CTestView::refuseCreation = true;
  EXPECT_FALSE(StartProgram());
  ASSERT_EQ(fake.messageBoxes.size(), 1u);
  EXPECT_EQ(fake.messageBoxes[0].text, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。");
  EXPECT_EQ(fake.messageBoxes[0].caption, "Vantorel");
  EXPECT_EQ(FrameNative(), 0u);
  EXPECT_EQ(PaneNative(), 0u);
  EXPECT_TRUE(TheLog().Has("view destroy"));
  EXPECT_TRUE(TheLog().Has("view deleted"));
  EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(WindowLifecycleTest, SizeReportsBecomeSizeMessages) {
  ASSERT_TRUE(StartProgram());
  TheLog().Clear();
  fake.QueueResize(PaneNative(), 300, 200);
  // A child pane of size 0x0 gets an ordinary size message of type 0, SIZE_RESTORED. Only for the
  // frame, in the next test, does 0x0 mean minimised.
  fake.QueueResize(PaneNative(), 0, 0);
  PumpAll();
  EXPECT_EQ(TheLog().lines, (std::vector<std::string>{"view size 0 300x200", "view size 0 0x0"}));
}

TEST_F(WindowLifecycleTest, AMinimisedFrameGetsSizeMinimized) {
  // Made with new and not deleted here, because a CFrameWnd deletes itself when its window is
  // destroyed, as in MFC. The recorded types must therefore be read before DestroyWindow.
  auto* frame = new SizeFrame;
  ASSERT_TRUE(frame->LoadFrame(IDR_TEST));
  fake.QueueResize(FrameNative(), 0, 0);
  fake.QueueResize(FrameNative(), 500, 400);
  PumpAll();
  EXPECT_EQ(frame->types, (std::vector<UINT>{SIZE_MINIMIZED, SIZE_RESTORED}));
  frame->DestroyWindow();
}

TEST_F(WindowLifecycleTest, ClosingDestroysViewFirstThenQueuesQuit) {
  ASSERT_TRUE(StartProgram());
  TheLog().Clear();
  fake.QueueClose(FrameNative());
  PumpAll();
  EXPECT_EQ(TheLog().lines, (std::vector<std::string>{"view destroy", "view deleted"}));
  MSG msg;
  // PeekMessage returns TRUE for WM_QUIT too, unlike GetMessage, and PM_NOREMOVE leaves the
  // message in the queue.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
}

TEST_F(WindowLifecycleTest, GLCallsReachTheViewsSurface) {
  ASSERT_TRUE(StartProgram());
  CClientDC dc(CTestView::live);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  const int format = ChoosePixelFormat(dc.GetSafeHdc(), &pfd);
  EXPECT_EQ(format, 1);
  // The pixel format has to be set before a context can be created for the device context.
  EXPECT_TRUE(SetPixelFormat(dc.GetSafeHdc(), format, &pfd));
  HGLRC context = wglCreateContext(dc.GetSafeHdc());
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(wglMakeCurrent(dc.GetSafeHdc(), context));
  EXPECT_EQ(fake.currentSurface, PaneNative());
  EXPECT_TRUE(SwapBuffers(dc.GetSafeHdc()));
  // The context is released before it is deleted, and the fake then shows no current context and
  // none alive.
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(fake.currentContext, 0u);
  EXPECT_TRUE(wglDeleteContext(context));
  EXPECT_EQ(fake.liveContexts, 0);
}

TEST_F(WindowLifecycleTest, ProcAddressLookupCanBeReplaced) {
  // Only the address of this variable matters: it is a recognisable pointer that is compared and
  // never called.
  int marker = 0;
  fake.SetProcAddress(&marker);
  EXPECT_EQ(reinterpret_cast<void*>(wglGetProcAddress("glFoo")), &marker);
  platform::SetProcAddressLookup([](const char*) -> PROC { return nullptr; });
  EXPECT_EQ(wglGetProcAddress("glFoo"), nullptr);
  // An empty function removes the replacement, so lookups go to the backend again.
  platform::SetProcAddressLookup({});
  EXPECT_EQ(reinterpret_cast<void*>(wglGetProcAddress("glFoo")), &marker);
}

}  // namespace
