// The orbit of light 0: a circle of radius 8 around the vertical axis with a wavering
// height, selected by the animation frame alone.
#pragma once

#include <cstdint>

// The whole-degree steps of one frame's position.
struct LightPathSteps {
  std::int32_t a;  // frame + 180, wrapping like a 32-bit counter
  std::int32_t p;  // a rem 360: the angle around the vertical axis
  std::int32_t q;  // T(a * 3.3333) rem 360: the cosine term of the height
  std::int32_t r;  // T(a * 7.1) rem 360: the sine term of the height
};

LightPathSteps LightPathStepsForFrame(int frame);

// Writes the frame's light position to position[0..2]; position[3] is left alone.
void LightPositionForFrame(int frame, float position[]);
