/*
 * Runs the program against a fake window system while its OpenGL work goes to a real driver on an
 * Xvfb server. The suite shares that server; each test gets its own GL context and backend,
 * attached in SetUp before Start passes the arguments to theApp and calls InitInstance. The
 * backend's MakeCurrent and SwapBuffers act on the real context first and then hand on to
 * FakeBackend.
 */
#include "tests/program/program_fixture.h"

#include <GL/gl.h>

#include "app/resources.h"
#include "platform/window_system.h"

platform::NativeHandle DriverBackedFakeBackend::CreateGLContext(platform::NativeHandle window) {
  glLog.push_back("CreateGLContext");
  return FakeBackend::CreateGLContext(window);
}

bool DriverBackedFakeBackend::MakeCurrent(platform::NativeHandle window,
                                          platform::NativeHandle context) {
  glLog.push_back(context != 0 ? "MakeCurrent" : "Release");
  if (context != 0)
    m_gl.MakeCurrent();
  else
    m_gl.Release();
  return FakeBackend::MakeCurrent(window, context);
}

bool DriverBackedFakeBackend::DeleteGLContext(platform::NativeHandle context) {
  glLog.push_back("DeleteGLContext");
  return FakeBackend::DeleteGLContext(context);
}

bool DriverBackedFakeBackend::SwapBuffers(platform::NativeHandle window) {
  // The first frame is copied before the swap, because the back buffer's contents are undefined
  // afterwards.
  if (swapCount == 0) {
    firstFrame.resize(std::size_t(m_gl.width()) * std::size_t(m_gl.height()) * 3);
    // Rows must be packed without padding to fit the buffer: at the default alignment of 4, a
    // width of 641 would take 1924 bytes per row instead of 1923 and run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, m_gl.width(), m_gl.height(), GL_RGB, GL_UNSIGNED_BYTE, firstFrame.data());
  }
  m_gl.SwapBuffers();
  return FakeBackend::SwapBuffers(window);
}

void* DriverBackedFakeBackend::GetProcAddress(const char* name) {
  return testsupport::GlContext::ProcAddress(name);
}

testsupport::XvfbServer* ProgramTest::s_xvfb = nullptr;

void ProgramTest::SetUpTestSuite() { s_xvfb = new testsupport::XvfbServer(); }

void ProgramTest::TearDownTestSuite() {
  delete s_xvfb;
  s_xvfb = nullptr;
}

void ProgramTest::SetUp() {
  ASSERT_TRUE(s_xvfb->running()) << s_xvfb->error();
  m_gl = std::make_unique<testsupport::GlContext>(640, 420);
  ASSERT_TRUE(m_gl->ok()) << m_gl->error();
  m_gl->Release();
  m_backend = std::make_unique<DriverBackedFakeBackend>(*m_gl);
  m_backend->SetFrameInterval(16);  // a 60 Hz display
  platform::RegisterResources(VantorelResources());
  platform::AttachBackend(m_backend.get());
}

void ProgramTest::TearDown() {
  if (theApp.m_pMainWnd != nullptr) theApp.m_pMainWnd->DestroyWindow();
  theApp.m_pMainWnd = nullptr;
}

BOOL ProgramTest::Start(std::vector<std::string> arguments) {
  m_arguments = {"Vantorel"};
  m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
  m_argv.clear();
  // These pointers lead into the strings, so they are taken once m_arguments is complete; a later
  // insert could move them.
  for (std::string& argument : m_arguments) m_argv.push_back(argument.data());
  theApp.LoadAppName();
  theApp.SetCommandLine(static_cast<int>(m_argv.size()), m_argv.data());
  return theApp.InitInstance();
}

CFrameWnd* ProgramTest::Frame() const { return static_cast<CFrameWnd*>(theApp.m_pMainWnd); }

CVantorelView* ProgramTest::View() const {
  return static_cast<CVantorelView*>(Frame()->GetActiveView());
}

platform::NativeHandle ProgramTest::FrameHandle() const {
  return m_backend->Find(platform::NativeKind::Frame);
}

void ProgramTest::RunFor(std::uint64_t ms) {
  const std::uint64_t end = m_backend->NowMs() + ms;
  while (m_backend->NowMs() < end) {
    // A false result means the quit message has been taken off the queue, so it is posted again
    // for whoever pumps next.
    if (!theApp.PumpMessage()) {
      ::PostQuitMessage(0);
      return;
    }
  }
}
