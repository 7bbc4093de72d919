// Frames drawn by the real driver (Mesa llvmpipe) at 640x420, checked against expectations
// computed here: the clear colour's byte, an independent projection and ray cast of the two
// spheres, flat versus smooth shading inside one quad, and the lighting program's formula
// evaluated on the CPU from the very inputs the driver interpolated at each pixel.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/view/driver_fixture.h"
#include "view/arb_entry_points.h"
#include "view/frame_renderer.h"
#include "view/lighting_program.h"
#include "view/sphere.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vec3 {
  double x, y, z;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalized(Vec3 a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// The scene as placed: camera at (0, 0, 5) looking down -z, 60° vertical field of view.
struct SceneSphere {
  Vec3 centre;
  double radius;
  std::array<double, 3> colour;  // ambient and diffuse
};
const SceneSphere kBlue = {{-1, 0, 0}, 2.0, {0.35, 0.4, 0.98}};
const SceneSphere kRed = {{2, 0, -1}, 1.0, {0.8, 0.28, 0.35}};
const Vec3 kEye = {0, 0, 5};

using Rgb = std::array<int, 3>;

// Window coordinates of a world point (origin bottom left, as glReadPixels counts rows).
std::array<double, 2> Project(Vec3 world, int width, int height) {
  const double f = 1.0 / std::tan(30.0 * kPi / 180.0);
  const double aspect = double(width) / height;
  const Vec3 e = world - kEye;
  return {(f / aspect * e.x / -e.z + 1) * width / 2, (f * e.y / -e.z + 1) * height / 2};
}

// Distance along the ray through a pixel's centre to a sphere, if it hits.
std::optional<double> Hit(const SceneSphere& sphere, int px, int py, int width, int height) {
  const double f = 1.0 / std::tan(30.0 * kPi / 180.0);
  const double aspect = double(width) / height;
  const double nx = (px + 0.5) / width * 2 - 1, ny = (py + 0.5) / height * 2 - 1;
  const Vec3 d = Normalized({nx * aspect / f, ny / f, -1});
  const Vec3 oc = kEye - sphere.centre;
  const double b = Dot(oc, d), c = Dot(oc, oc) - sphere.radius * sphere.radius;
  const double disc = b * b - c;
  if (disc < 0) return std::nullopt;
  return -b - std::sqrt(disc);
}

// A point of a sphere given its object latitude and longitude: rotation, then scale.
Vec3 BlueSurfacePoint(double latitude, double longitude) {
  const double phi = latitude * kPi / 180, lambda = longitude * kPi / 180;
  const Vec3 p{std::cos(phi) * std::cos(lambda), std::sin(phi), std::cos(phi) * std::sin(lambda)};
  const Vec3 rotated{p.x, -p.z, p.y};  // 90° about x
  return kBlue.centre + kBlue.radius * rotated;
}

class FrameRenderingTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    if (HasFatalFailure()) return;
    // What the view's creation and size handlers leave behind.
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    LoadLightingProgram(program_, [](const std::string& m) { ADD_FAILURE() << m; });
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, double(kWidth) / kHeight, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
  }
  void TearDown() override { DeleteLightingProgram(program_); }

  void Render(int mode, int frame = 0) {
    RenderFrame(mode, frame, eye_, viewMatrix_, light_,
                [this](double radius) { DrawSphere(radius, viewMatrix_, light_, eye_); });
  }

  std::vector<unsigned char> ReadBytes() {
    std::vector<unsigned char> pixels(std::size_t{kWidth} * kHeight * 3);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  static Rgb At(const std::vector<unsigned char>& pixels, int x, int y) {
    const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static Rgb At(const std::vector<unsigned char>& pixels, std::array<double, 2> window) {
    return At(pixels, int(window[0]), int(window[1]));
  }

  unsigned int program_ = 0;
  const float eye_[4] = {0, 0, 5, 1};
  float viewMatrix_[16] = {};
  float light_[4] = {5, 5, 5, 1};
};

TEST_F(FrameRenderingTest, ClearsToGreyAndPlacesBothSpheres) {
  // 0.68 to an 8-bit channel: round(0.68 * 255) = round(173.4).
  const int grey = int(std::lround(0.68f * 255.0f));
  ASSERT_EQ(grey, 173);
  for (int mode : {SHADE_FLAT, SHADE_GOURAUD, SHADE_PHONG}) {
    SCOPED_TRACE(mode);
    Render(mode);
    const auto pixels = ReadBytes();
    for (auto [x, y] : {std::array{0, 0}, {kWidth - 1, kHeight - 1}, {kWidth - 1, 0}, {5, 300}})
      EXPECT_EQ(At(pixels, x, y), (Rgb{grey, grey, grey})) << x << "," << y;

    // Both centres face away from the light at frame 0: at least the ambient hue shows.
    const Rgb blue = At(pixels, Project(kBlue.centre, kWidth, kHeight));
    EXPECT_GT(blue[2], blue[0] + 20);
    EXPECT_GT(blue[2], blue[1] + 20);
    const Rgb red = At(pixels, Project(kRed.centre, kWidth, kHeight));
    EXPECT_GT(red[0], red[1] + 20);
    EXPECT_GT(red[0], red[2] + 20);
  }
}

// Where the discs overlap, the pixel shows the sphere the ray meets first. At the red
// sphere's row that is the blue one: it is nearer the camera and larger, so the red
// sphere's left limb lies behind the blue sphere's right one.
TEST_F(FrameRenderingTest, TheNearerSphereWinsWhereTheyOverlap) {
  Render(SHADE_GOURAUD);
  const auto pixels = ReadBytes();
  int overlapping = 0;
  for (int y = 150; y < 270; y += 10) {
    for (int x = 0; x < kWidth; ++x) {
      // Skip the silhouettes, where coverage depends on the tessellation.
      bool inBoth = true;
      for (int dx : {-3, 0, 3})
        for (int dy : {-3, 0, 3})
          inBoth = inBoth && Hit(kBlue, x + dx, y + dy, kWidth, kHeight) &&
                   Hit(kRed, x + dx, y + dy, kWidth, kHeight);
      if (!inBoth) continue;
      ++overlapping;
      const bool blueInFront =
          *Hit(kBlue, x, y, kWidth, kHeight) < *Hit(kRed, x, y, kWidth, kHeight);
      EXPECT_TRUE(blueInFront) << x << "," << y;
      const Rgb c = At(pixels, x, y);
      EXPECT_EQ(c[2] > c[0], blueInFront) << x << "," << y;
    }
  }
  EXPECT_GT(overlapping, 20);
}

// One quad of the blue sphere that faces the light at frame 0 (object latitude 40..50,
// longitude 170..180): nine pixels well inside it are one colour in flat mode and vary in
// Gouraud mode.
TEST_F(FrameRenderingTest, FlatIsConstantInsideAQuadAndGouraudIsNot) {
  std::vector<std::array<double, 2>> inside;
  for (double s : {0.3, 0.5, 0.7})
    for (double t : {0.3, 0.5, 0.7})
      inside.push_back(Project(BlueSurfacePoint(40 + 10 * t, 170 + 10 * s), kWidth, kHeight));

  auto coloursInside = [&](int mode) {
    Render(mode);
    const auto pixels = ReadBytes();
    std::vector<Rgb> colours;
    for (const auto& window : inside) colours.push_back(At(pixels, window));
    return colours;
  };
  const std::vector<Rgb> flat = coloursInside(SHADE_FLAT);
  for (const Rgb& c : flat) EXPECT_EQ(c, flat.front());
  EXPECT_GT(flat.front()[2], 60) << "the quad is lit";

  const std::vector<Rgb> smooth = coloursInside(SHADE_GOURAUD);
  int spread = 0;
  for (int channel = 0; channel < 3; ++channel) {
    const auto [low, high] = std::minmax_element(
        smooth.begin(), smooth.end(),
        [channel](const Rgb& a, const Rgb& b) { return a[channel] < b[channel]; });
    spread = std::max(spread, (*high)[channel] - (*low)[channel]);
  }
  EXPECT_GE(spread, 3);
}

TEST_F(FrameRenderingTest, AModeChangeLeavesNothingBehind) {
  Render(SHADE_FLAT);
  const auto flatAlone = ReadBytes();
  Render(SHADE_PHONG);
  const auto phongAlone = ReadBytes();
  EXPECT_NE(flatAlone, phongAlone);

  Render(SHADE_PHONG);
  Render(SHADE_FLAT);
  EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_EQ(ReadBytes(), flatAlone);

  Render(SHADE_FLAT);
  Render(SHADE_PHONG);
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
  EXPECT_EQ(ReadBytes(), phongAlone);

  Render(7);
  EXPECT_EQ(ReadBytes(), phongAlone) << "any other mode draws like Phong";
}

// ---- Phong against the formula -----------------------------------------------------------

// Renders the frame into a float framebuffer with a debug program bound in place of the
// lighting program, and returns what it wrote per pixel (RGB floats, unclamped).
class FloatTarget {
 public:
  FloatTarget(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA32F, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  ~FloatTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(2, renderbuffers_);
  }
  bool complete() const { return complete_; }
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  static void Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

 private:
  GLuint framebuffer_ = 0;
  GLuint renderbuffers_[2] = {};
  bool complete_ = false;
};

// The lighting program's formula for one pixel, from its interpolated light and view
// vectors and its sphere's stated material, light 0 white and the light model ambient 0.2.
std::array<double, 3> ExpectedPhong(Vec3 light, Vec3 view, const SceneSphere& sphere) {
  const Vec3 l = Normalized(light);
  const Vec3 v = Normalized(view);
  const Vec3 h = Normalized(v + l);
  const double diffuse = std::max(l.z, 0.0);
  const double specular = std::max(std::pow(h.z, 64.0), 0.0);
  std::array<double, 3> colour;
  for (int i = 0; i < 3; ++i) {
    const double scene = 0.2 * sphere.colour[i];
    colour[i] = std::clamp(sphere.colour[i] * diffuse + scene + specular, 0.0, 1.0);
  }
  return colour;
}

TEST_F(FrameRenderingTest, PhongMatchesTheFormulaAtEveryCoveredPixel) {
  FloatTarget target(kWidth, kHeight);
  ASSERT_TRUE(target.complete());
  glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);

  auto debugPass = [&](const std::string& source) {
    unsigned int debugProgram = 0;
    LoadLightingProgram(debugProgram, "!!ARBfp1.0\nMOV result.color, " + source + ";\nEND\n",
                        [](const std::string& m) { ADD_FAILURE() << m; });
    target.Bind();
    Render(SHADE_PHONG);
    std::vector<float> values(std::size_t{kWidth} * kHeight * 3);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_FLOAT, values.data());
    FloatTarget::Unbind();
    glReadBuffer(GL_BACK);
    DeleteLightingProgram(debugProgram);
    return values;
  };
  const std::vector<float> lightInput = debugPass("fragment.texcoord[1]");
  const std::vector<float> viewInput = debugPass("fragment.texcoord[2]");
  const std::vector<float> material = debugPass("state.material.diffuse");

  arb::glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program_);
  Render(SHADE_PHONG);
  const auto pixels = ReadBytes();

  int covered = 0, worst = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = (std::size_t(y) * kWidth + x) * 3;
      const SceneSphere* sphere = nullptr;
      for (const SceneSphere* s : {&kBlue, &kRed})
        if (std::abs(material[i] - s->colour[0]) < 1e-6 &&
            std::abs(material[i + 2] - s->colour[2]) < 1e-6)
          sphere = s;
      if (sphere == nullptr) continue;  // background
      ++covered;
      const auto expected =
          ExpectedPhong({lightInput[i], lightInput[i + 1], lightInput[i + 2]},
                        {viewInput[i], viewInput[i + 1], viewInput[i + 2]}, *sphere);
      const Rgb actual = At(pixels, x, y);
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, int(std::lround(std::abs(actual[c] - expected[c] * 255.0))));
    }
  }
  RecordProperty("covered_pixels", covered);
  RecordProperty("largest_difference", worst);
  EXPECT_GT(covered, 50000);
  EXPECT_LE(worst, 2) << "largest difference in 1/255 over " << covered << " pixels";
}

}  // namespace
