/*
 * Draws one complete scene with fixed-function OpenGL calls. RenderFrame clears the buffers, sets
 * camera and light, then places each sphere and lets a callback supply its geometry. The camera
 * matrix and light position are written to the caller's arrays before the callback runs, because
 * the view's callback reads those same arrays. Shading and material changes sit between an
 * attribute push and pop, so they do not leak into the next frame.
 */
#include "view/frame_renderer.h"

#include "view/gl_headers.h"

#include "view/kept_syncs.h"
#include "view/light_path.h"

namespace {

// Every attribute group of OpenGL 1.1 (Mesa's GL_ALL_ATTRIB_BITS also sets bits of later
// groups, which the frame does not touch).
constexpr GLbitfield kAllAttribBits = 0x000FFFFF;

constexpr GLfloat kClearGrey = 0.68f;
constexpr GLfloat kLightAmbient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kLightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kLightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};

struct Material {
  GLfloat ambient[4];
  GLfloat diffuse[4];
  GLfloat specular[4];
  GLfloat shininess;
  GLfloat emission[4];
};

struct PlacedSphere {
  GLfloat translation[3];
  GLfloat rotationDegrees;
  GLfloat rotationAxis[3];  // passed unnormalised
  double radius;
  Material material;
};

constexpr PlacedSphere kBlueSphere = {
    {-1.0f, 0.0f, 0.0f}, 90.0f, {1.0f, 0.0f, 0.0f}, 2.0,
    {{0.35f, 0.4f, 0.98f, 1.0f}, {0.35f, 0.4f, 0.98f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 64.0f,
     {0.0f, 0.0f, 0.0f, 1.0f}}};

constexpr PlacedSphere kRedSphere = {
    {2.0f, 0.0f, -1.0f}, 30.0f, {1.0f, 1.0f, 0.0f}, 1.0,
    {{0.8f, 0.28f, 0.35f, 1.0f}, {0.8f, 0.28f, 0.35f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 64.0f,
     {0.0f, 0.0f, 0.0f, 1.0f}}};

void PlaceCamera(const float eyePos[4]) {
  // gluLookAt multiplies onto the current matrix, so it must start from identity. The modelview
  // matrix mode has to be selected already; the view's OnSize leaves it so.
  glLoadIdentity();
  gluLookAt(double{eyePos[0]}, double{eyePos[1]}, double{eyePos[2]}, 0.0, 0.0, 0.0, 0.0, 1.0,
            0.0);
}

// Light 0 at lightPos in world coordinates: the camera matrix must be current.
void SetLight(const float lightPos[4]) {
  glLightfv(GL_LIGHT0, GL_POSITION, lightPos);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular);
}

// Fixed-function lighting for flat and Gouraud; the bound lighting program otherwise.
void SelectShading(int shadeMode) {
  if (shadeMode == SHADE_FLAT || shadeMode == SHADE_GOURAUD) {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glShadeModel(shadeMode == SHADE_FLAT ? GL_FLAT : GL_SMOOTH);
  } else {
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
  }
}

void SetMaterial(const Material& material) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material.shininess);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, material.emission);
}

void DrawPlacedSphere(const PlacedSphere& sphere, const DrawSphereFunction& drawSphere) {
  glPushMatrix();
  // OpenGL applies the later call to a vertex first: the sphere turns about its own centre and
  // then moves, so the red one stays centred at (2, 0, -1).
  glTranslatef(sphere.translation[0], sphere.translation[1], sphere.translation[2]);
  glRotatef(sphere.rotationDegrees, sphere.rotationAxis[0], sphere.rotationAxis[1],
            sphere.rotationAxis[2]);
  SetMaterial(sphere.material);
  drawSphere(sphere.radius);
  glPopMatrix();
}

}  // namespace

void RenderFrame(int shadeMode, int frame, const float eyePos[4], float viewMatrix[16],
                 float lightPos[4], const DrawSphereFunction& drawSphere) {
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glClearColor(kClearGrey, kClearGrey, kClearGrey, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PlaceCamera(eyePos);
  // Read back before a sphere's placement is multiplied in, so the array holds the camera
  // transform alone.
  glGetFloatv(GL_MODELVIEW_MATRIX, viewMatrix);
  LightPositionForFrame(frame, lightPos);
  // OpenGL transforms the light position by the modelview matrix at this call, so it must follow
  // PlaceCamera and precede the spheres' transforms.
  SetLight(lightPos);
  // Pushed before the shading is selected, so the pop also turns the fragment program off again
  // after a Phong frame.
  glPushAttrib(kAllAttribBits);
  SelectShading(shadeMode);
  DrawPlacedSphere(kBlueSphere, drawSphere);
  DrawPlacedSphere(kRedSphere, drawSphere);
  glPopAttrib();
  FlushKeepingSync();
}
