// Bit-level helpers for the quorlin tests: exact comparisons that tell -0 from +0 and
// keep NaN payloads, and a marker for "any NaN" where the payload is the CPU's choice.
#pragma once

#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <limits>
#include <span>
#include <string>

namespace quorlin_test {

inline float float_from_bits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
inline double double_from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Signalling NaNs with payloads: quieting one on the way through changes its bits.
inline const float kSignallingNaNf = float_from_bits(0x7fa00123u);
inline const double kSignallingNaN = double_from_bits(0x7ff4000000000123ull);
inline const float kInf = std::numeric_limits<float>::infinity();

// Expected value meaning "some NaN, payload not pinned".
inline const float kAnyNaNf = float_from_bits(0x7fc0beefu);
inline const double kAnyNaN = double_from_bits(0x7ff8deadbeef0000ull);

inline bool same_value(float expected, float actual)
{
    if (std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(kAnyNaNf))
        return std::isnan(actual);
    return std::bit_cast<std::uint32_t>(expected) == std::bit_cast<std::uint32_t>(actual);
}

inline bool same_value(double expected, double actual)
{
    if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(kAnyNaN))
        return std::isnan(actual);
    return std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual);
}

inline std::string describe(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", value);
    return text;
}

// Empty when every element matches bit for bit, else a description of the first mismatch.
template <typename T>
std::string bit_mismatch(std::span<const T> expected, std::span<const T> actual)
{
    for (std::size_t k = 0; k < expected.size(); ++k)
        if (!same_value(expected[k], actual[k]))
            return "index " + std::to_string(k) + ": expected " + describe(expected[k]) +
                   ", got " + describe(actual[k]);
    return {};
}

}  // namespace quorlin_test
