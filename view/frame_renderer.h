// One frame of the scene on the current context: grey background, camera, the orbiting
// light, the shading technique and the two spheres. Presenting the frame is the caller's.
#pragma once

#include <functional>

inline constexpr int SHADE_FLAT = 0;
inline constexpr int SHADE_GOURAUD = 1;
inline constexpr int SHADE_PHONG = 2;

using DrawSphereFunction = std::function<void(double radius)>;

// Draws frame `frame` in `shadeMode` (0 flat, 1 Gouraud, anything else the lighting
// program) with the camera at `eyePos`. Writes the camera's modelview matrix to
// `viewMatrix` and the frame's light position to lightPos[0..2] (lightPos[3] is passed to
// OpenGL as it is) before `drawSphere` is called for each sphere with its radius, its
// placement on the modelview matrix and its material in force. Ends with a flush
// (FlushKeepingSync).
void RenderFrame(int shadeMode, int frame, const float eyePos[4], float viewMatrix[16],
                 float lightPos[4], const DrawSphereFunction& drawSphere);
