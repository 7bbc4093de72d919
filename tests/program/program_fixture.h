// Runs the real program classes (theApp, its frame, document and view) on the layer's fake
// backend with a fake clock, while OpenGL is the real driver on a private Xvfb: the view's
// context calls are carried out on a test GL context, so its handlers draw for real.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/VantorelApp.h"
#include "platform/fake/fake_backend.h"
#include "tests/support/gl_context.h"
#include "tests/support/xvfb.h"
#include "tests/program/view_probe.h"

// The fake backend with the GL calls carried out on a real context. Every GL-related call
// is logged, so tests can check what happened in which order.
class DriverBackedFakeBackend : public platform::fake::FakeBackend {
 public:
  explicit DriverBackedFakeBackend(testsupport::GlContext& gl) : m_gl(gl) {}

  platform::NativeHandle CreateGLContext(platform::NativeHandle window) override;
  bool MakeCurrent(platform::NativeHandle window, platform::NativeHandle context) override;
  bool DeleteGLContext(platform::NativeHandle context) override;
  bool SwapBuffers(platform::NativeHandle window) override;
  void* GetProcAddress(const char* name) override;

  std::vector<std::string> glLog;
  // The colours of the first frame, read from the back buffer just before its swap.
  std::vector<unsigned char> firstFrame;

 private:
  testsupport::GlContext& m_gl;
};

class ProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Runs InitInstance with these arguments after the program name.
  BOOL Start(std::vector<std::string> arguments = {});
  CFrameWnd* Frame() const;
  CVantorelView* View() const;
  platform::NativeHandle FrameHandle() const;
  // Pumps messages until the fake clock reaches now + ms.
  void RunFor(std::uint64_t ms);

  static testsupport::XvfbServer* s_xvfb;
  std::unique_ptr<testsupport::GlContext> m_gl;
  std::unique_ptr<DriverBackedFakeBackend> m_backend;
  std::vector<std::string> m_arguments;
  std::vector<char*> m_argv;
};
