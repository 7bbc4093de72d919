// The eight vector functions of quorlin on arbitrary inputs:
//   - copies: the destination holds the source's bits, also in place;
//   - normalisations: the result flag is 0 or 1; on 0 the destination holds the source's
//     bits; the float versions give exactly the double-precision formula rounded once
//     (squares summed x, y, z; 4-component: (x / w) / L with L the undivided length and
//     w = 1); the double versions agree with a long-double reference within a few ulps
//     wherever no intermediate can leave the range of double, and give exact zeros, the
//     same infinities and NaNs where the formula does; unit length (1 / |w| for four
//     components) where the inputs are in range;
//   - every function: the source is only read, and in place gives the same bits and the
//     same flag as separate arrays.
#include <quorlin/quorlin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_input.h"

namespace {

using fuzz::Fail;
using fuzz::SameBits;

template <typename T, std::size_t N>
using Vec = std::array<T, N>;

// A destination no result produces: every byte 0xA5 (a NaN in both formats).
template <typename T, std::size_t N>
Vec<T, N> Sentinel() {
  Vec<T, N> v;
  std::memset(v.data(), 0xA5, sizeof v);
  return v;
}

// Runs a normalising function into a separate array and in place; checks the flag, the
// untouched source, the failure copy and that in place agrees. Returns the flag; `out`
// receives the separate result.
template <typename T, std::size_t N>
bool RunNormalize(QuorBool (*fn)(T*, const T*), const Vec<T, N>& src, Vec<T, N>& out,
                  const char* name) {
  const Vec<T, N> input = src;
  out = Sentinel<T, N>();
  const QuorBool flag = fn(out.data(), input.data());
  if (flag != 0 && flag != 1) Fail(name);
  if (!SameBits(input, src)) Fail(name);  // the source is only read
  if (!flag && !SameBits(out, src)) Fail(name);  // failure leaves a bit copy

  Vec<T, N> inplace = src;
  const QuorBool flag_inplace = fn(inplace.data(), inplace.data());
  if (flag_inplace != flag || !SameBits(inplace, out)) Fail(name);
  return flag;
}

template <typename T, std::size_t N>
void CheckCopy(void (*fn)(T*, const T*), const Vec<T, N>& src, const char* name) {
  const Vec<T, N> input = src;
  Vec<T, N> out = Sentinel<T, N>();
  fn(out.data(), input.data());
  if (!SameBits(out, src) || !SameBits(input, src)) Fail(name);
  Vec<T, N> inplace = src;
  fn(inplace.data(), inplace.data());
  if (!SameBits(inplace, src)) Fail(name);
}

bool Degenerate(double value) { return value == 0.0 || std::isnan(value); }

// Float versions: the double formula, rounded once, bit for bit (any NaN matches any NaN).
void CheckFloat(const Vec<float, 4>& s) {
  const double x = s[0], y = s[1], z = s[2], w = s[3];
  const double length = std::sqrt(x * x + y * y + z * z);

  Vec<float, 3> out3;
  const bool ok3 = RunNormalize<float, 3>(quorVertexNormalize3fv, {s[0], s[1], s[2]}, out3,
                                          "quorVertexNormalize3fv");
  if (ok3 != !Degenerate(length)) Fail("quorVertexNormalize3fv: flag");
  if (ok3) {
    const float expected[3] = {float(x / length), float(y / length), float(z / length)};
    for (int k = 0; k < 3; ++k)
      if (!SameBits(out3[k], expected[k]) && !(std::isnan(out3[k]) && std::isnan(expected[k])))
        Fail("quorVertexNormalize3fv: value");
    if (std::isfinite(length)) {
      const double sum = double(out3[0]) * out3[0] + double(out3[1]) * out3[1] +
                         double(out3[2]) * out3[2];
      if (std::fabs(std::sqrt(sum) - 1.0) > 4e-7) Fail("quorVertexNormalize3fv: length");
    }
  }

  Vec<float, 4> out4;
  const bool ok4 = RunNormalize<float, 4>(quorVertexNormalize4fv, s, out4, "quorVertexNormalize4fv");
  if (ok4 != (!Degenerate(w) && !Degenerate(length))) Fail("quorVertexNormalize4fv: flag");
  if (ok4) {
    const float expected[3] = {float(x / w / length), float(y / w / length),
                               float(z / w / length)};
    for (int k = 0; k < 3; ++k)
      if (!SameBits(out4[k], expected[k]) && !(std::isnan(out4[k]) && std::isnan(expected[k])))
        Fail("quorVertexNormalize4fv: value");
    if (!SameBits(out4[3], 1.0f)) Fail("quorVertexNormalize4fv: w");
    const double aw = std::fabs(w);
    if (std::isfinite(length) && aw >= 0x1p-100 && aw <= 0x1p100) {
      const double sum = double(out4[0]) * out4[0] + double(out4[1]) * out4[1] +
                         double(out4[2]) * out4[2];
      if (std::fabs(std::sqrt(sum) * aw - 1.0) > 4e-7) Fail("quorVertexNormalize4fv: length");
    }
  }
}

// Every finite component is zero or of a magnitude whose squares, sums and quotients stay
// well inside double: the range in which the double versions must behave as the formula.
bool Tame(double value) {
  const double a = std::fabs(value);
  return !std::isfinite(a) || a == 0.0 || (a >= 0x1p-240 && a <= 0x1p240);
}

// One element of a double result against the long-double value of the same formula.
// Zeros and infinities must match exactly (sign included); a NaN must meet a NaN.
void CheckDoubleElement(double got, long double reference, double plain, const char* name) {
  if (std::isnan(plain)) {
    if (!std::isnan(got)) Fail(name);
  } else if (plain == 0.0 || std::isinf(plain)) {
    if (!SameBits(got, plain)) Fail(name);
  } else {
    const long double error = std::fabs(static_cast<long double>(got) - reference);
    if (!(error <= 4 * 0x1p-53L * std::fabs(reference))) Fail(name);
  }
}

void CheckDouble(const Vec<double, 4>& s) {
  const double x = s[0], y = s[1], z = s[2], w = s[3];
  const bool tame = Tame(x) && Tame(y) && Tame(z) && Tame(w);
  const bool any_nan = std::isnan(x) || std::isnan(y) || std::isnan(z);
  const bool any_inf = std::isinf(x) || std::isinf(y) || std::isinf(z);
  const bool all_zero = x == 0 && y == 0 && z == 0;
  const long double lx = x, ly = y, lz = z, lw = w;
  const long double length = std::sqrt(lx * lx + ly * ly + lz * lz);
  const double plain_length = std::sqrt(x * x + y * y + z * z);

  Vec<double, 3> out3;
  const bool ok3 = RunNormalize<double, 3>(quorVertexNormalize3dv, {x, y, z}, out3,
                                           "quorVertexNormalize3dv");
  if (any_nan || all_zero || (any_inf && !any_nan) || tame) {
    const bool expected = !any_nan && !all_zero;
    if (ok3 != expected) Fail("quorVertexNormalize3dv: flag");
  }
  if (ok3 && tame) {
    CheckDoubleElement(out3[0], lx / length, x / plain_length, "quorVertexNormalize3dv: x");
    CheckDoubleElement(out3[1], ly / length, y / plain_length, "quorVertexNormalize3dv: y");
    CheckDoubleElement(out3[2], lz / length, z / plain_length, "quorVertexNormalize3dv: z");
    if (!any_inf) {
      const long double sum = static_cast<long double>(out3[0]) * out3[0] +
                              static_cast<long double>(out3[1]) * out3[1] +
                              static_cast<long double>(out3[2]) * out3[2];
      if (std::fabs(sum - 1.0L) > 1e-14L) Fail("quorVertexNormalize3dv: length");
    }
  }

  Vec<double, 4> out4;
  const bool ok4 = RunNormalize<double, 4>(quorVertexNormalize4dv, s, out4, "quorVertexNormalize4dv");
  if (Degenerate(w)) {
    if (ok4) Fail("quorVertexNormalize4dv: flag for w");
  } else if (tame) {
    if (ok4 != (!any_nan && !all_zero)) Fail("quorVertexNormalize4dv: flag");
  }
  if (ok4) {
    if (!SameBits(out4[3], 1.0)) Fail("quorVertexNormalize4dv: w");
    if (tame) {
      // The squares summed z, y, x, as this function states; the same value in range.
      const double plain4 = std::sqrt(z * z + y * y + x * x);
      CheckDoubleElement(out4[0], lx / lw / length, x / w / plain4, "quorVertexNormalize4dv: x");
      CheckDoubleElement(out4[1], ly / lw / length, y / w / plain4, "quorVertexNormalize4dv: y");
      CheckDoubleElement(out4[2], lz / lw / length, z / w / plain4, "quorVertexNormalize4dv: z");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  Vec<float, 4> f;
  for (float& v : f) v = in.Float();
  Vec<double, 4> d;
  for (double& v : d) v = in.Double();

  CheckCopy<float, 3>(quorVertexCopy3fv, {f[0], f[1], f[2]}, "quorVertexCopy3fv");
  CheckCopy<float, 4>(quorVertexCopy4fv, f, "quorVertexCopy4fv");
  CheckCopy<double, 3>(quorVertexCopy3dv, {d[0], d[1], d[2]}, "quorVertexCopy3dv");
  CheckCopy<double, 4>(quorVertexCopy4dv, d, "quorVertexCopy4dv");
  CheckFloat(f);
  CheckDouble(d);
  // The same numbers in double, where every float is tame.
  CheckDouble({f[0], f[1], f[2], f[3]});
  return 0;
}
