/* 4x4 inverse by Gauss-Jordan elimination with full pivoting, AVX-512 version. The 16
 * doubles of the working copy stay in two registers (columns 0-1 and columns 2-3); the
 * exchanges are lane permutations with sign masks (a sign flip is an exact negation).
 * Every value is the same double the element-by-element elimination computes.
 *
 * The longest chain of a step runs from one pivot search to the next. To keep it short,
 * the whole matrix is divided by |p| as soon as the search knows |p| (before it knows
 * where p is), and the quotients the update needs are then picked from that by a table
 * permutation; the signs of the exchanges, of p and of the negated column are all moved
 * onto the other factor of the update, which is ready early. The exchanges of the three
 * undo passes are composed while the elimination runs and applied as one permutation.
 *
 * Inputs whose search meets a NaN or a near tie hidden by the key truncation, and results
 * that are not finite (NaNs then depend on operand order), are left to the plain version,
 * which redoes the whole inverse. */
#pragma GCC target("avx512f,avx512vl,avx512dq")

#include "x86_versions.h"
#include "exchange_tables.h"
#include "pivot_search_avx512.h"

#include <immintrin.h>

#define INLINE static inline __attribute__((always_inline))

INLINE __m512i load_lanes(const int64_t *lanes) { return _mm512_load_si512(lanes); }

/* Lane l of the result is lane lanes[l] of the sixteen of m. */
INLINE Matrix permute(Matrix m, const int64_t *lanes)
{
    return (Matrix){_mm512_permutex2var_pd(m.lo, load_lanes(lanes), m.hi),
                    _mm512_permutex2var_pd(m.lo, load_lanes(lanes + 8), m.hi)};
}

INLINE __m512d negate_lanes(__m512d v, unsigned lanes)
{
    const __m512i sign = _mm512_set1_epi64(INT64_MIN);
    return _mm512_castsi512_pd(_mm512_mask_xor_epi64(_mm512_castpd_si512(v), (__mmask8)lanes,
                                                     _mm512_castpd_si512(v), sign));
}

INLINE Matrix negate(Matrix m, unsigned lanes)
{
    return (Matrix){negate_lanes(m.lo, lanes), negate_lanes(m.hi, lanes >> 8)};
}

/* Bit l set when lane l of m is negative. */
INLINE unsigned sign_bits(Matrix m)
{
    return _mm512_movepi64_mask(_mm512_castpd_si512(m.lo))
           | (unsigned)_mm512_movepi64_mask(_mm512_castpd_si512(m.hi)) << 8;
}

/* Lanes of column i and row i of step i. */
#define LINE_LANES(i) ((0xFu << 4 * (i)) | (0x1111u << (i)))

/* One elimination step on m, the matrix before the step's exchanges, with its pivot at
 * index k: column i becomes -(W'(r, i) / p), every other element W'(i, c)·W'(r, i) +
 * W'(r, c) with that new column, row i W'(i, c) / p, and W(i, i) 1 / p, W' being m after
 * the exchanges. *unreduced receives the result before row and column i are written:
 * right in the block the next step searches, and ready earlier. */
INLINE Matrix eliminate(Matrix m, int i, Pivot pivot, Matrix *unreduced)
{
    const int k = pivot.index;
    const Matrix quotient = {_mm512_div_pd(m.lo, pivot.magnitude), _mm512_div_pd(m.hi, pivot.magnitude)};
    const __m512d reciprocal = _mm512_div_pd(_mm512_set1_pd(1.0), pivot.magnitude);
    const unsigned negative = 0u - (sign_bits(m) >> k & 1u);

    const Matrix exchanged = negate(permute(m, kExchange[i][k]), kExchangeSign[i][k]);
    const Matrix row = negate(permute(m, kRowSource[i][k]), kRowSign[i][k] ^ negative);
    const __m512d column = _mm512_permutex2var_pd(quotient.lo, load_lanes(kColumnSource[i][k]), quotient.hi);
    unreduced->lo = _mm512_add_pd(_mm512_mul_pd(row.lo, column), exchanged.lo);
    unreduced->hi = _mm512_add_pd(_mm512_mul_pd(row.hi, column), exchanged.hi);

    /* Row and column i from the quotients, the pivot's own place from the reciprocal. */
    const unsigned line = LINE_LANES(i), pivot_lane = 1u << 5 * i;
    Matrix lines = permute(quotient, kLineSource[i][k]);
    lines.lo = _mm512_mask_mov_pd(lines.lo, (__mmask8)pivot_lane, reciprocal);
    lines.hi = _mm512_mask_mov_pd(lines.hi, (__mmask8)(pivot_lane >> 8), reciprocal);
    lines = negate(lines, (kLineSign[i][k] ^ negative) & line);
    return (Matrix){_mm512_mask_mov_pd(unreduced->lo, (__mmask8)line, lines.lo),
                    _mm512_mask_mov_pd(unreduced->hi, (__mmask8)(line >> 8), lines.hi)};
}

