// DrawSphere's calls, recorded in place of libGL: the call structure, the tangent-frame
// vectors against their closed forms, the poles and the 360-degree seam.
#include "view/gl_headers.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/view/gl_recorder.h"
#include "view/sphere.h"

namespace {

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
  double x, y, z;
};

double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Vertex {
  Vec3 light, view, normal, position;
};
using Quad = std::vector<Vertex>;

struct Recording {
  std::vector<Quad> quads;  // in the order sent; band b, quad q at index 36 * b + q
};

Vec3 Args3(const glrecorder::Call& call, std::size_t first) {
  return {call.args[first], call.args[first + 1], call.args[first + 2]};
}

// Walks the log and checks its shape: push, scale, one matrix read, then per band 36
// begin/end pairs of four vertices (unit 1, unit 2, normal, vertex) and a flush, then pop.
Recording ParseDrawSphere(double radius) {
  const std::vector<glrecorder::Call>& log = glrecorder::Log();
  Recording recording;
  std::size_t i = 0;
  auto expect = [&](const char* name) -> const glrecorder::Call& {
    static const glrecorder::Call kMissing{"<end of log>", {}, ""};
    if (i >= log.size()) {
      ADD_FAILURE() << "expected " << name << " after the end of the log";
      return kMissing;
    }
    EXPECT_EQ(log[i].name, name) << "at call " << i;
    return log[i++];
  };
  expect("glPushMatrix");
  EXPECT_EQ(expect("glScaled").args, (std::vector<double>{radius, radius, radius}));
  EXPECT_EQ(expect("glGetFloatv").args[0], GL_MODELVIEW_MATRIX);
  for (int band = 0; band < 18 && !testing::Test::HasFailure(); ++band) {
    for (int q = 0; q < 36; ++q) {
      EXPECT_EQ(expect("glBegin").args[0], GL_QUADS);
      Quad quad;
      for (int corner = 0; corner < 4; ++corner) {
        const auto& unit1 = expect("glMultiTexCoord3fARB");
        const auto& unit2 = expect("glMultiTexCoord3fARB");
        const auto& normal = expect("glNormal3fv");
        const auto& vertex = expect("glVertex3fv");
        EXPECT_EQ(unit1.args[0], 0x84C1);
        EXPECT_EQ(unit2.args[0], 0x84C2);
        quad.push_back({Args3(unit1, 1), Args3(unit2, 1), Args3(normal, 0), Args3(vertex, 0)});
      }
      expect("glEnd");
      recording.quads.push_back(quad);
    }
    expect("glFlush");
  }
  expect("glPopMatrix");
  EXPECT_EQ(i, log.size()) << "calls after glPopMatrix";
  return recording;
}

class SphereRecordingTest : public testing::Test {
 protected:
  void SetUp() override {
    glrecorder::Reset();
    glrecorder::InstallRecordingEntryPoints();
  }

  Recording Draw(double radius, const float view[16], const float light[4], const float eye[4]) {
    DrawSphere(radius, view, light, eye);
    return ParseDrawSphere(radius);
  }
};

// The quad's corners (φ₀,λ₁), (φ₀,λ₀), (φ₁,λ₀), (φ₁,λ₁) for band b and quad q, in degrees.
void CornerAngles(int band, int quad, int corner, double& latitude, double& longitude) {
  const double lower = -90.0 + 10.0 * band;
  const double left = 10.0 * quad;
  latitude = corner < 2 ? lower : lower + 10.0;
  longitude = (corner == 0 || corner == 3) ? left + 10.0 : left;
}

TEST_F(SphereRecordingTest, SendsEveryQuadWithItsVectorsAndRestoresTheMatrix) {
  const float modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5f, -1, -5, 1};
  glrecorder::SetModelview(modelview);
  const float light[4] = {3, 4, 5, 1};
  const float eye[4] = {0, 0, 5, 1};
  const Recording recording = Draw(1.0, kIdentity, light, eye);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(recording.quads.size(), 648u);
  EXPECT_EQ(glrecorder::Modelview(), std::vector<double>(modelview, modelview + 16));
  EXPECT_EQ(glrecorder::ModelviewDepth(), 1u);

  // With the view matrix the identity, object space is eye space shifted by -(0.5,-1,-5).
  const Vec3 lightObject{3 - 0.5, 4 + 1, 5 + 5};
  const Vec3 eyeObject{0 - 0.5, 0 + 1, 5 + 5};
  for (int band = 0; band < 18; ++band) {
    for (int q = 0; q < 36; ++q) {
      for (int corner = 0; corner < 4; ++corner) {
        const Vertex& v = recording.quads[36 * band + q][corner];
        double latitude, longitude;
        CornerAngles(band, q, corner, latitude, longitude);
        const double phi = latitude * kPi / 180, lambda = longitude * kPi / 180;
        const Vec3 p{std::cos(phi) * std::cos(lambda), std::sin(phi),
                     std::cos(phi) * std::sin(lambda)};
        const Vec3 t{std::sin(lambda), 0, -std::cos(lambda)};
        const Vec3 b{-std::sin(phi) * std::cos(lambda), std::cos(phi),
                     -std::sin(phi) * std::sin(lambda)};
        SCOPED_TRACE(testing::Message() << "latitude " << latitude << " longitude " << longitude);
        EXPECT_NEAR(v.position.x, p.x, 1e-6);
        EXPECT_NEAR(v.position.y, p.y, 1e-6);
        EXPECT_NEAR(v.position.z, p.z, 1e-6);
        EXPECT_EQ(v.normal.x, v.position.x);
        EXPECT_EQ(v.normal.y, v.position.y);
        EXPECT_EQ(v.normal.z, v.position.z);
        EXPECT_NEAR(v.light.x, Dot(lightObject, t), 1e-5);
        EXPECT_NEAR(v.light.y, Dot(lightObject, b), 1e-5);
        EXPECT_NEAR(v.light.z, Dot(lightObject, p), 1e-5);
        EXPECT_NEAR(v.view.x, Dot(eyeObject, t), 1e-5);
        EXPECT_NEAR(v.view.y, Dot(eyeObject, b), 1e-5);
        EXPECT_NEAR(v.view.z, Dot(eyeObject, p), 1e-5);
        if (HasFailure()) return;
      }
    }
  }
}

