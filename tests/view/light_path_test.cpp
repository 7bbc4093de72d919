/*
 * Checks how a frame number becomes a light position, first as integer angle steps and then as
 * coordinates. A table fixes both stages for ordinary frames. The other tests go to the edges:
 * sines that are not quite zero, a frame counter that wraps past the largest int, and products too
 * big for 32 bits. The functions under test keep no state that the tests have to set up, so each
 * case stands alone.
 */
#include "view/light_path.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

struct Sample {
  int frame;
  LightPathSteps steps;
  float x, y, z;
};

// The orbit's published sample positions, to four places.
const Sample kSamples[] = {
    {0, {180, 180, 239, 198}, -8.0000f, -1.6481f, -0.0000f},
    {1, {181, 181, 243, 205}, -7.9988f, -1.0021f, 0.1396f},
    {90, {270, 270, 179, 117}, -0.0000f, -7.6723f, 8.0000f},
    {180, {360, 0, 119, 36}, 8.0000f, -4.1874f, -0.0000f},
    {270, {450, 90, 59, 315}, 0.0000f, 4.6965f, -8.0000f},
};

void ExpectSteps(const LightPathSteps& actual, const LightPathSteps& expected) {
  EXPECT_EQ(actual.a, expected.a);
  EXPECT_EQ(actual.p, expected.p);
  EXPECT_EQ(actual.q, expected.q);
  EXPECT_EQ(actual.r, expected.r);
}

TEST(LightPath, MatchesTheSampleTable) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.frame);
    // For frame 0, a is 180; 180 * 3.3333 = 599.99 truncates to 599, which leaves q = 239 modulo
    // 360, and 180 * 7.1 = 1278 leaves r = 198.
    ExpectSteps(LightPathStepsForFrame(s.frame), s.steps);
    float position[4] = {0, 0, 0, 1};
    LightPositionForFrame(s.frame, position);
    // The tolerance is half a unit in the table's fourth decimal place.
    EXPECT_NEAR(position[0], s.x, 5e-5);
    EXPECT_NEAR(position[1], s.y, 5e-5);
    EXPECT_NEAR(position[2], s.z, 5e-5);
    EXPECT_EQ(position[3], 1.0f) << "w is never written";
  }
}

TEST(LightPath, ZeroSinesAreTinyRatherThanExact) {
  float position[4];
  LightPositionForFrame(0, position);
  EXPECT_NE(position[2], 0.0f);  // -8 sin(pi) is about -9.8e-16
  EXPECT_LT(position[2], 0.0f);
  EXPECT_GT(position[2], -1e-14f);
}

TEST(LightPath, CounterWrapsToNegativeAngles) {
  // 2,147,483,468 + 180 is 2^31: the first wrapped frame.
  const LightPathSteps first = LightPathStepsForFrame(2147483468);
  EXPECT_EQ(first.a, INT_MIN);
  // The remainder takes the dividend's sign: 2,147,483,648 is 360 * 5,965,232 + 128, hence -128
  // and not 232.
  EXPECT_EQ(first.p, -128);
  EXPECT_EQ(LightPathStepsForFrame(2147483467).a, INT_MAX);
  for (int frame : {2147483468, 2147483500, 2147483647, INT_MIN, INT_MIN + 179}) {
    const LightPathSteps steps = LightPathStepsForFrame(frame);
    EXPECT_LT(steps.a, 0) << frame;
    EXPECT_GE(steps.p, -359) << frame;
    EXPECT_LE(steps.p, 0) << frame;
  }
}

TEST(LightPath, TruncatedProductsKeepTheirLow32Bits) {
  // a = 302,462,486: a * 7.1 truncates to 2,147,483,650, read as -2,147,483,646.
  const LightPathSteps seven = LightPathStepsForFrame(302462486 - 180);
  EXPECT_EQ(seven.r, -2147483646 % 360);
  EXPECT_EQ(seven.r, -126);
  EXPECT_EQ(LightPathStepsForFrame(302462485 - 180).r, 2147483643 % 360);

  // a = 644,251,537: a * 3.3333 first exceeds 2^31 - 1 (2,147,483,648.3 truncates to 2^31).
  EXPECT_EQ(LightPathStepsForFrame(644251537 - 180).q, INT_MIN % 360);
  EXPECT_EQ(LightPathStepsForFrame(644251536 - 180).q, 2147483644 % 360);
}

TEST(LightPath, ExtremeFramesGiveFinitePositions) {
  for (int frame : {INT_MAX, INT_MIN, INT_MIN + 1, -1}) {
    float position[4] = {0, 0, 0, 1};
    LightPositionForFrame(frame, position);
    // x and z stay on a circle of radius 8 whatever the angle's sign, so the radius shows that
    // wrapping did no harm.
    const double radius = std::hypot(position[0], position[2]);
    EXPECT_NEAR(radius, 8.0, 1e-5) << frame;
    EXPECT_LE(std::abs(position[1]), 8.0f) << frame;
  }
}

}  // namespace
