#include "view/sphere.h"

#include <cmath>

#include <quorlin/quorlin.h>

#include "view/arb_entry_points.h"
#include "view/kept_syncs.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// The light and eye positions in the sphere's object coordinates.
struct ObjectSpacePositions {
  float light[4];
  float eye[4];
};

// Cosine and sine of one latitude or longitude.
struct Angle {
  double cos;
  double sin;
};

Angle AngleOf(double degrees) {
  const double radians = degrees * kRadiansPerDegree;
  return {std::cos(radians), std::sin(radians)};
}

// Each result is computed in double and rounded to float once.
void Cross(float dst[3], const float a[3], const float b[3]) {
  dst[0] = static_cast<float>(double{a[1]} * b[2] - double{a[2]} * b[1]);
  dst[1] = static_cast<float>(double{a[2]} * b[0] - double{a[0]} * b[2]);
  dst[2] = static_cast<float>(double{a[0]} * b[1] - double{a[1]} * b[0]);
}

float Dot(const float a[], const float b[3]) {
  return static_cast<float>(double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2]);
}

// Object space = inverse(current modelview) * camera: world to object coordinates. The
// inverse starts at zero, so a matrix that cannot be inverted yields zero vectors.
ObjectSpacePositions ToObjectSpace(const float viewMatrix[16], const float lightPos[4],
                                   const float eyePos[4]) {
  float modelview[16];
  float inverse[16] = {};
  float worldToObject[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  quorMatrixInversefv(inverse, modelview);
  quorMatrixMultMMfv(worldToObject, inverse, viewMatrix);
  ObjectSpacePositions positions;
  quorMatrixMultMV4fv(positions.light, worldToObject, lightPos);
  quorMatrixMultMV4fv(positions.eye, worldToObject, eyePos);
  return positions;
}

// Sends one vertex at unit-sphere position p with its tangent-frame light and view
// vectors: T along decreasing longitude, B along increasing latitude, N' outward.
void SendVertex(const float p[3], const ObjectSpacePositions& positions) {
  float tangent[3] = {p[2], 0.0f, -p[0]};
  quorVertexNormalize3fv(tangent, tangent);
  float normal[3];
  quorVertexNormalize3fv(normal, p);
  float binormal[3];
  Cross(binormal, normal, tangent);
  quorVertexNormalize3fv(binormal, binormal);
  float rebuiltNormal[3];
  Cross(rebuiltNormal, tangent, binormal);
  quorVertexNormalize3fv(rebuiltNormal, rebuiltNormal);

  const float* light = positions.light;
  const float* eye = positions.eye;
  arb::glMultiTexCoord3fARB(GL_TEXTURE1_ARB, Dot(light, tangent), Dot(light, binormal),
                            Dot(light, rebuiltNormal));
  arb::glMultiTexCoord3fARB(GL_TEXTURE2_ARB, Dot(eye, tangent), Dot(eye, binormal),
                            Dot(eye, rebuiltNormal));
  glNormal3fv(p);
  glVertex3fv(p);
}

// The point at a latitude (cos, rounded sin) and a longitude, each component rounded once.
void Corner(float dst[3], double cosLatitude, float sinLatitude, const Angle& longitude) {
  dst[0] = static_cast<float>(cosLatitude * longitude.cos);
  dst[1] = sinLatitude;
  dst[2] = static_cast<float>(cosLatitude * longitude.sin);
}

// One band from latitude `lower` to `lower + 10`, quads counter-clockwise from outside.
void DrawBand(double lower, const ObjectSpacePositions& positions) {
  const Angle latitude0 = AngleOf(lower);
  const Angle latitude1 = AngleOf(lower + 10.0);
  const auto sin0 = static_cast<float>(latitude0.sin);
  const auto sin1 = static_cast<float>(latitude1.sin);
  double longitude = 0.0;
  do {
    const Angle longitude0 = AngleOf(longitude);
    const Angle longitude1 = AngleOf(longitude + 10.0);
    float corners[4][3];
    Corner(corners[0], latitude0.cos, sin0, longitude1);
    Corner(corners[1], latitude0.cos, sin0, longitude0);
    Corner(corners[2], latitude1.cos, sin1, longitude0);
    Corner(corners[3], latitude1.cos, sin1, longitude1);
    glBegin(GL_QUADS);
    for (const float* corner : corners) SendVertex(corner, positions);
    glEnd();
    longitude += 10.0;
  } while (longitude < 360.0);
  FlushKeepingSync();
}

}  // namespace

void DrawSphere(double radius, const float viewMatrix[16], const float lightPos[4],
                const float eyePos[4]) {
  glPushMatrix();
  glScaled(radius, radius, radius);
  const ObjectSpacePositions positions = ToObjectSpace(viewMatrix, lightPos, eyePos);
  double latitude = -90.0;
  do {
    DrawBand(latitude, positions);
    latitude += 10.0;
  } while (latitude < 90.0);
  glPopMatrix();
}
