// Turns fuzzer bytes into floats and doubles. Byte 0 picks the encoding of the whole input:
// odd, one byte per number from a small set (multiples of powers of two from 1/8 to 16,
// signed zeros, infinities, NaNs, the smallest subnormal and the float nearest to 1e-6),
// so that exact zeros, ties, cancellations and singular matrices are common; even, the raw
// bit patterns, 4 bytes per float and 8 per double. Missing bytes read as zero.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    small_ = Byte() & 1u;
  }

  // One byte for choices other than numbers.
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }

  float Float() {
    if (small_) return static_cast<float>(Small<float>(Byte()));
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= std::uint32_t{Byte()} << (8 * k);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  double Double() {
    if (small_) return Small<double>(Byte());
    std::uint64_t bits = 0;
    for (int k = 0; k < 8; ++k) bits |= std::uint64_t{Byte()} << (8 * k);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  template <typename T>
  static T Small(std::uint8_t b) {
    using limits = std::numeric_limits<T>;
    switch (b) {
      case 0xF8: return T(0);
      case 0xF9: return -T(0);
      case 0xFA: return limits::infinity();
      case 0xFB: return -limits::infinity();
      case 0xFC: return limits::quiet_NaN();
      case 0xFD: return limits::signaling_NaN();
      case 0xFE: return limits::denorm_min();
      case 0xFF: return T(9.999999974752427e-7);
      default: return std::ldexp(T((b & 31) - 16), (b >> 5) - 3);
    }
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool small_ = false;
};

// Reports a failed property and stops the run, so that libFuzzer saves the input.
[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "property failed: %s\n", what);
  std::abort();
}

// The bytes of a number or array of numbers, for comparisons that tell -0 from +0 and see NaN payloads.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace fuzz
