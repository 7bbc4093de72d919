/* 4x4 inverse by Gauss-Jordan elimination with full pivoting, AVX-512 version. The 16
 * doubles of the working copy stay in two registers (columns 0-1 and columns 2-3); the
 * exchanges are lane permutations with sign masks (a sign flip is an exact negation), and
 * each step divides its pivot column and pivot row with one vector division. Every value
 * is the same double the element-by-element elimination computes.
 *
 * The search takes the pivot as the single element of largest magnitude. When several
 * elements share it, or the block holds a NaN, the scan order decides; those inputs, and
 * any whose result is not finite (NaNs then depend on operand order), are left to the
 * SSE2 version, which redoes the whole inverse. */
#pragma GCC target("avx512f,avx512vl,avx512dq")

#include "exchange_tables.h"
#include "matrix_inverse_impl.h"

#include <immintrin.h>

#define INLINE static inline __attribute__((always_inline))

/* The float nearest to 1e-6; smaller pivots (or NaN) make the matrix singular. */
static const double kPivotThreshold = 9.999999974752427e-7;

/* Bit 4c + r is set when W(r, c) lies in the block of step i (r >= i and c >= i). */
static const unsigned kBlock[4] = {0xFFFFu, 0xEEE0u, 0xCC00u, 0x8000u};

enum { kSingular = -1, kAmbiguous = -2 };

/* Columns 0 and 1 in lo, columns 2 and 3 in hi; lane 4c + r of the pair holds W(r, c). */
typedef struct {
    __m512d lo, hi;
} Matrix;

INLINE __m512d as_pd(__m512i v) { return _mm512_castsi512_pd(v); }
INLINE __m512i as_si(__m512d v) { return _mm512_castpd_si512(v); }

/* |v| in the lanes of keep, +0 elsewhere. */
INLINE __m512d magnitude(__m512d v, __mmask8 keep)
{
    return as_pd(_mm512_maskz_and_epi64(keep, as_si(v), _mm512_set1_epi64(INT64_MAX)));
}

INLINE __m512d negate_lanes(__m512d v, __mmask8 lanes)
{
    return as_pd(_mm512_mask_xor_epi64(as_si(v), lanes, as_si(v), _mm512_set1_epi64(INT64_MIN)));
}

