// The four matrix functions of quorlin on arbitrary inputs.
//
// quorMatrixInversefv:
//   - the flag is 0 or 1; on 0 the destination keeps its previous bits, also in place;
//     in place gives the same flag and bits as separate arrays; the source is only read;
//   - flag and bits equal those of a plain element-by-element Gauss-Jordan elimination
//     with full pivoting written here (any NaN matches any NaN);
//   - the plain and AVX-512 versions behind the export give the same flag and bits;
//   - independently of any elimination order: a matrix of moderate finite entries whose
//     double-precision inverse is small enough that every full-pivoting pivot must clear
//     the threshold is reported invertible, and when its condition number is moderate,
//     source x result is the identity within a bound scaled by that condition number.
// The products (MV3, MV4, MM):
//   - every element lies between the float roundings of the exact sum's bounds for any
//     order of summation in double; exact zeros keep the sign the terms give; non-finite
//     terms give the infinity or NaN they force;
//   - the plain and AVX2 versions behind the exports give the same bits, NaN payloads
//     aside (with two different NaNs among the inputs the versions pass on different ones);
//   - quorMatrixMultMV3fv does not read the bottom row of its matrix.
#include <quorlin/quorlin.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "fuzz_input.h"
#include "tests/quorlin/reference_inverse.h"

extern "C" {
#include "versions.h"
#if defined(__x86_64__)
#include "x86/cpu_features.h"
#include "x86/x86_versions.h"
#endif
}

namespace {

using fuzz::Fail;
using fuzz::SameBits;
using Matrix = std::array<float, 16>;
using Vec4 = std::array<float, 4>;

const double kThreshold = 9.999999974752427e-7;

template <typename A>
bool SameNumbers(const A& a, const A& b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!SameBits(a[k], b[k]) && !(std::isnan(a[k]) && std::isnan(b[k]))) return false;
  return true;
}

// Double-precision inverse by LU with partial pivoting, used only to judge conditioning.
bool DoubleInverse(const Matrix& m, double inv[16]) {
  double a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m[4 * c + r];
      a[r][4 + c] = r == c;
    }
  for (int i = 0; i < 4; ++i) {
    int best = i;
    for (int r = i + 1; r < 4; ++r)
      if (std::fabs(a[r][i]) > std::fabs(a[best][i])) best = r;
    if (a[best][i] == 0) return false;
    for (int c = 0; c < 8; ++c) std::swap(a[i][c], a[best][c]);
    for (int r = 0; r < 4; ++r) {
      if (r == i) continue;
      const double f = a[r][i] / a[i][i];
      for (int c = 0; c < 8; ++c) a[r][c] -= f * a[i][c];
    }
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) inv[4 * c + r] = a[r][4 + c] / a[r][r];
  return true;
}

template <typename M>
double NormInf(const M& m) {  // largest row sum of magnitudes
  double norm = 0;
  for (int r = 0; r < 4; ++r)
    norm = std::fmax(norm, std::fabs(double(m[r])) + std::fabs(double(m[4 + r])) +
                               std::fabs(double(m[8 + r])) + std::fabs(double(m[12 + r])));
  return norm;
}

using InverseFn = QuorBool (*)(float*, const float*);

// Runs one version of the inverse separately and in place; checks the flag, the untouched
// destination on failure and the untouched source. Returns the flag; `out` the result.
bool RunInverse(InverseFn fn, const Matrix& src, const Matrix& before, Matrix& out,
                const char* name) {
  const Matrix input = src;
  out = before;
  const QuorBool flag = fn(out.data(), input.data());
  if (flag != 0 && flag != 1) Fail(name);
  if (!SameBits(input, src)) Fail(name);
  if (!flag && !SameBits(out, before)) Fail(name);
  Matrix inplace = src;
  const QuorBool flag_inplace = fn(inplace.data(), inplace.data());
  if (flag_inplace != flag) Fail(name);
  if (!SameBits(inplace, flag ? out : src)) Fail(name);
  return flag;
}

void CheckInverse(const Matrix& src, const Matrix& before) {
  Matrix out;
  const bool ok = RunInverse(quorMatrixInversefv, src, before, out, "quorMatrixInversefv");

  Matrix reference = before;
  const bool reference_ok = quorlin_test::reference_inverse(reference.data(), src.data());
  if (ok != reference_ok) Fail("quorMatrixInversefv: flag differs from the elimination");
  if (ok && !SameNumbers(out, reference)) Fail("quorMatrixInversefv: bits differ from the elimination");

  Matrix plain;
  const bool plain_ok = RunInverse(quor_inverse_plain, src, before, plain, "quor_inverse_plain");
  if (plain_ok != ok || !SameBits(plain, out)) Fail("quor_inverse_plain differs from the export");
#if defined(__x86_64__)
  if (quor_cpu_has_avx512()) {
    Matrix avx512;
    const bool avx512_ok = RunInverse(quor_inverse_avx512, src, before, avx512, "quor_inverse_avx512");
    if (avx512_ok != plain_ok || !SameBits(avx512, plain))
      Fail("quor_inverse_avx512 differs from quor_inverse_plain");
  }
#endif

  // Conditioning-based properties, for finite entries of moderate size only.
  for (float v : src)
    if (!std::isfinite(v) || (v != 0 && (std::fabs(v) < 0x1p-10f || std::fabs(v) > 0x1p10f)))
      return;
  double inv[16];
  if (!DoubleInverse(src, inv)) return;
  const double inverse_norm = NormInf(inv);
  const double condition = NormInf(src) * inverse_norm;
  if (!std::isfinite(condition)) return;
  // Every pivot of full pivoting is at least 1 / (4 ||inverse||): its Schur complement's
  // inverse is a block of the whole inverse. Leave a margin for rounding.
  if (condition < 1e6 && 1 / (4 * inverse_norm) >= 4 * kThreshold && !ok)
    Fail("quorMatrixInversefv: invertible matrix reported singular");
  if (ok && condition < 1e6) {
    double residual = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (int k = 0; k < 4; ++k) sum += double(src[4 * k + r]) * out[4 * c + k];
        residual = std::fmax(residual, std::fabs(sum - (r == c)));
      }
    if (!(residual <= 8 * condition * 0x1p-24 + 1e-9))
      Fail("quorMatrixInversefv: source x inverse is not the identity");
  }
}