/* A permutation of the sixteen lanes with signs: lane l of the result is lane index[l] of
 * the input, negated where sign[l] has its sign bit. */
typedef struct {
    __m512i index_lo, index_hi, sign_lo, sign_hi;
} Exchange;

INLINE __m512i signs_of(unsigned bits) { return _mm512_maskz_mov_epi64((__mmask8)bits, _mm512_set1_epi64(INT64_MIN)); }

INLINE Exchange undo_exchange(int j, int k)
{
    const int64_t *lanes = kUndo[j][k];
    const unsigned sign = kUndoSign[j][k];
    return (Exchange){load_lanes(lanes), load_lanes(lanes + 8), signs_of(sign), signs_of(sign >> 8)};
}

/* The exchange that applies first, then second: second's lane l reads first's result at
 * second.index[l], which read the input at first.index[second.index[l]]. */
INLINE Exchange compose(Exchange first, Exchange second)
{
#define THROUGH(v, idx) _mm512_permutex2var_epi64(first.v##_lo, second.idx, first.v##_hi)
    return (Exchange){THROUGH(index, index_lo), THROUGH(index, index_hi),
                      _mm512_xor_si512(THROUGH(sign, index_lo), second.sign_lo),
                      _mm512_xor_si512(THROUGH(sign, index_hi), second.sign_hi)};
#undef THROUGH
}

INLINE Matrix apply(Matrix m, Exchange e)
{
    return (Matrix){_mm512_castsi512_pd(_mm512_xor_si512(
                        _mm512_castpd_si512(_mm512_permutex2var_pd(m.lo, e.index_lo, m.hi)), e.sign_lo)),
                    _mm512_castsi512_pd(_mm512_xor_si512(
                        _mm512_castpd_si512(_mm512_permutex2var_pd(m.lo, e.index_hi, m.hi)), e.sign_hi))};
}

/* The classes of fpclass that are NaNs or infinities. */
#define NON_FINITE (0x01 | 0x08 | 0x10 | 0x80)

INLINE int all_finite(Matrix w)
{
    return (_mm512_fpclass_pd_mask(w.lo, NON_FINITE) | _mm512_fpclass_pd_mask(w.hi, NON_FINITE)) == 0;
}

/* Search and eliminate for step i < 3; the pivot's index, or a negative code. */
INLINE int step(Matrix *w, Matrix *unreduced, int i)
{
    const Pivot pivot = find_pivot(*unreduced, i);
    if (pivot.index >= 0)
        *w = eliminate(*w, i, pivot, unreduced);
    return pivot.index;
}

#define CHECK(k)                                                                           \
    do {                                                                                   \
        if ((k) == kSingular)                                                              \
            return 0;                                                                      \
        if ((k) == kAmbiguous)                                                             \
            return quor_inverse_plain(dst, src);                                            \
    } while (0)

QuorBool quor_inverse_avx512(float *dst, const float *src)
{
    Matrix w = {_mm512_cvtps_pd(_mm256_loadu_ps(src)), _mm512_cvtps_pd(_mm256_loadu_ps(src + 8))};
    Matrix unreduced = w;

    const int k0 = step(&w, &unreduced, 0);
    CHECK(k0);
    const int k1 = step(&w, &unreduced, 1);
    CHECK(k1);
    const Exchange undo10 = compose(undo_exchange(1, k1), undo_exchange(0, k0));
    const int k2 = step(&w, &unreduced, 2);
    CHECK(k2);
    const Exchange undo = compose(undo_exchange(2, k2), undo10);

    /* The last block is W(3, 3) alone: no search and no exchange. */
    const __m512d last = _mm512_abs_pd(_mm512_permutexvar_pd(_mm512_set1_epi64(7), unreduced.hi));
    const long long last_bits = _mm_cvtsi128_si64(_mm_castpd_si128(_mm512_castpd512_pd128(last)));
    if (last_bits < QUOR_THRESHOLD_BITS)
        return 0;
    if (last_bits > QUOR_INFINITY_BITS)
        return quor_inverse_plain(dst, src);
    w = apply(eliminate(w, 3, (Pivot){15, last}, &unreduced), undo);

    if (!all_finite(w))
        return quor_inverse_plain(dst, src);
    _mm256_storeu_ps(dst, _mm512_cvtpd_ps(w.lo));
    _mm256_storeu_ps(dst + 8, _mm512_cvtpd_ps(w.hi));
    return 1;
}
