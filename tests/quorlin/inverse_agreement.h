// Agreement of a 4x4 inverse with the reference elimination, bit for bit, on random
// matrices: well-conditioned ones, and awkward ones whose entries come from a small set
// so that ties, zeros, singular blocks, infinities and NaNs are common.
#pragma once

#include "float_bits.h"
#include "reference_inverse.h"

#include <quorlin/quorlin.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>

namespace quorlin_test {

using Matrix = std::array<float, 16>;
using InverseFn = QuorBool (*)(float* dst, const float* src);

// A destination full of values that no result produces, a signalling NaN among them.
inline Matrix sentinel()
{
    Matrix m;
    std::iota(m.begin(), m.end(), 100.0f);
    m[5] = kSignallingNaNf;
    return m;
}

// Random rotation-like matrices: a diagonally dominant block keeps them well conditioned.
inline Matrix random_well_conditioned(std::mt19937& rng)
{
    std::uniform_real_distribution<float> entry(-1.0f, 1.0f);
    Matrix m;
    for (float& e : m)
        e = entry(rng);
    for (int k = 0; k < 4; ++k)
        m[5 * k] += (m[5 * k] < 0 ? -4.0f : 4.0f);
    return m;
}

inline Matrix random_awkward(std::mt19937& rng)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 12> pool{0, -0.0f, 1, -1, 2, -2, 0.5f, 3, kInf, nan, 1e-7f, -1e-6f};
    std::uniform_int_distribution<int> pick(0, 100);
    Matrix m;
    for (float& e : m) {
        const int roll = pick(rng);
        e = roll < 90 ? pool[roll % 8] : pool[8 + roll % 4];
        if (roll == 100)
            e = std::uniform_real_distribution<float>(-5, 5)(rng);
    }
    return m;
}

// Into a separate array and in place: the same flag and bits as the reference, and on
// failure the destination untouched.
inline void expect_agreement_with_reference(InverseFn inverse)
{
    std::mt19937 rng(7);
    int inverted = 0;
    for (int n = 0; n < 20000; ++n) {
        const Matrix a = n % 2 ? random_awkward(rng) : random_well_conditioned(rng);
        Matrix expected = sentinel(), actual = sentinel(), in_place = a;
        const bool ok = reference_inverse(expected.data(), a.data());
        ASSERT_EQ(inverse(actual.data(), a.data()), ok ? 1 : 0) << "matrix " << n;
        ASSERT_EQ(std::memcmp(actual.data(), expected.data(), sizeof actual), 0) << "matrix " << n;
        ASSERT_EQ(inverse(in_place.data(), in_place.data()), ok ? 1 : 0);
        ASSERT_EQ(std::memcmp(in_place.data(), ok ? expected.data() : a.data(), sizeof a), 0);
        inverted += ok;
    }
    EXPECT_GT(inverted, 10000);  // both outcomes were exercised
}

}  // namespace quorlin_test
