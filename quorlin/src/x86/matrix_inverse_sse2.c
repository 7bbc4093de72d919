/* 4x4 inverse by Gauss-Jordan elimination in place on a double working copy, with full
 * pivoting and sign-changing exchanges that are undone at the end: the SSE2 version, which
 * runs on every x86-64 processor and handles every input, ties and NaNs included.
 *
 * The arithmetic is that of the plain version (../matrix_inverse.c), each operation
 * rounded to double on its own; it is only arranged for speed: the quotients of one step
 * are independent, so a step divides its pivot column and pivot row as vectors; the pivot
 * search has no branches and the exchanges none (an exchange of a row or column with
 * itself changes nothing). */
#include "x86_versions.h"
#include "pivot_search_sse2.h"

#include <emmintrin.h>
#include <math.h>

/* The float nearest to 1e-6; smaller pivots (or NaN) make the matrix singular. */
static const double kPivotThreshold = 9.999999974752427e-7;

/* All ones in the lane of row i, as two pairs of doubles. */
static const uint64_t kPivotLane[4][4] __attribute__((aligned(16))) = {
    {UINT64_MAX, 0, 0, 0}, {0, UINT64_MAX, 0, 0}, {0, 0, UINT64_MAX, 0}, {0, 0, 0, UINT64_MAX}};

/* W(r, c) of the column-major working copy. */
#define W(r, c) w[4 * (c) + (r)]

/* The sign bit when the condition holds, else zero: xor with it negates conditionally. */
static inline uint64_t sign_if(int condition) { return (uint64_t)(condition != 0) << 63; }

static inline double flip(double value, uint64_t sign)
{
    union { double d; uint64_t u; } bits = {value};
    bits.u ^= sign;
    return bits.d;
}

/* Rows a <= b: W(a, c) takes W(b, c) and W(b, c) takes W(a, c), each flipped by its sign. */
static inline void exchange_rows(double *w, int a, int b, uint64_t to_a, uint64_t to_b)
{
    for (int c = 0; c < 4; ++c) {
        const double old_a = W(a, c), old_b = W(b, c);
        W(b, c) = flip(old_a, to_b);
        W(a, c) = flip(old_b, to_a);
    }
}

static inline void exchange_columns(double *w, int a, int b, uint64_t to_a, uint64_t to_b)
{
    for (int r = 0; r < 4; ++r) {
        const double old_a = W(r, a), old_b = W(r, b);
        W(r, b) = flip(old_a, to_b);
        W(r, a) = flip(old_b, to_a);
    }
}

/* One elimination step with the pivot already at W(i, i). Column i becomes -(W(r, i)/p),
 * every other element W(i, c)·W(r, i) + W(r, c) with that new column, row i W(i, c)/p,
 * and W(i, i) 1/p. */
static inline void eliminate(double *w, int i)
{
    const __m128d pivot = _mm_set1_pd(W(i, i));

    /* Dividing the column with a 1 in the pivot's place yields 1/p there; every other
     * quotient is negated. Lane masks come from tables, not from stores to a local array,
     * which the following vector loads would have to wait for. */
    const __m128d *is_pivot = (const __m128d *)kPivotLane[i];
    const __m128d one = _mm_set1_pd(1.0), sign = _mm_set1_pd(-0.0);
    const __m128d dividend_lo =
        _mm_or_pd(_mm_andnot_pd(is_pivot[0], load_pair(&W(0, i))), _mm_and_pd(is_pivot[0], one));
    const __m128d dividend_hi =
        _mm_or_pd(_mm_andnot_pd(is_pivot[1], load_pair(&W(2, i))), _mm_and_pd(is_pivot[1], one));
    const __m128d column_lo =
        _mm_xor_pd(_mm_div_pd(dividend_lo, pivot), _mm_andnot_pd(is_pivot[0], sign));
    const __m128d column_hi =
        _mm_xor_pd(_mm_div_pd(dividend_hi, pivot), _mm_andnot_pd(is_pivot[1], sign));

    const double row_in[4] = {W(i, 0), W(i, 1), W(i, 2), W(i, 3)};
    double row[4] __attribute__((aligned(16)));
    _mm_store_pd(row, _mm_div_pd(_mm_set_pd(row_in[1], row_in[0]), pivot));
    _mm_store_pd(row + 2, _mm_div_pd(_mm_set_pd(row_in[3], row_in[2]), pivot));

    /* Row i of each column is overwritten by its quotient afterwards. */
    for (int c = 0; c < 4; ++c) {
        if (c == i)
            continue;
        const __m128d factor = _mm_set1_pd(row_in[c]);
        double *col = &W(0, c);
        _mm_storeu_pd(col, _mm_add_pd(_mm_mul_pd(factor, column_lo), load_pair(col)));
        _mm_storeu_pd(col + 2, _mm_add_pd(_mm_mul_pd(factor, column_hi), load_pair(col + 2)));
        W(i, c) = row[c];
    }
    _mm_storeu_pd(&W(0, i), column_lo);
    _mm_storeu_pd(&W(2, i), column_hi);
}

QuorBool quor_inverse_sse2(float *dst, const float *src)
{
    double w[16] __attribute__((aligned(16)));
    for (int k = 0; k < 16; ++k)
        w[k] = src[k];

    int pivot_row[3], pivot_column[3];
    for (int i = 0; i < 3; ++i) {
        const int k = pivot_search(w, i);
        if (!(fabs(w[k]) >= kPivotThreshold))
            return 0;
        const int r = k & 3, c = k >> 2;
        /* The old row and column i arrive negated; nothing changes when r or c is i. */
        exchange_rows(w, i, r, 0, sign_if(r > i));
        exchange_columns(w, i, c, 0, sign_if(c > i));
        eliminate(w, i);
        pivot_row[i] = r;
        pivot_column[i] = c;
    }
    /* The last block is W(3, 3) alone: no search and no exchange. */
    if (!(fabs(W(3, 3)) >= kPivotThreshold))
        return 0;
    eliminate(w, 3);

    /* A row exchange is undone by a column exchange and a column exchange by a row one;
     * this time the element that crosses to row or column j changes sign. */
    for (int j = 2; j >= 0; --j) {
        exchange_columns(w, j, pivot_row[j], sign_if(pivot_row[j] > j), 0);
        exchange_rows(w, j, pivot_column[j], sign_if(pivot_column[j] > j), 0);
    }

    for (int k = 0; k < 16; ++k)
        dst[k] = (float)w[k];
    return 1;
}
