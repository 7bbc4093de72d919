/* Full-pivot search over the unreduced block of a 4x4 column-major double matrix.
 *
 * The search meets the elements W(r, c), r >= i and c >= i, in increasing index order and
 * lets each one replace the candidate unless |candidate| >= |element|. Without NaNs that is
 * the first element of largest magnitude, found here branch-free with SSE2: a maximum
 * over the block, then the lowest index holding it. A NaN anywhere in the block makes the
 * outcome order-dependent, so those rare blocks take the element-by-element scan. */
#ifndef QUORLIN_PIVOT_SEARCH_SSE2_H
#define QUORLIN_PIVOT_SEARCH_SSE2_H

#include <emmintrin.h>
#include <math.h>
#include <stdint.h>

/* Bit k is set when index k lies in the block of step i. */
static const unsigned kPivotBlockBits[4] = {0xFFFFu, 0xEEE0u, 0xCC00u, 0x8000u};

/* The same blocks as lane masks, two doubles per entry. */
#define QUOR_IN(k, bits) (((bits) >> (k)) & 1u ? UINT64_MAX : 0u)
#define QUOR_LANES(bits)                                                                   \
    {QUOR_IN(0, bits),  QUOR_IN(1, bits),  QUOR_IN(2, bits),  QUOR_IN(3, bits),            \
     QUOR_IN(4, bits),  QUOR_IN(5, bits),  QUOR_IN(6, bits),  QUOR_IN(7, bits),            \
     QUOR_IN(8, bits),  QUOR_IN(9, bits),  QUOR_IN(10, bits), QUOR_IN(11, bits),           \
     QUOR_IN(12, bits), QUOR_IN(13, bits), QUOR_IN(14, bits), QUOR_IN(15, bits)}
static const uint64_t kPivotBlockLanes[4][16] __attribute__((aligned(16))) = {
    QUOR_LANES(0xFFFFu), QUOR_LANES(0xEEE0u), QUOR_LANES(0xCC00u), QUOR_LANES(0x8000u)};
#undef QUOR_LANES
#undef QUOR_IN

/* Two doubles loaded one at a time: the elements were just stored one at a time, and a
 * 16-byte load of two separate 8-byte stores would wait for both to reach the cache. */
static inline __m128d load_pair(const double *p) { return _mm_loadh_pd(_mm_load_sd(p), p + 1); }

/* The search exactly as stated, one element after the other. */
static inline int pivot_scan(const double *w, int step)
{
    int best = 5 * step;
    double best_magnitude = fabs(w[best]);
    for (int k = best + 1; k < 16; ++k) {
        if (!((kPivotBlockBits[step] >> k) & 1u))
            continue;
        if (!(best_magnitude >= fabs(w[k]))) {
            best = k;
            best_magnitude = fabs(w[k]);
        }
    }
    return best;
}

/* Index (4*column + row) of the pivot of the given step. */
static inline int pivot_search(const double *w, int step)
{
    const __m128d *lanes = (const __m128d *)kPivotBlockLanes[step];
    const __m128d sign = _mm_set1_pd(-0.0);
    __m128d magnitude[8];
    unsigned nan_bits = 0;
    for (int j = 0; j < 8; ++j) {
        /* Elements outside the block become +0, which never exceeds a block element. */
        magnitude[j] = _mm_and_pd(_mm_andnot_pd(sign, load_pair(w + 2 * j)), lanes[j]);
        nan_bits |= (unsigned)_mm_movemask_pd(_mm_cmpunord_pd(magnitude[j], magnitude[j]))
                    << (2 * j);
    }
    if (nan_bits)
        return pivot_scan(w, step);

    /* A tree of maxima: without NaNs the order does not change the result. */
    __m128d pairs[4];
    for (int j = 0; j < 4; ++j)
        pairs[j] = _mm_max_pd(magnitude[2 * j], magnitude[2 * j + 1]);
    __m128d largest = _mm_max_pd(_mm_max_pd(pairs[0], pairs[1]), _mm_max_pd(pairs[2], pairs[3]));
    largest = _mm_max_pd(largest, _mm_shuffle_pd(largest, largest, 1));

    unsigned equal_bits = 0;
    for (int j = 0; j < 8; ++j)
        equal_bits |= (unsigned)_mm_movemask_pd(_mm_cmpeq_pd(magnitude[j], largest)) << (2 * j);
    return __builtin_ctz(equal_bits & kPivotBlockBits[step]);
}

#endif /* QUORLIN_PIVOT_SEARCH_SSE2_H */