// ---- Products.

// One output element: the four terms (each exact in double) summed in any order in double
// and rounded once to float.
void CheckSum(float got, const double (&terms)[4], const char* name) {
  const auto fail = [&] {
    std::fprintf(stderr, "got %a from the terms %a %a %a %a\n", double(got), terms[0], terms[1],
                 terms[2], terms[3]);
    Fail(name);
  };
  bool nan = false, plus_inf = false, minus_inf = false;
  double magnitude = 0, sum = -0.0;  // -0 is the identity of addition
  for (double t : terms) {
    nan |= std::isnan(t);
    plus_inf |= t == INFINITY;
    minus_inf |= t == -INFINITY;
    magnitude += std::fabs(t);
    sum += t;
  }
  if (nan || (plus_inf && minus_inf)) {
    if (!std::isnan(got)) fail();
  } else if (plus_inf || minus_inf) {
    if (!SameBits(got, plus_inf ? INFINITY : -INFINITY)) fail();
  } else if (magnitude == 0) {
    // Only zeros: the sum is -0 exactly when every term is -0, in any order.
    if (!SameBits(got, static_cast<float>(sum))) fail();
  } else {
    // Any order of three double additions is within 3 ulps of the magnitude sum of the
    // exact value; `sum` is one such order. Doubled, plus the rounding of the bounds.
    const double slack = 8 * 0x1p-53 * magnitude;
    const float low = static_cast<float>(sum - slack), high = static_cast<float>(sum + slack);
    if (!(got >= low && got <= high)) fail();
  }
}

void CheckProducts(const Matrix& a, const Matrix& b, const Vec4& v) {
  // MV3: the point with w = 1; the bottom row is not read.
  std::array<float, 3> mv3 = {NAN, NAN, NAN};
  quorMatrixMultMV3fv(mv3.data(), a.data(), v.data());
  for (int r = 0; r < 3; ++r) {
    const double terms[4] = {double(a[r]) * v[0], double(a[4 + r]) * v[1],
                             double(a[8 + r]) * v[2], double(a[12 + r])};
    CheckSum(mv3[r], terms, "quorMatrixMultMV3fv");
  }
  Matrix other_bottom = a;
  for (int k : {3, 7, 11, 15}) std::memset(&other_bottom[k], 0xA5, sizeof(float));
  std::array<float, 3> mv3_other;
  quorMatrixMultMV3fv(mv3_other.data(), other_bottom.data(), v.data());
  if (!SameBits(mv3_other, mv3)) Fail("quorMatrixMultMV3fv: depends on the bottom row");

  // MV4.
  Vec4 mv4, mv4_plain;
  quorMatrixMultMV4fv(mv4.data(), a.data(), v.data());
  for (int r = 0; r < 4; ++r) {
    const double terms[4] = {double(a[r]) * v[0], double(a[4 + r]) * v[1],
                             double(a[8 + r]) * v[2], double(a[12 + r]) * v[3]};
    CheckSum(mv4[r], terms, "quorMatrixMultMV4fv");
  }
  quor_mult_mv4_plain(mv4_plain.data(), a.data(), v.data());
  if (!SameNumbers(mv4_plain, mv4)) Fail("quor_mult_mv4_plain differs from the export");

  // MM: out[4c + r] = sum over k of a[4k + r] * b[4c + k].
  Matrix mm, mm_plain;
  quorMatrixMultMMfv(mm.data(), a.data(), b.data());
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double terms[4];
      for (int k = 0; k < 4; ++k) terms[k] = double(a[4 * k + r]) * b[4 * c + k];
      CheckSum(mm[4 * c + r], terms, "quorMatrixMultMMfv");
    }
  quor_mult_mm_plain(mm_plain.data(), a.data(), b.data());
  if (!SameNumbers(mm_plain, mm)) Fail("quor_mult_mm_plain differs from the export");

#if defined(__x86_64__)
  if (quor_cpu_has_avx2()) {
    Vec4 mv4_avx2;
    Matrix mm_avx2;
    quor_mult_mv4_avx2(mv4_avx2.data(), a.data(), v.data());
    if (!SameNumbers(mv4_avx2, mv4_plain)) Fail("quor_mult_mv4_avx2 differs from the plain version");
    quor_mult_mm_avx2(mm_avx2.data(), a.data(), b.data());
    if (!SameNumbers(mm_avx2, mm_plain)) Fail("quor_mult_mm_avx2 differs from the plain version");
  }
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input in(data, size);
  Matrix a, b;
  Vec4 v;
  for (float& x : a) x = in.Float();
  for (float& x : b) x = in.Float();
  for (float& x : v) x = in.Float();

  // A destination no inverse produces, with a signalling NaN among its values.
  Matrix before;
  for (int k = 0; k < 16; ++k) before[k] = 100.0f + k;
  before[5] = std::numeric_limits<float>::signaling_NaN();

  CheckInverse(a, before);
  CheckInverse(b, before);
  CheckProducts(a, b, v);
  return 0;
}
