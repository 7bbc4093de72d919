// OpenGL through the backend on Mesa (llvmpipe) and Xvfb: the pane's GL surface, a
// compatibility context with the extensions the view needs, and pixels on the screen.
#include "tests/gtk/backend_fixture.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

#include <array>
#include <cstring>
#include <ostream>

namespace vantorel_test {
namespace {

constexpr platform::PixelFormatRequest kViewRequest{true, 24, 32, 0, 0};

bool HasExtension(const char* extensions, const char* name) {
  const std::string list = std::string(" ") + extensions + " ";
  return list.find(std::string(" ") + name + " ") != std::string::npos;
}

class GlxTest : public BackendTest {
 protected:
  void TearDown() override {
    if (context_) {
      backend().MakeCurrent(0, 0);
      EXPECT_TRUE(backend().DeleteGLContext(context_));
    }
    BackendTest::TearDown();
  }
  void CreateContext() {
    CreateFrame();
    const int format = backend().ChoosePixelFormat(pane_, kViewRequest);
    ASSERT_GT(format, 0);
    ASSERT_TRUE(backend().SetPixelFormat(pane_, format));
    context_ = backend().CreateGLContext(pane_);
    ASSERT_NE(context_, 0u);
    ASSERT_TRUE(backend().MakeCurrent(pane_, context_));
  }
  // The pane's GL surface: an X window.
  Window GlWindow() { return static_cast<Window>(backend().FindPane(pane_)->surface->NativeId()); }
  NativeHandle context_ = 0;
};

TEST_F(GlxTest, ChosenFormatIsDoubleBufferedWithColourAndDepth) {
  CreateFrame();
  const int format = backend().ChoosePixelFormat(pane_, kViewRequest);
  ASSERT_GT(format, 0);
  ASSERT_TRUE(backend().SetPixelFormat(pane_, format));
  EXPECT_TRUE(backend().SetPixelFormat(pane_, format)) << "the same format again is fine";
  EXPECT_FALSE(backend().SetPixelFormat(pane_, format + 1)) << "a format is set once";
  context_ = backend().CreateGLContext(pane_);
  ASSERT_TRUE(backend().MakeCurrent(pane_, context_));
  GLint depth = 0, red = 0, green = 0, blue = 0;
  GLboolean doubleBuffered = GL_FALSE;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_RED_BITS, &red);
  glGetIntegerv(GL_GREEN_BITS, &green);
  glGetIntegerv(GL_BLUE_BITS, &blue);
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_GE(depth, 24);
  EXPECT_EQ(red + green + blue, 24);
  EXPECT_TRUE(doubleBuffered);
}

// The ARB assembly program and fixed-function GL exist only in a compatibility context.
TEST_F(GlxTest, ContextIsACompatibilityContextWithTheViewsExtensions) {
  CreateContext();
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  ASSERT_NE(extensions, nullptr);
  EXPECT_TRUE(HasExtension(extensions, "GL_ARB_multitexture"));
  EXPECT_TRUE(HasExtension(extensions, "GL_ARB_fragment_program"));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  std::printf("GL_VERSION %s, GL_RENDERER %s\n", version, glGetString(GL_RENDERER));
  GLint profile = 0;
  glGetIntegerv(0x9126 /* GL_CONTEXT_PROFILE_MASK */, &profile);
  EXPECT_EQ(profile & 0x1 /* core */, 0);
  glGetError();
  glBegin(GL_TRIANGLES);
  glEnd();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "fixed-function calls work";
  EXPECT_NE(backend().GetProcAddress("glProgramStringARB"), nullptr);
  EXPECT_NE(backend().GetProcAddress("glMultiTexCoord3fARB"), nullptr);
}

// What the program draws reaches the screen: clear, swap, read the window back from X.
TEST_F(GlxTest, SwappedFrameShowsOnTheWindow) {
  CreateContext();
  int cx = 0, cy = 0;
  backend().GetClientSize(pane_, cx, cy);
  glViewport(0, 0, cx, cy);
  glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ASSERT_TRUE(backend().SwapBuffers(pane_));
  glFinish();
  backend().MakeCurrent(0, 0);

  Display* display = backend().xDisplay();
  XSync(display, False);
  const Window surface = GlWindow();
  XImage* image = XGetImage(display, surface, 0, 0, static_cast<unsigned>(cx), static_cast<unsigned>(cy),
                            AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const unsigned long corners[] = {XGetPixel(image, 0, 0), XGetPixel(image, cx - 1, cy - 1),
                                   XGetPixel(image, cx / 2, cy / 2)};
  for (unsigned long pixel : corners) {
    EXPECT_EQ(pixel & 0xFFFFFF, 0x0080FFu & 0xFFFFFF) << std::hex << pixel;
  }
  XDestroyImage(image);

  // The same colour as the user sees it on the frame, read by ImageMagick from outside.
  const std::string frameId = std::to_string(FrameXid());
  const std::string pixel =
      Run("/usr/bin/import -silent -window " + frameId + " -crop 1x1+320+200 -depth 8 txt:- 2>/dev/null");
  EXPECT_NE(pixel.find("#0080FF"), std::string::npos) << pixel;
}

// The surface follows the pane's size.
TEST_F(GlxTest, SurfaceKeepsThePanesSize) {
  CreateContext();
  backend().MakeCurrent(0, 0);
  Run("xdotool windowsize --sync " + std::to_string(FrameXid()) + " 400 300");
  PumpUntil([&] { return events_.LastSize(pane_).first == 400; });
  XWindowAttributes attributes;
  XGetWindowAttributes(backend().xDisplay(), GlWindow(), &attributes);
  EXPECT_EQ(attributes.width, 400);
  EXPECT_EQ(attributes.height, events_.LastSize(pane_).second);
}

// Where the surface lies on the frame's X window and whether it is mapped.
struct SurfaceState {
  int x = -1, y = -1, width = 0, height = 0;
  int mapState = IsUnmapped;
};

SurfaceState ReadSurface(Display* display, Window surface, Window frame) {
  XSync(display, False);
  SurfaceState state;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, surface, &attributes)) return state;
  Window child = 0;
  XTranslateCoordinates(display, surface, frame, 0, 0, &state.x, &state.y, &child);
  state.width = attributes.width;
  state.height = attributes.height;
  state.mapState = attributes.map_state;
  return state;
}

