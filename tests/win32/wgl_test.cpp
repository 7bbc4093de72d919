// WGL on the view's pane: pixel format, a compatibility context with both ARB extensions,
// entry points, and what is drawn read back.
#include <GL/gl.h>

#include <cstring>
#include <string>

#include "tests/win32/backend_fixture.h"

namespace win32_test {
namespace {

class WglTest : public Win32Test {
 protected:
  // Makes the frame and its pane, sets the pixel format, then creates the context and leaves it
  // current, so a test can call GL directly afterwards. The order matters: a context needs a
  // window whose format is set. The checks are EXPECTs because ASSERT cannot be used in a function
  // that returns a value.
  NativeHandle CurrentPane() {
    frame = CreateMainFrame();
    pane = CreateChild(NativeKind::Pane, frame);
    ShowWindow(frame, SW_SHOW);
    Drain();
    const int format = system->ChoosePixelFormat(pane, {true, 24, 32, 0, 0});
    EXPECT_GT(format, 0);
    EXPECT_TRUE(system->SetPixelFormat(pane, format));
    EXPECT_TRUE(system->SetPixelFormat(pane, format)) << "the same format again succeeds";
    EXPECT_FALSE(system->SetPixelFormat(pane, format + 1)) << "a window's format is set once";
    context = system->CreateGLContext(pane);
    EXPECT_TRUE(context);
    EXPECT_TRUE(system->MakeCurrent(pane, context));
    return pane;
  }
  void TearDown() override {
    // There is no context when a test skipped or failed before creating one. Otherwise it is
    // released first, then deleted, before the base class tears down the rest.
    if (context) {
      system->MakeCurrent(0, 0);
      EXPECT_TRUE(system->DeleteGLContext(context));
    }
    Win32Test::TearDown();
  }
  // Looks for the name as a whole word in the space-separated list. A bare strstr would also
  // accept it as the start of a longer name, so both neighbours of each match are checked and the
  // search goes on after a partial one.
  static bool HasExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // glGetString gives null when no context is current.
    if (!all) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name)) {
      if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
  }

  HWND frame = nullptr;
  NativeHandle pane = 0;
  NativeHandle context = 0;
};

TEST_F(WglTest, CompatibilityContextOffersBothArbExtensions) {
  CurrentPane();
  EXPECT_TRUE(HasExtension("GL_ARB_multitexture"));
  EXPECT_TRUE(HasExtension("GL_ARB_fragment_program"));
  // Fixed-function state exists only in a compatibility context.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WglTest, EntryPointsComeFromTheDriverOrOpenGl32AndUnknownNamesAreNull) {
  CurrentPane();
  EXPECT_NE(system->GetProcAddress("glActiveTextureARB"), nullptr);
  EXPECT_NE(system->GetProcAddress("glProgramStringARB"), nullptr);
  EXPECT_NE(system->GetProcAddress("glClear"), nullptr) << "a GL 1.1 function from opengl32";
  EXPECT_EQ(system->GetProcAddress("glNoSuchEntryPointVNT"), nullptr);
  EXPECT_EQ(system->GetProcAddress(nullptr), nullptr);
}

TEST_F(WglTest, ClearedColourReadsBackAndTheSurfaceFillsThePane) {
  const NativeHandle surface = CurrentPane();
  int cx = 0;
  int cy = 0;
  system->GetClientSize(surface, cx, cy);
  ASSERT_GT(cx, 0);
  ASSERT_GT(cy, 0);
  // GL sets the viewport to the window's size when a context is first made current, so nothing
  // here has to call glViewport.
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], cx) << "the GL surface has the pane's size in device pixels";
  EXPECT_EQ(viewport[3], cy);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  unsigned char pixel[4] = {};
  // Read before the swap, after which the back buffer's contents are undefined.
  glReadPixels(cx / 2, cy / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // Of 255, 0.25 is 63.75, 0.5 is 127.5 and 0.75 is 191.25; the tolerance of 1 allows for either
  // rounding.
  EXPECT_NEAR(pixel[0], 64, 1);
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_NEAR(pixel[2], 191, 1);
  EXPECT_TRUE(system->SwapBuffers(surface));
}

// Swaps wait for the display's refresh (interval 1) where the driver offers
// WGL_EXT_swap_control, so frames do not tear; the frame clock still paces them. The
// pane's window is set to 0 first, as a driver's settings may leave it (Wine's own default
// is 1): the backend's first MakeCurrent asks for 1.
TEST_F(WglTest, SwapsWaitForTheRefreshWhereTheDriverOffersIt) {
  // CurrentPane() is not used here, because it would make the backend's first MakeCurrent before
  // the interval is set to 0.
  frame = CreateMainFrame();
  pane = CreateChild(NativeKind::Pane, frame);
  ShowWindow(frame, SW_SHOW);
  Drain();
  ASSERT_TRUE(system->SetPixelFormat(pane, system->ChoosePixelFormat(pane, {true, 24, 32, 0, 0})));
  HDC dc = system->Find(ToHwnd(pane))->dc;
  // A context made directly with WGL, since extension functions can only be looked up and called
  // while one is current.
  HGLRC own = wglCreateContext(dc);
  ASSERT_TRUE(own && wglMakeCurrent(dc, own));
  using ExtensionsCall = const char*(WINAPI*)();
  using SetIntervalCall = BOOL(WINAPI*)(int);
  using GetIntervalCall = int(WINAPI*)();
  const auto extensions = reinterpret_cast<ExtensionsCall>(system->GetProcAddress("wglGetExtensionsStringEXT"));
  const auto setInterval = reinterpret_cast<SetIntervalCall>(system->GetProcAddress("wglSwapIntervalEXT"));
  const auto interval = reinterpret_cast<GetIntervalCall>(system->GetProcAddress("wglGetSwapIntervalEXT"));
  // The added spaces let the search below match the whole name even at either end of the list.
  const std::string offered = std::string(" ") + (extensions ? extensions() : "") + " ";
  if (offered.find(" WGL_EXT_swap_control ") == std::string::npos || !setInterval || !interval) {
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(own);
    GTEST_SKIP() << "the driver offers no swap control: " << offered;
  }
  EXPECT_TRUE(setInterval(0));
  EXPECT_EQ(interval(), 0);
  // The test's own context goes, but the interval of 0 stays with the pane's window for the
  // backend to change.
  wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(own);

  context = system->CreateGLContext(pane);
  ASSERT_TRUE(system->MakeCurrent(pane, context));
  // The pointer found under the first context still serves, as both contexts have the pane's one
  // pixel format.
  EXPECT_EQ(interval(), 1);
}

}  // namespace
}  // namespace win32_test
