// Built with -ffp-contract=off: every product is rounded to double on its own, which the
// truncations of a * 3.3333 and a * 7.1 depend on (180 * 7.1 must give exactly 1278).
#include "view/light_path.h"

#include <cmath>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Truncates toward zero to 64 bits and keeps the low 32 bits as a signed value. Products
// of a 32-bit a stay far inside the 64-bit range; anything outside it (or NaN) gives 0
// instead of an undefined conversion.
std::int32_t TruncateToLow32(double value) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(value > -kLimit && value < kLimit)) return 0;
  const auto truncated = static_cast<std::int64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(truncated));
}

}  // namespace

LightPathSteps LightPathStepsForFrame(int frame) {
  // Unsigned addition wraps without overflow; the conversion back is modular.
  const auto a = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame) + 180u);
  const double product3 = static_cast<double>(a) * 3.3333;
  const double product7 = static_cast<double>(a) * 7.1;
  return {a, a % 360, TruncateToLow32(product3) % 360, TruncateToLow32(product7) % 360};
}

void LightPositionForFrame(int frame, float position[]) {
  const LightPathSteps steps = LightPathStepsForFrame(frame);
  const double theta = steps.p * kRadiansPerDegree;
  const double x = 8.0 * std::cos(theta);
  const double z = -8.0 * std::sin(theta);
  const double y =
      5.0 * std::cos(steps.q * kRadiansPerDegree) - 3.0 * std::sin(steps.r * kRadiansPerDegree);
  position[0] = static_cast<float>(x);
  position[1] = static_cast<float>(y);
  position[2] = static_cast<float>(z);
}
