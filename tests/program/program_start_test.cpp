// Start-up, the view's OpenGL context and its teardown, and the shell's menus and status
// line, with the program's own resources.
#include <GL/gl.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/resource.h"
#include "platform/wgl.h"
#include "tests/program/program_fixture.h"

namespace {

using Probe = VantorelViewProbe;
using platform::NativeKind;

// Global because the recording function below is a plain GL callback and can carry no state of its
// own. It points at a vector local to a test, so it must be set before the callback can run and is
// valid only while that test runs.
std::vector<std::string>* g_callLog = nullptr;
// Filled in when the lookup is asked for glDeleteProgramsARB, so the recorder can be called only
// after that lookup.
PFNGLDELETEPROGRAMSARBPROC g_realDeletePrograms = nullptr;

// Needs APIENTRY to match the calling convention of the pointer type it is handed out as. It
// forwards to the driver after logging, so the program object is really deleted.
void APIENTRY RecordingDeletePrograms(GLsizei n, const GLuint* programs) {
  g_callLog->push_back("glDeleteProgramsARB");
  g_realDeletePrograms(n, programs);
}

TEST_F(ProgramTest, StartsWithItsFrameTitleAndAContextThatIsCurrentOnlyInHandlers) {
  ASSERT_TRUE(Start());
  const auto& frame = m_backend->Native(FrameHandle());
  EXPECT_EQ(frame.desc.width, 640);
  EXPECT_EQ(frame.desc.height, 480);
  EXPECT_EQ(frame.desc.x, CW_USEDEFAULT);
  EXPECT_EQ(frame.title, "無題 - Vantorel");
  EXPECT_TRUE(frame.visible);
  EXPECT_NE(Probe::Context(*View()), nullptr);
  EXPECT_NE(Probe::Program(*View()), 0u);
  EXPECT_TRUE(m_backend->messageBoxes.empty());
  // Handle 0 means no context is current: whatever start-up made current has been released again
  // by the time Start returns.
  EXPECT_EQ(m_backend->currentContext, 0u);
  // Running on lets ticks and paints happen; the swap count below shows that frames were drawn, so
  // the second check for a released context covers painting too.
  RunFor(100);
  EXPECT_EQ(m_backend->currentContext, 0u);
  EXPECT_GT(m_backend->swapCount, 0);
}

// The first frame is drawn for the view's size, with its projection: the view has its size
// before UpdateWindow paints it, as Windows sizes a window when it first shows it. Without
// the projection nothing of the two spheres would lie inside the view.
TEST_F(ProgramTest, TheFirstFrameIsDrawnAtTheViewsSizeAndShowsTheSpheres) {
  ASSERT_TRUE(Start());
  int cx = 0, cy = 0;
  m_backend->GetClientSize(m_backend->Find(NativeKind::Pane), cx, cy);
  EXPECT_GT(cx, 0);
  EXPECT_EQ(Probe::Width(*View()), cx) << "sized before the start ended";
  EXPECT_EQ(Probe::Height(*View()), cy);
  // Has to stop the test on failure, because the pixel checks below index into the frame captured
  // at that first swap.
  ASSERT_EQ(m_backend->swapCount, 1) << "UpdateWindow painted the first frame";
  const std::vector<unsigned char>& frame = m_backend->firstFrame;
  // One byte stands for all three channels in the comparison below, which works only while the
  // clear colour is a grey with equal red, green and blue.
  const unsigned char clear = frame[0];  // a corner shows the clear colour
  std::size_t sphere = 0;
  // Pixels are three bytes each with no padding; a pixel counts once if any channel differs from
  // the clear value.
  for (std::size_t i = 0; i + 2 < frame.size(); i += 3)
    sphere += frame[i] != clear || frame[i + 1] != clear || frame[i + 2] != clear;
  // Dividing by 3 gives pixels and by 10 a tenth of them: a 600 x 400 view has 720000 bytes,
  // 240000 pixels, and needs more than 24000 that differ.
  EXPECT_GT(sphere, frame.size() / 3 / 10) << "pixels of the spheres in the first frame";
}

TEST_F(ProgramTest, AMinimisedSizeKeepsTheLastViewSize) {
  ASSERT_TRUE(Start());
  const platform::NativeHandle pane = m_backend->Find(NativeKind::Pane);
  // Queued sizes reach the view only when messages are pumped, hence the short run before each
  // pair of checks.
  m_backend->QueueResize(pane, 500, 300);
  RunFor(20);
  EXPECT_EQ(Probe::Width(*View()), 500);
  EXPECT_EQ(Probe::Height(*View()), 300);
  // A size of 0 x 0 is what a window receives when it is minimised; the view must still hold 500 x
  // 300 afterwards.
  m_backend->QueueResize(pane, 0, 0);
  RunFor(20);
  EXPECT_EQ(Probe::Width(*View()), 500);
  EXPECT_EQ(Probe::Height(*View()), 300);
}

TEST_F(ProgramTest, TheLightingProgramIsDeletedBeforeItsContext) {
  std::vector<std::string> log;
  g_callLog = &log;
  // Installed before Start because the view fetches its entry points while it is being created.
  // Only glDeleteProgramsARB is swapped for the recorder; other names get the driver's own
  // address.
  platform::SetProcAddressLookup([](const char* name) -> PROC {
    PROC real = reinterpret_cast<PROC>(testsupport::GlContext::ProcAddress(name));
    if (std::string(name) != "glDeleteProgramsARB") return real;
    g_realDeletePrograms = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(real);
    return reinterpret_cast<PROC>(&RecordingDeletePrograms);
  });
  ASSERT_TRUE(Start());
  // Drops the entries logged during start-up, leaving only calls made by the teardown.
  m_backend->glLog.clear();
  Frame()->DestroyWindow();
  // The frame is destroyed by now, so the application must not keep a pointer to it.
  theApp.m_pMainWnd = nullptr;
  for (const std::string& call : m_backend->glLog)
    if (call == "DeleteGLContext") log.push_back(call);
  EXPECT_EQ(log, (std::vector<std::string>{"glDeleteProgramsARB", "DeleteGLContext"}));
  EXPECT_EQ(m_backend->liveContexts, 0);
  platform::SetProcAddressLookup({});
}

struct MissingEntryPoint {
  const char* entryPoint;
  const char* message;
};
// Lets GoogleTest print a parameter by name instead of as raw bytes; it is found through the
// parameter's namespace, so it has to stay beside the struct.
void PrintTo(const MissingEntryPoint& missing, std::ostream* os) { *os << missing.entryPoint; }

class MissingExtensionTest : public ProgramTest,
                             public ::testing::WithParamInterface<MissingEntryPoint> {};

TEST_P(MissingExtensionTest, RefusesTheViewWithItsMessageAndEndsStartUp) {
  // Static so that the lambda can read it without a capture. The assignment is separate because a
  // static initialiser runs only once: the second parameter would otherwise still hide the first
  // one's entry point.
  static std::string missing;
  missing = GetParam().entryPoint;
  platform::SetProcAddressLookup([](const char* name) -> PROC {
    if (missing == name) return nullptr;
    return reinterpret_cast<PROC>(testsupport::GlContext::ProcAddress(name));
  });
  EXPECT_FALSE(Start());
  // Two boxes are expected in order: the view's own reason first, then the general message that
  // the empty document could not be created.
  ASSERT_EQ(m_backend->messageBoxes.size(), 2u);
  EXPECT_EQ(m_backend->messageBoxes[0].text, GetParam().message);
  EXPECT_EQ(m_backend->messageBoxes[0].caption, "Vantorel");
  EXPECT_EQ(m_backend->messageBoxes[1].text, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。");
  EXPECT_EQ(m_backend->liveContexts, 0);  // deleted by the view's destroy handler
  EXPECT_EQ(m_backend->Find(NativeKind::Frame), 0u);
  platform::SetProcAddressLookup({});
}

// One entry point from each of the two extensions, showing that a single missing function is
// enough to refuse the view and that the message names the right extension.
INSTANTIATE_TEST_SUITE_P(
    EitherGroup, MissingExtensionTest,
    ::testing::Values(
        MissingEntryPoint{"glMultiTexCoord4svARB", "Error: Not Support GL_ARB_multitexture"},
        MissingEntryPoint{"glIsProgramARB", "Error: Not Support GL_ARB_fragment_program"}),
    [](const ::testing::TestParamInfo<MissingEntryPoint>& info) {
      // Becomes part of the test's name, so it must be unique and hold only letters, digits and
      // underscores.
      return std::string(info.param.entryPoint);
    });

struct RefusedGLStep {
  const char* name;
  platform::fake::GLStep step;
  const char* message;
};
void PrintTo(const RefusedGLStep& step, std::ostream* os) { *os << step.name; }

class RefusedGLStepTest : public ProgramTest,
                          public ::testing::WithParamInterface<RefusedGLStep> {};

// Without a usable format or context the user is told so, not that an extension is
// missing; no context is left behind and start-up ends as for a missing extension.
TEST_P(RefusedGLStepTest, NamesTheFailedStepAndEndsStartUp) {
  // Must come before Start, since the pixel format and context are set up during it.
  m_backend->Refuse(GetParam().step);
  EXPECT_FALSE(Start());
  ASSERT_EQ(m_backend->messageBoxes.size(), 2u);
  EXPECT_EQ(m_backend->messageBoxes[0].text, GetParam().message);
  EXPECT_EQ(m_backend->messageBoxes[0].caption, "Vantorel");
  EXPECT_EQ(m_backend->messageBoxes[1].text, "空のﾄﾞｷｭﾒﾝﾄの作成に失敗しました。");
  EXPECT_EQ(m_backend->liveContexts, 0);
  EXPECT_EQ(m_backend->currentContext, 0u);
  EXPECT_EQ(m_backend->Find(NativeKind::Frame), 0u);
}

// The two pixel format steps share one message, so only the step name tells their cases apart.
INSTANTIATE_TEST_SUITE_P(
    EachStep, RefusedGLStepTest,
    ::testing::Values(
        RefusedGLStep{"ChoosePixelFormat", platform::fake::GLStep::ChoosePixelFormat,
                      "OpenGL のﾋﾟｸｾﾙ ﾌｫｰﾏｯﾄの設定に失敗しました。"},
        RefusedGLStep{"SetPixelFormat", platform::fake::GLStep::SetPixelFormat,
                      "OpenGL のﾋﾟｸｾﾙ ﾌｫｰﾏｯﾄの設定に失敗しました。"},
        RefusedGLStep{"CreateGLContext", platform::fake::GLStep::CreateGLContext,
                      "OpenGL のﾚﾝﾀﾞﾘﾝｸﾞ ｺﾝﾃｷｽﾄの作成に失敗しました。"}),
    [](const ::testing::TestParamInfo<RefusedGLStep>& info) {
      return std::string(info.param.name);
    });

TEST_F(ProgramTest, AFileThatDoesNotExistIsReportedAndNoWindowIsShown) {
  EXPECT_FALSE(Start({"/nonexistent/vantorel-test-file"}));
  // One box here, not two as when the view is refused: the failed open is not followed by the
  // empty-document message.
  ASSERT_EQ(m_backend->messageBoxes.size(), 1u);
  // Only the path is looked for, leaving the wording around it free to change.
  EXPECT_NE(m_backend->messageBoxes[0].text.find("/nonexistent/vantorel-test-file"),
            std::string::npos);
  EXPECT_EQ(m_backend->Find(NativeKind::Frame), 0u);
}

TEST_F(ProgramTest, MenusAreUpdatedAsTheyOpenAndPromptsFollowTheHighlight) {
  ASSERT_TRUE(Start());
  const platform::NativeHandle frame = FrameHandle();
  // Item states are refreshed when a popup opens, so all four are opened before any item is
  // checked.
  for (int popup = 0; popup < 4; ++popup) m_backend->QueuePopupOpening(frame, popup);
  m_backend->QueueHighlight(frame, ID_VIEW_FLAT);
  RunFor(30);
  for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
    EXPECT_FALSE(m_backend->MenuItem(frame, id).enabled) << id;
  for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_APP_EXIT,
                  ID_VIEW_FLAT, ID_VIEW_GOURAUD, ID_VIEW_PHONG, ID_VIEW_STATUS_BAR,
                  ID_APP_ABOUT})
    EXPECT_TRUE(m_backend->MenuItem(frame, id).enabled) << id;
  EXPECT_EQ(m_backend->MenuItem(frame, ID_VIEW_STATUS_BAR).check, 1);
  const auto& bar = m_backend->Native(m_backend->Find(NativeKind::StatusBar));
  ASSERT_EQ(bar.panes.size(), 5u);
  EXPECT_EQ(bar.panes[0].text, "フラットシェーデング");
  // Highlighting item 0 means that no item is highlighted, which brings back the idle text in the
  // first pane.
  m_backend->QueueHighlight(frame, 0);
  RunFor(30);
  EXPECT_EQ(m_backend->Native(m_backend->Find(NativeKind::StatusBar)).panes[0].text, "ﾚﾃﾞｨ");
}

}  // namespace