// The program sets the format before its frame is shown. The surface then covers the
// pane (below the menu bar) once the frame is laid out, without the pane's GdkWindow
// being made native: GDK never releases part of a window it makes native, which
// memcheck reports as lost when the program ends.
TEST_F(GlxTest, SurfaceCoversThePaneWithoutMakingItsWindowNative) {
  CreateFrame(/*show=*/false);
  const int format = backend().ChoosePixelFormat(pane_, kViewRequest);
  ASSERT_TRUE(backend().SetPixelFormat(pane_, format));
  backend().ShowNativeWindow(frame_, true);
  PumpUntil([&] { return events_.LastSize(pane_).first > 1; });
  PumpFor(50);

  GtkWidget* paneWidget = backend().FindPane(pane_)->widget;
  EXPECT_FALSE(gdk_window_has_native(gtk_widget_get_window(paneWidget)));
  int paneX = -1, paneY = -1;
  ASSERT_TRUE(gtk_widget_translate_coordinates(paneWidget, backend().FindFrame(frame_)->widget,
                                               0, 0, &paneX, &paneY));
  EXPECT_GT(paneY, 0) << "the menu bar lies above the pane";
  const SurfaceState surface =
      ReadSurface(backend().xDisplay(), GlWindow(), FrameXid());
  EXPECT_EQ(surface.x, paneX);
  EXPECT_EQ(surface.y, paneY);
  EXPECT_EQ(surface.width, events_.LastSize(pane_).first);
  EXPECT_EQ(surface.height, events_.LastSize(pane_).second);
  EXPECT_EQ(surface.mapState, IsViewable);
}

bool operator==(const SurfaceState& a, const SurfaceState& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, const SurfaceState& s) {
  return out << s.width << "x" << s.height << "+" << s.x << "+" << s.y;
}

