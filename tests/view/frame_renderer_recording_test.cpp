// RenderFrame's calls, recorded in place of libGL and libGLU: the frame sequence per mode,
// and DrawSphere's calls unchanged by the mode.
#include "view/gl_headers.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/view/gl_recorder.h"
#include "view/frame_renderer.h"
#include "view/sphere.h"

namespace {

using glrecorder::Call;

// The frame up to the technique, for frame 0 with the light's w at 0.5.
std::vector<Call> FramePrologue() {
  // Culling and the depth test are enabled before glPushAttrib, so the closing glPopAttrib leaves
  // them on. What the technique enables comes after the push and is undone.
  return {
      {"glEnable", {GL_CULL_FACE}, ""},
      {"glEnable", {GL_DEPTH_TEST}, ""},
      {"glClearColor", {0.68f, 0.68f, 0.68f, 1}, ""},
      {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}, ""},
      {"glLoadIdentity", {}, ""},
      {"gluLookAt", {0, 0, 5, 0, 0, 0, 0, 1, 0}, ""},
      {"glGetFloatv", {GL_MODELVIEW_MATRIX}, ""},
      {"glLightfv", {GL_LIGHT0, GL_POSITION, -8.0, -1.6481, 0, 0.5}, ""},
      {"glLightfv", {GL_LIGHT0, GL_AMBIENT, 0, 0, 0, 1}, ""},
      {"glLightfv", {GL_LIGHT0, GL_DIFFUSE, 1, 1, 1, 1}, ""},
      {"glLightfv", {GL_LIGHT0, GL_SPECULAR, 1, 1, 1, 1}, ""},
      {"glPushAttrib", {0xFFFFF}, ""},
  };
}

// Only 0 and 1 use fixed-function lighting, differing in the shade model alone. Every other value,
// such as 2, 7 or -1, expects the fragment program.
std::vector<Call> Technique(int mode) {
  if (mode == 0 || mode == 1)
    return {{"glEnable", {GL_LIGHTING}, ""},
            {"glEnable", {GL_LIGHT0}, ""},
            {"glEnable", {GL_NORMALIZE}, ""},
            {"glShadeModel", {double(mode == 0 ? GL_FLAT : GL_SMOOTH)}, ""}};
  return {{"glEnable", {GL_FRAGMENT_PROGRAM_ARB}, ""}};
}

std::vector<Call> Sphere(std::vector<double> translate, std::vector<double> rotate,
                         std::vector<double> colour, double radius) {
  // Puts the face and the parameter name in front of the four colour values, giving the six
  // numbers that the recorder logs for glMaterialfv.
  auto material = [](GLenum pname, std::vector<double> rgba) {
    rgba.insert(rgba.begin(), {GL_FRONT_AND_BACK, double(pname)});
    return Call{"glMaterialfv", rgba, ""};
  };
  // DrawSphere is no GL call: its entry comes from the callback in RecordFrame and marks where the
  // geometry would be issued. It must fall inside the push and pop, after the transform and
  // material are set.
  return {{"glPushMatrix", {}, ""},
          {"glTranslatef", translate, ""},
          {"glRotatef", rotate, ""},
          material(GL_AMBIENT, colour),
          material(GL_DIFFUSE, colour),
          material(GL_SPECULAR, {1, 1, 1, 1}),
          {"glMaterialf", {GL_FRONT_AND_BACK, GL_SHININESS, 64}, ""},
          material(GL_EMISSION, {0, 0, 0, 1}),
          {"DrawSphere", {radius}, ""},
          {"glPopMatrix", {}, ""}};
}

// Both spheres share one technique block, and the attribute pop follows the second. The order
// matters because the lists are compared position by position.
std::vector<Call> ExpectedFrame(int mode) {
  std::vector<Call> calls = FramePrologue();
  auto append = [&calls](const std::vector<Call>& more) {
    calls.insert(calls.end(), more.begin(), more.end());
  };
  append(Technique(mode));
  append(Sphere({-1, 0, 0}, {90, 1, 0, 0}, {0.35f, 0.4f, 0.98f, 1}, 2.0));
  append(Sphere({2, 0, -1}, {30, 1, 1, 0}, {0.8f, 0.28f, 0.35f, 1}, 1.0));
  append({{"glPopAttrib", {}, ""}, {"glFlush", {}, ""}});
  return calls;
}

// The tolerance absorbs float rounding and the four-decimal light position. The text of a call is
// not compared.
void ExpectCallsNear(const std::vector<Call>& actual, const std::vector<Call>& expected) {
  // Equal lengths keep the indexing below in range. A failed ASSERT leaves only this helper, so
  // the calling test carries on with its next mode.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].name, expected[i].name) << "call " << i;
    ASSERT_EQ(actual[i].args.size(), expected[i].args.size()) << actual[i].name;
    for (std::size_t k = 0; k < actual[i].args.size(); ++k)
      EXPECT_NEAR(actual[i].args[k], expected[i].args[k], 5e-5) << actual[i].name << " arg " << k;
  }
}

class FrameRendererRecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    glrecorder::Reset();
    // This has to follow Reset, which sets these pointers to null.
    glrecorder::InstallRecordingEntryPoints();
  }

  // Renders frame 0 with a stand-in for DrawSphere that records its radius and the
  // modelview matrix it finds.
  std::vector<Call> RecordFrame(int mode) {
    glrecorder::Reset();
    placements_.clear();
    RenderFrame(mode, 0, eye_, viewMatrix_, light_, [this](double radius) {
      glrecorder::Log().push_back({"DrawSphere", {radius}, ""});
      placements_.push_back(glrecorder::Modelview());
    });
    // Returns a copy, so the result survives the next Reset.
    return glrecorder::Log();
  }

  // Draws with the real DrawSphere, so the ARB entry points must be installed again after Reset
  // has cleared them.
  std::vector<Call> RecordFrameWithRealSpheres(int mode) {
    glrecorder::Reset();
    glrecorder::InstallRecordingEntryPoints();
    RenderFrame(mode, 0, eye_, viewMatrix_, light_,
                [this](double radius) { DrawSphere(radius, viewMatrix_, light_, eye_); });
    return glrecorder::Log();
  }

  const float eye_[4] = {0, 0, 5, 1};
  // Starts as zeros, so the identity found after a frame must have been written by RenderFrame.
  float viewMatrix_[16] = {};
  // The frame overwrites x, y and z, while w keeps its 0.5. That unusual value shows whether w was
  // passed through or replaced by a default of 1.
  float light_[4] = {5, 5, 5, 0.5f};
  std::vector<std::vector<double>> placements_;
};

TEST_F(FrameRendererRecordingTest, IssuesTheFrameSequenceOfEachMode) {
  for (int mode : {0, 1, 2, 7, -1}) {
    SCOPED_TRACE(mode);
    ExpectCallsNear(RecordFrame(mode), ExpectedFrame(mode));
    // A depth of 1 means that each glPushMatrix had its glPopMatrix.
    EXPECT_EQ(glrecorder::ModelviewDepth(), 1u);
  }
}

TEST_F(FrameRendererRecordingTest, WritesTheCameraAndLightBeforeTheSpheres) {
  RecordFrame(2);
  // In a 4x4 array the multiples of 5 (0, 5, 10 and 15) are the diagonal. The recorded gluLookAt
  // leaves the matrix alone, so the view matrix read back is the identity.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(viewMatrix_[i], (i % 5 == 0) ? 1.0f : 0.0f);
  EXPECT_NEAR(light_[0], -8.0, 5e-5);
  EXPECT_NEAR(light_[1], -1.6481, 5e-5);
  EXPECT_NEAR(light_[2], 0.0, 5e-5);
  EXPECT_EQ(light_[3], 0.5f) << "w is never written";
  // Each sphere is drawn at its own translation (the recorder's camera is the identity).
  ASSERT_EQ(placements_.size(), 2u);
  // Elements 12 to 15 are the translation column, which the rotation applied afterwards does not
  // change. Exact comparison works because the values are small integers.
  EXPECT_EQ((std::vector<double>(placements_[0].begin() + 12, placements_[0].end())),
            (std::vector<double>{-1, 0, 0, 1}));
  // Had the first sphere's matrix not been popped, its translation and rotation would show up here
  // too.
  EXPECT_EQ((std::vector<double>(placements_[1].begin() + 12, placements_[1].end())),
            (std::vector<double>{2, 0, -1, 1}));
}

TEST_F(FrameRendererRecordingTest, ModeChangesOnlyTheTechnique) {
  const std::size_t technique = FramePrologue().size();
  // Cuts out the technique, which starts right after the 12 calls of the prologue: entries 12 to
  // 15 for modes 0 and 1, entry 12 alone for mode 2. What remains should be the same for all
  // modes.
  auto withoutTechnique = [technique](std::vector<Call> calls, int mode) {
    const auto first = calls.begin() + static_cast<std::ptrdiff_t>(technique);
    calls.erase(first, first + static_cast<std::ptrdiff_t>(Technique(mode).size()));
    return calls;
  };
  const std::vector<Call> phong = RecordFrameWithRealSpheres(2);
  // The bound is 23,328 calls, so the comparisons below cannot pass on frames whose spheres
  // recorded next to nothing.
  EXPECT_GT(phong.size(), 2u * 648u * 18u);
  // Compares whole calls without a tolerance. The second frame starts from the light the first one
  // left, so this also shows that a repeated frame 0 gives the same values.
  EXPECT_EQ(RecordFrameWithRealSpheres(7), phong);
  for (int mode : {0, 1})
    EXPECT_EQ(withoutTechnique(RecordFrameWithRealSpheres(mode), mode),
              withoutTechnique(phong, 2))
        << mode;
}

}  // namespace