// Identity placement, light and eye at (0, 0, 5): the corners at latitude 0 on longitudes
// 0 and 90 receive (-5, 0, 0) and (0, 0, 5) in units of the radius.
TEST_F(SphereRecordingTest, VectorsAtTheEquatorScaleWithTheRadius) {
  const float position[4] = {0, 0, 5, 1};
  struct Case {
    double radius;
    double expected;
  };
  for (const Case c : {Case{1.0, 5.0}, Case{2.0, 2.5}}) {
    SCOPED_TRACE(c.radius);
    glrecorder::Reset();
    glrecorder::InstallRecordingEntryPoints();
    const Recording recording = Draw(c.radius, kIdentity, position, position);
    ASSERT_FALSE(HasFailure());
    // Band 9 starts at latitude 0: quad 0's corner 2 is (0°, 0°), quad 8's corner 1 (0°, 90°).
    const Vertex& east = recording.quads[36 * 9 + 0][1];
    const Vertex& front = recording.quads[36 * 9 + 8][0];
    EXPECT_EQ(east.position.x, 1.0);
    EXPECT_EQ(east.position.y, 0.0);
    EXPECT_EQ(east.position.z, 0.0);
    EXPECT_NEAR(front.position.z, 1.0, 1e-7);
    for (const Vec3& vector : {east.light, east.view}) {
      EXPECT_NEAR(vector.x, -c.expected, 1e-6);
      EXPECT_NEAR(vector.y, 0.0, 1e-6);
      EXPECT_NEAR(vector.z, 0.0, 1e-6);
    }
    for (const Vec3& vector : {front.light, front.view}) {
      EXPECT_NEAR(vector.x, 0.0, 1e-5);
      EXPECT_NEAR(vector.y, 0.0, 1e-6);
      EXPECT_NEAR(vector.z, c.expected, 1e-6);
    }
  }
}

// Object space undoes the placement: with the camera at (0, 0, 5), a translation by
// (2, 0, -1), a rotation by 90° about x and radius 2, a world point w lands at
// R⁻¹(w - t) / 2, where R⁻¹ maps (x, y, z) to (x, z, -y).
TEST_F(SphereRecordingTest, BringsLightAndEyeIntoObjectSpace) {
  const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
  // view · translate(2, 0, -1) · rotate(90°, x), column-major.
  const float placed[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 2, 0, -6, 1};
  glrecorder::SetModelview(placed);
  const float light[4] = {-8, 2, 3, 1};
  const float eye[4] = {0, 0, 5, 1};
  const Recording recording = Draw(2.0, view, light, eye);
  ASSERT_FALSE(HasFailure());
  const Vec3 lightObject{(-8 - 2) / 2.0, (3 + 1) / 2.0, -(2 - 0) / 2.0};
  const Vec3 eyeObject{(0 - 2) / 2.0, (5 + 1) / 2.0, -(0 - 0) / 2.0};
  // At (0°, 0°): T = (0, 0, -1), B = (0, 1, 0), N' = (1, 0, 0).
  const Vertex& east = recording.quads[36 * 9][1];
  EXPECT_NEAR(east.light.x, -lightObject.z, 1e-5);
  EXPECT_NEAR(east.light.y, lightObject.y, 1e-5);
  EXPECT_NEAR(east.light.z, lightObject.x, 1e-5);
  EXPECT_NEAR(east.view.x, -eyeObject.z, 1e-5);
  EXPECT_NEAR(east.view.y, eyeObject.y, 1e-5);
  EXPECT_NEAR(east.view.z, eyeObject.x, 1e-5);
}

TEST_F(SphereRecordingTest, PolesAndSeamKeepTheirTinyOffsets) {
  const float position[4] = {0, 0, 5, 1};
  const Recording recording = Draw(1.0, kIdentity, position, position);
  ASSERT_FALSE(HasFailure());
  for (int q = 0; q < 36; ++q) {
    const Quad& south = recording.quads[q];
    const Quad& north = recording.quads[36 * 17 + q];
    for (const Vertex& pole : {south[0], south[1], north[2], north[3]}) {
      EXPECT_EQ(std::abs(pole.position.y), 1.0) << q;
      EXPECT_LT(std::abs(pole.position.x), 1e-16) << q;
      EXPECT_LT(std::abs(pole.position.z), 1e-16) << q;
      EXPECT_NE(std::hypot(pole.position.x, pole.position.z), 0.0) << q;
    }
    EXPECT_EQ(south[0].position.y, -1.0);
    EXPECT_EQ(north[3].position.y, 1.0);
  }
  for (int band = 0; band < 18; ++band) {
    const Quad& first = recording.quads[36 * band];
    const Quad& last = recording.quads[36 * band + 35];
    EXPECT_EQ(first[1].position.z, 0.0) << band;
    EXPECT_EQ(first[2].position.z, 0.0) << band;
    EXPECT_LT(last[0].position.z, 0.0) << band;  // sin 360° is about -2.45e-16
    EXPECT_LT(last[3].position.z, 0.0) << band;
    EXPECT_GT(last[0].position.z, -1e-15) << band;
    EXPECT_EQ(last[0].position.x, first[1].position.x) << band;
  }
}

}  // namespace
