// Frame time per shading mode through the real RenderFrame path, and DrawSphere's CPU time
// against the floor of sending the same 2592 vertices through the same calls.
//
//   view_frame_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//
// Compare the medians: BM_Frame/2 (Phong) against BM_Frame/1 (Gouraud) by real time, and
// BM_DrawSphere against BM_SendPrecomputedSphere by CPU time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <GL/gl.h>
#include <GL/glu.h>

#include "tests/support/gl_context.h"
#include "tests/support/xvfb.h"
#include "view/arb_entry_points.h"
#include "view/frame_renderer.h"
#include "view/gl_extensions.h"
#include "view/lighting_program.h"
#include "view/sphere.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFramesPerRun = 60;

// One X server and context for the whole run, set up like the view after creation and the
// first size message.
struct Scene {
  testsupport::XvfbServer xvfb{kWidth, kHeight};
  std::unique_ptr<testsupport::GlContext> context;
  unsigned int program = 0;
  bool ready = false;

  Scene() {
    if (!xvfb.running()) return;
    context = std::make_unique<testsupport::GlContext>(kWidth, kHeight);
    if (!context->ok() || !LoadExtension("GL_ARB_multitexture") ||
        !LoadExtension("GL_ARB_fragment_program"))
      return;
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    LoadLightingProgram(program, [](const std::string& m) { std::fputs(m.c_str(), stderr); });
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, double(kWidth) / kHeight, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    WarmUp();
    ready = true;
  }

  // The driver compiles its shaders for each mode's state the first time it meets it, and
  // its first frames run colder than the rest: every mode draws its frames untimed first,
  // so no benchmark times the warm-up of the one before it.
  void WarmUp() {
    float viewMatrix[16] = {}, eyePos[4] = {0, 0, 5, 1}, lightPos[4] = {5, 5, 5, 1};
    for (int mode : {SHADE_FLAT, SHADE_GOURAUD, SHADE_PHONG}) {
      for (int frame = 0; frame < kFramesPerRun; ++frame) {
        RenderFrame(mode, frame, eyePos, viewMatrix, lightPos,
                    [&](double r) { DrawSphere(r, viewMatrix, lightPos, eyePos); });
        context->SwapBuffers();
      }
      glFinish();
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

struct ViewState {
  float viewMatrix[16] = {};
  float eyePos[4] = {0, 0, 5, 1};
  float lightPos[4] = {5, 5, 5, 1};
};

void BM_Frame(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no GL context on Xvfb");
  const int mode = int(state.range(0));
  ViewState view;
  int frame = 0;
  for (auto _ : state) {
    RenderFrame(mode, frame++, view.eyePos, view.viewMatrix, view.lightPos,
                [&view](double r) { DrawSphere(r, view.viewMatrix, view.lightPos, view.eyePos); });
    scene.context->SwapBuffers();
    glFinish();
  }
}
BENCHMARK(BM_Frame)->Arg(SHADE_FLAT)->Arg(SHADE_GOURAUD)->Arg(SHADE_PHONG)
    ->Iterations(kFramesPerRun)->UseRealTime()->Unit(benchmark::kMillisecond);

// Places the blue sphere as a frame does and leaves the Phong state on, so both sphere
// benchmarks feed the driver the same way.
void BeginSphereState(ViewState& view) {
  RenderFrame(SHADE_PHONG, 0, view.eyePos, view.viewMatrix, view.lightPos, [](double) {});
  glLoadMatrixf(view.viewMatrix);
  glTranslatef(-1, 0, 0);
  glRotatef(90, 1, 0, 0);
  glEnable(GL_FRAGMENT_PROGRAM_ARB);
}

void BM_DrawSphere(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no GL context on Xvfb");
  ViewState view;
  BeginSphereState(view);
  for (auto _ : state) {
    DrawSphere(2.0, view.viewMatrix, view.lightPos, view.eyePos);
    glFinish();
  }
  glDisable(GL_FRAGMENT_PROGRAM_ARB);
}
BENCHMARK(BM_DrawSphere)->Unit(benchmark::kMicrosecond);

// The sphere's 2592 vertices with their two vectors, computed once in closed form.
struct PrecomputedVertex {
  float light[3], view[3], position[3];
};

std::vector<PrecomputedVertex> PrecomputeSphere(const float light[3], const float eye[3]) {
  constexpr double k = 3.14159265358979323846 / 180;
  std::vector<PrecomputedVertex> vertices;
  for (int band = 0; band < 18; ++band)
    for (int quad = 0; quad < 36; ++quad)
      for (int corner = 0; corner < 4; ++corner) {
        const double phi = (-90.0 + 10 * band + (corner < 2 ? 0 : 10)) * k;
        const double lambda = (10.0 * quad + (corner == 0 || corner == 3 ? 10 : 0)) * k;
        const double p[3] = {std::cos(phi) * std::cos(lambda), std::sin(phi),
                             std::cos(phi) * std::sin(lambda)};
        const double t[3] = {std::sin(lambda), 0, -std::cos(lambda)};
        const double b[3] = {-std::sin(phi) * std::cos(lambda), std::cos(phi),
                             -std::sin(phi) * std::sin(lambda)};
        auto dot = [](const float a[3], const double c[3]) {
          return float(a[0] * c[0] + a[1] * c[1] + a[2] * c[2]);
        };
        vertices.push_back({{dot(light, t), dot(light, b), dot(light, p)},
                            {dot(eye, t), dot(eye, b), dot(eye, p)},
                            {float(p[0]), float(p[1]), float(p[2])}});
      }
  return vertices;
}

void BM_SendPrecomputedSphere(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.ready) return state.SkipWithError("no GL context on Xvfb");
  ViewState view;
  BeginSphereState(view);
  const float light[3] = {-4, 0.8f, 0}, eye[3] = {0.5f, 0, 2.5f};
  const std::vector<PrecomputedVertex> vertices = PrecomputeSphere(light, eye);
  for (auto _ : state) {
    glPushMatrix();
    glScaled(2.0, 2.0, 2.0);
    const PrecomputedVertex* v = vertices.data();
    for (int band = 0; band < 18; ++band) {
      for (int quad = 0; quad < 36; ++quad) {
        glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner, ++v) {
          arb::glMultiTexCoord3fARB(GL_TEXTURE1_ARB, v->light[0], v->light[1], v->light[2]);
          arb::glMultiTexCoord3fARB(GL_TEXTURE2_ARB, v->view[0], v->view[1], v->view[2]);
          glNormal3fv(v->position);
          glVertex3fv(v->position);
        }
        glEnd();
      }
      glFlush();
    }
    glPopMatrix();
    glFinish();
  }
  glDisable(GL_FRAGMENT_PROGRAM_ARB);
}
BENCHMARK(BM_SendPrecomputedSphere)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