/* The largest of the eight lanes, in every lane. */
INLINE __m512d lane_max(__m512d v)
{
    v = _mm512_max_pd(v, _mm512_shuffle_f64x2(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm512_max_pd(v, _mm512_shuffle_f64x2(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm512_max_pd(v, _mm512_permute_pd(v, 0x55));
}

/* Where the pivot of a step is (4C + R, or kSingular, or kAmbiguous for a tie or a NaN)
 * and its magnitude, in every lane. */
typedef struct {
    int index;
    __m512d magnitude;
} Pivot;

INLINE Pivot find_pivot(Matrix w, int i)
{
    const unsigned block = kBlock[i];
    const __m512d lo = magnitude(w.lo, (__mmask8)block), hi = magnitude(w.hi, block >> 8);
    const __m512d largest = lane_max(_mm512_max_pd(lo, hi));
    const unsigned nan =
        _mm512_cmp_pd_mask(lo, lo, _CMP_UNORD_Q) | _mm512_cmp_pd_mask(hi, hi, _CMP_UNORD_Q);
    const unsigned equal = (_mm512_cmp_pd_mask(lo, largest, _CMP_EQ_OQ)
                            | (unsigned)_mm512_cmp_pd_mask(hi, largest, _CMP_EQ_OQ) << 8)
                           & block;
    Pivot pivot = {kAmbiguous, largest};
    if (nan || equal == 0 || (equal & (equal - 1)) != 0)
        return pivot;
    const int usable = _mm512_cmp_pd_mask(largest, _mm512_set1_pd(kPivotThreshold), _CMP_GE_OQ) & 1;
    pivot.index = usable ? __builtin_ctz(equal) : kSingular;
    return pivot;
}

/* Lane 4c + r of the result is lane lanes[4c + r] of w, negated where negate has bit 4c + r. */
INLINE Matrix permute(Matrix w, const int64_t *lanes, unsigned negate)
{
    const __m512i lo = _mm512_load_si512(lanes), hi = _mm512_load_si512(lanes + 8);
    const Matrix out = {_mm512_permutex2var_pd(w.lo, lo, w.hi), _mm512_permutex2var_pd(w.lo, hi, w.hi)};
    return (Matrix){negate_lanes(out.lo, (__mmask8)negate), negate_lanes(out.hi, negate >> 8)};
}

/* Step i's exchanges for the pivot at 4C + R: rows i and R, then columns i and C; the old
 * row and column i arrive negated. */
INLINE Matrix exchange_forward(Matrix w, int i, int k)
{
    return permute(w, kForwardExchange[i][k], kForwardNegate[i][k]);
}

/* Undoing step j's exchanges: columns j and R, then rows j and C; what arrives in column or
 * row j is negated. */
INLINE Matrix exchange_back(Matrix w, int j, int k)
{
    return permute(w, kUndoExchange[j][k], kUndoNegate[j][k]);
}

/* Lane indices built from a rule on the lane number (constant once i is known). */
#define LANES(rule)                                                                        \
    _mm512_set_epi64(rule(7), rule(6), rule(5), rule(4), rule(3), rule(2), rule(1), rule(0))

/* One elimination step with the pivot p at W(i, i) of the exchanged matrix, as the
 * elimination states it: column i becomes -(W(r, i) / p), every other element
 * W(i, c)·W(r, i) + W(r, c) with that new column, row i W(i, c) / p, and W(i, i) 1 / p.
 * The quotients are gathered from the matrix before the exchanges (so that the division
 * need not wait for them) and divided by |p|; every sign, p's included, is applied after
 * the division, which is exact. *unreduced receives the matrix before row and column i
 * are written: right in the block the next step searches, and earlier. */
INLINE Matrix eliminate(Matrix before, Matrix w, int i, Pivot pivot, Matrix *unreduced)
{
    const int k = pivot.index;
    __m512d dividend = _mm512_permutex2var_pd(before.lo, _mm512_load_si512(kQuotientSource[i][k]), before.hi);
    dividend = _mm512_mask_mov_pd(dividend, (__mmask8)(1u << i), _mm512_set1_pd(1.0));
    const unsigned signs = _mm512_movepi64_mask(as_si(before.lo))
                           | (unsigned)_mm512_movepi64_mask(as_si(before.hi)) << 8;
    const unsigned negative_pivot = 0u - (signs >> k & 1u);
    const __m512d quotient = negate_lanes(_mm512_div_pd(dividend, pivot.magnitude),
                                          (__mmask8)(kQuotientNegate[i][k] ^ negative_pivot));

    /* W(r, i) in lane 4c + r, and W(i, c) in lane 4c + r of each half. */
    const __m512d column = _mm512_shuffle_f64x2(quotient, quotient, _MM_SHUFFLE(1, 0, 1, 0));
#define ROW_SOURCE(l) (((l) & 4) + i)
    const __m512i row_source = LANES(ROW_SOURCE);
#undef ROW_SOURCE
    const __m512d row_lo = _mm512_permutexvar_pd(row_source, w.lo);
    const __m512d row_hi = _mm512_permutexvar_pd(row_source, w.hi);
    unreduced->lo = _mm512_add_pd(_mm512_mul_pd(row_lo, column), w.lo);
    unreduced->hi = _mm512_add_pd(_mm512_mul_pd(row_hi, column), w.hi);

    /* Row and column i from the quotients: W(r, i) from lane r, W(i, c) from lane 4 + c. */
#define IN_LINE(l, c0) ((((l) >> 2) + (c0) == i) || (((l) & 3) == i))
#define LINE_MASK(c0)                                                                      \
    (__mmask8)(IN_LINE(0, c0) | IN_LINE(1, c0) << 1 | IN_LINE(2, c0) << 2 | IN_LINE(3, c0) << 3 \
               | IN_LINE(4, c0) << 4 | IN_LINE(5, c0) << 5 | IN_LINE(6, c0) << 6             \
               | IN_LINE(7, c0) << 7)
#define LINE_SOURCE_LO(l) ((((l) >> 2) == i) ? ((l) & 3) : 4 + ((l) >> 2))
#define LINE_SOURCE_HI(l) ((((l) >> 2) + 2 == i) ? ((l) & 3) : 6 + ((l) >> 2))
    const Matrix out = {
        _mm512_mask_permutexvar_pd(unreduced->lo, LINE_MASK(0), LANES(LINE_SOURCE_LO), quotient),
        _mm512_mask_permutexvar_pd(unreduced->hi, LINE_MASK(2), LANES(LINE_SOURCE_HI), quotient)};
#undef LINE_SOURCE_HI
#undef LINE_SOURCE_LO
#undef LINE_MASK
#undef IN_LINE
    return out;
}

/* Search, exchange and eliminate for step i < 3; the pivot's index, or a negative code. */
INLINE int step(Matrix *w, Matrix *unreduced, int i)
{
    const Pivot pivot = find_pivot(*unreduced, i);
    if (pivot.index >= 0)
        *w = eliminate(*w, exchange_forward(*w, i, pivot.index), i, pivot, unreduced);
    return pivot.index;
}

/* The classes of fpclass that are NaNs or infinities. */
#define NON_FINITE (0x01 | 0x08 | 0x10 | 0x80)

INLINE int all_finite(Matrix w)
{
    return (_mm512_fpclass_pd_mask(w.lo, NON_FINITE) | _mm512_fpclass_pd_mask(w.hi, NON_FINITE)) == 0;
}

QuorBool quor_inverse_avx512(float *dst, const float *src)
{
    Matrix w = {_mm512_cvtps_pd(_mm256_loadu_ps(src)), _mm512_cvtps_pd(_mm256_loadu_ps(src + 8))};
    Matrix unreduced = w;

    int pivot[3];
    for (int i = 0; i < 3; ++i) {
        pivot[i] = step(&w, &unreduced, i);
        if (pivot[i] == kSingular)
            return 0;
        if (pivot[i] == kAmbiguous)
            return quor_inverse_sse2(dst, src);
    }
    /* The last block is W(3, 3) alone: no search and no exchange. */
    const Pivot last = {15, _mm512_permutexvar_pd(_mm512_set1_epi64(7), magnitude(unreduced.hi, 0x80))};
    if (!(_mm512_cmp_pd_mask(last.magnitude, _mm512_set1_pd(kPivotThreshold), _CMP_GE_OQ) & 1))
        return 0;
    w = eliminate(w, w, 3, last, &unreduced);

    for (int j = 2; j >= 0; --j)
        w = exchange_back(w, j, pivot[j]);

    if (!all_finite(w))
        return quor_inverse_sse2(dst, src);
    _mm256_storeu_ps(dst, _mm512_cvtpd_ps(w.lo));
    _mm256_storeu_ps(dst + 8, _mm512_cvtpd_ps(w.hi));
    return 1;
}