// On a scaled screen GTK lays the frame out in logical units, each `scale` device pixels
// of the X windows. The GL surface covers the pane's allocation times the scale, and that
// device size is the pane's client size, so the view's viewport fills the pane.
class ScaleTest : public GlxTest {
 protected:
  void TearDown() override {
    GlxTest::TearDown();
    SetScale(1);
  }
  // What a desktop's scale setting does: GDK rescales every toplevel of the display.
  void SetScale(int scale) {
    gdk_x11_display_set_window_scale(backend().gdkDisplay(), scale);
    PumpFor(0);
  }
  // The pane's allocation in the frame's X window, in device pixels.
  SurfaceState PaneInDevicePixels(int scale) {
    GtkWidget* area = backend().FindPane(pane_)->widget;
    SurfaceState pane;
    gtk_widget_translate_coordinates(area, backend().FindFrame(frame_)->widget, 0, 0, &pane.x, &pane.y);
    pane.x *= scale;
    pane.y *= scale;
    pane.width = gtk_widget_get_allocated_width(area) * scale;
    pane.height = gtk_widget_get_allocated_height(area) * scale;
    return pane;
  }
  // What a user does with the window's edge, in the X window's device pixels.
  void ResizeFrame(int width, int height) {
    Run("xdotool windowsize --sync " + std::to_string(FrameXid()) + " " + std::to_string(width) +
        " " + std::to_string(height));
  }
  SurfaceState Surface() {
    return ReadSurface(backend().xDisplay(), GlWindow(), FrameXid());
  }
  std::pair<long, long> ClientSize(NativeHandle window) {
    int cx = 0, cy = 0;
    backend().GetClientSize(window, cx, cy);
    return {cx, cy};
  }
  static std::pair<long, long> SizeOf(const SurfaceState& area) { return {area.width, area.height}; }
  bool CoversThePane(int scale) {
    const SurfaceState pane = PaneInDevicePixels(scale);
    return Surface() == pane && events_.LastSize(pane_) == SizeOf(pane);
  }
  // Surface, reports and GetClientSize all agree with the device area of pane and frame.
  void ExpectCoversThePane(int scale) {
    const SurfaceState pane = PaneInDevicePixels(scale);
    EXPECT_EQ(Surface(), pane);
    EXPECT_EQ(events_.LastSize(pane_), SizeOf(pane));
    EXPECT_EQ(ClientSize(pane_), SizeOf(pane));
    GtkWidget* client = backend().FindFrame(frame_)->client;
    const std::pair<long, long> frameClient{gtk_widget_get_allocated_width(client) * scale,
                                            gtk_widget_get_allocated_height(client) * scale};
    EXPECT_EQ(events_.LastSize(frame_), frameClient);
    EXPECT_EQ(ClientSize(frame_), frameClient);
  }
  // The colour of a device pixel of the frame as X holds it (the GL surface included).
  unsigned long FramePixel(int x, int y) {
    XSync(backend().xDisplay(), False);
    XImage* image = XGetImage(backend().xDisplay(), FrameXid(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
};

class ScaledScreenTest : public ScaleTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ScaleTest::SetUp();
    if (!HasFatalFailure()) SetScale(GetParam());
  }
};

TEST_P(ScaledScreenTest, SurfaceAndClientSizeAreThePaneInDevicePixels) {
  const int scale = GetParam();
  // As the program does: the format is set before the frame is first shown.
  CreateFrame(/*show=*/false);
  const int format = backend().ChoosePixelFormat(pane_, kViewRequest);
  ASSERT_TRUE(backend().SetPixelFormat(pane_, format));
  const std::pair<long, long> estimated = ClientSize(pane_);
  backend().ShowNativeWindow(frame_, true);
  PumpUntil([&] { return events_.LastSize(pane_).first > 1; });
  PumpFor(50);

  XWindowAttributes frame;
  XGetWindowAttributes(backend().xDisplay(), FrameXid(), &frame);
  EXPECT_EQ(frame.width, 640 * scale) << "the outer size is in logical units";
  EXPECT_EQ(frame.height, 480 * scale);
  EXPECT_GT(PaneInDevicePixels(scale).y, 0) << "the menu bar lies above the pane";
  ExpectCoversThePane(scale);
  EXPECT_EQ(estimated, events_.LastSize(pane_)) << "the size given before the first layout";

  ResizeFrame(400 * scale, 300 * scale);
  PumpUntil([&] { return events_.LastSize(pane_).first == 400 * scale; });
  PumpFor(50);
  ExpectCoversThePane(scale);
}

// A frame cleared by GL shows the colour from the pane's first device row and column to
// its last, and not in the menu bar's rows above it.
TEST_P(ScaledScreenTest, ClearedFrameFillsThePaneAndLeavesTheMenuBar) {
  const int scale = GetParam();
  CreateContext();
  // X reads back only what lies on the screen: keep the frame within the 2048 x 1536 one.
  ResizeFrame(400 * scale, 300 * scale);
  PumpUntil([&] { return CoversThePane(scale) && events_.LastSize(pane_).first == 400 * scale; });
  const auto [cx, cy] = events_.LastSize(pane_);
  glViewport(0, 0, static_cast<GLsizei>(cx), static_cast<GLsizei>(cy));
  glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(backend().SwapBuffers(pane_));
  glFinish();

  const SurfaceState pane = PaneInDevicePixels(scale);
  const int right = pane.x + pane.width - 1, bottom = pane.y + pane.height - 1;
  for (auto [x, y] : {std::array{pane.x, pane.y}, {right, pane.y}, {pane.x, bottom}, {right, bottom}})
    EXPECT_EQ(FramePixel(x, y), 0x0080FFu) << x << "," << y;
  EXPECT_NE(FramePixel(pane.x, pane.y - 1), 0x0080FFu) << "the menu bar's last row";
  EXPECT_NE(FramePixel(right, pane.y - 1), 0x0080FFu);
}

// Xvfb has no window manager: set the state one sets on minimising, then take it away.
TEST_P(ScaledScreenTest, RestoringAMinimisedFrameReportsItsDeviceSizeAgain) {
  const int scale = GetParam();
  CreateContext();
  const std::string id = std::to_string(FrameXid());
  Run("xprop -id " + id + " -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN");
  PumpUntil([&] { return events_.LastSize(frame_) == std::make_pair(0L, 0L); });
  const int minimised = events_.Count(Report::Kind::Resized, frame_);
  Run("xprop -id " + id + " -remove _NET_WM_STATE");
  PumpUntil([&] { return events_.LastSize(frame_).first > 0; });
  PumpFor(50);
  EXPECT_EQ(events_.Count(Report::Kind::Resized, frame_), minimised + 1) << "one report, of the device size";
  ExpectCoversThePane(scale);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

// A desktop whose scale changes while the program runs: the logical layout stays, the
// device pixels change, and the surface and the reported sizes follow.
TEST_F(ScaleTest, SurfaceFollowsAChangeOfScale) {
  CreateContext();
  backend().MakeCurrent(0, 0);
  for (int scale : {2, 3, 1}) {
    SCOPED_TRACE(scale);
    SetScale(scale);
    PumpUntil([&] { return CoversThePane(scale); });
    ExpectCoversThePane(scale);
  }
}

TEST_F(GlxTest, SurfaceIsHiddenAndShownWithThePane) {
  CreateContext();
  backend().MakeCurrent(0, 0);
  const Window surface = GlWindow();
  backend().ShowNativeWindow(pane_, false);
  EXPECT_NE(ReadSurface(backend().xDisplay(), surface, FrameXid()).mapState, IsViewable);
  backend().ShowNativeWindow(pane_, true);
  PumpFor(50);
  EXPECT_EQ(ReadSurface(backend().xDisplay(), surface, FrameXid()).mapState, IsViewable);
}

TEST_F(GlxTest, UncoveringTheSurfaceReportsDamage) {
  CreateContext();
  backend().MakeCurrent(0, 0);
  PumpFor(50);
  events_.reports.clear();
  XClearArea(backend().xDisplay(), GlWindow(), 0, 0, 10, 10, True);
  PumpUntil([&] { return events_.Count(Report::Kind::Damaged, pane_) >= 1; });
}

TEST_F(GlxTest, ReleasingAndDeletingContexts) {
  CreateContext();
  EXPECT_TRUE(backend().MakeCurrent(0, 0));
  EXPECT_EQ(glXGetCurrentContext(), nullptr);
  EXPECT_FALSE(backend().MakeCurrent(pane_, context_ + 1000)) << "unknown context";
  EXPECT_FALSE(backend().MakeCurrent(bar_, context_)) << "a status bar has no GL surface";
  EXPECT_TRUE(backend().MakeCurrent(pane_, context_));
  EXPECT_TRUE(backend().DeleteGLContext(context_));
  EXPECT_EQ(glXGetCurrentContext(), nullptr) << "deleting the current context releases it";
  EXPECT_FALSE(backend().DeleteGLContext(context_));
  context_ = 0;
}

}  // namespace
}  // namespace vantorel_test
