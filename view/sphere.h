// Immediate-mode sphere with tangent-space light and view vectors for the lighting program.
#pragma once

// Draws a sphere of `radius` around the origin of the current modelview coordinates:
// 18 bands of 36 quads (10 by 10 degrees), every vertex with the light and the eye
// resolved along its tangent frame on texture units 1 and 2, its position as normal and
// as vertex. `viewMatrix` is the camera's modelview matrix (world to eye), `lightPos` and
// `eyePos` are world positions. The modelview matrix is left as found. Needs a current
// context with arb::glMultiTexCoord3fARB loaded.
void DrawSphere(double radius, const float viewMatrix[16], const float lightPos[4],
                const float eyePos[4]);
