/* Full-pivot search of the AVX-512 4x4 inverse over the unreduced block (r >= i, c >= i)
 * of a working copy held as two registers of column-major doubles.
 *
 * The search takes the first element, in index order, of largest magnitude. Both are
 * found by one reduction of unsigned maxima with no mask or index extraction on the way:
 * a non-negative double orders like its bit pattern, so each lane holds a key made of
 * its magnitude with the low four bits replaced by 15 minus its index; the largest key is
 * then the lowest index among the largest (truncated) magnitudes. A second reduction of
 * the plain magnitudes runs alongside and gives |p| exactly; the answer stands when the
 * element the key names has that magnitude (no larger one hid behind the truncation).
 * A NaN in the block (its bits exceed those of infinity) makes the scan order decide and
 * is left to the caller's general path. */
#ifndef QUORLIN_PIVOT_SEARCH_AVX512_H
#define QUORLIN_PIVOT_SEARCH_AVX512_H

#include <immintrin.h>
#include <stdint.h>

/* The float nearest to 1e-6 and +infinity, as bit patterns of doubles. */
#define QUOR_THRESHOLD_BITS 0x3EB0C6F7A0000000ll
#define QUOR_INFINITY_BITS 0x7FF0000000000000ll

enum { kSingular = -1, kAmbiguous = -2 };

/* Columns 0 and 1 in lo, columns 2 and 3 in hi; lane 4c + r of the pair holds W(r, c). */
typedef struct {
    __m512d lo, hi;
} Matrix;

/* Where the pivot of a step is (4C + R, or kSingular, or kAmbiguous) and |p| in every lane. */
typedef struct {
    int index;
    __m512d magnitude;
} Pivot;

/* Bit 4c + r is set when W(r, c) lies in the block of step i. */
#define QUOR_BLOCK(i) ((i) == 0 ? 0xFFFFu : (i) == 1 ? 0xEEE0u : (i) == 2 ? 0xCC00u : 0x8000u)

/* Per lane of the block: the magnitude mask, and 15 minus the lane's index. */
static inline __attribute__((always_inline)) __m512i block_lanes(unsigned block, int first, __m512i in_block)
{
    return _mm512_maskz_mov_epi64((__mmask8)(block >> first), in_block);
}

static inline __attribute__((always_inline)) __m512i rank_lanes(unsigned block, int first)
{
    const __m512i rank = _mm512_sub_epi64(_mm512_set1_epi64(15 - first),
                                          _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0));
    return _mm512_maskz_mov_epi64((__mmask8)(block >> first), rank);
}

/* The largest unsigned lane of eight (or, when only the upper lanes 2, 3, 6, 7 can be
 * non-zero, of those), in lane 0. */
static inline __attribute__((always_inline)) __m128i lane_max(__m512i v, int upper_only)
{
    const __m256i quad = _mm256_max_epu64(_mm512_castsi512_si256(v), _mm512_extracti64x4_epi64(v, 1));
    const __m128i pair = upper_only ? _mm256_extracti128_si256(quad, 1)
                                    : _mm_max_epu64(_mm256_castsi256_si128(quad),
                                                    _mm256_extracti128_si256(quad, 1));
    return _mm_max_epu64(pair, _mm_unpackhi_epi64(pair, pair));
}

static inline __attribute__((always_inline)) Pivot find_pivot(Matrix w, int i)
{
    const unsigned block = QUOR_BLOCK(i);
    const __m512i magnitude_bits = _mm512_set1_epi64(INT64_MAX);
    const __m512i key_bits = _mm512_set1_epi64(INT64_MAX & ~15ll);
    const __m512i lo = _mm512_castpd_si512(w.lo), hi = _mm512_castpd_si512(w.hi);

    /* (w & key bits) | rank, outside the block 0. */
    const __m512i key_lo = _mm512_ternarylogic_epi64(lo, block_lanes(block, 0, key_bits), rank_lanes(block, 0), 0xEA);
    const __m512i key_hi = _mm512_ternarylogic_epi64(hi, block_lanes(block, 8, key_bits), rank_lanes(block, 8), 0xEA);
    const __m512i mag_lo = _mm512_and_si512(lo, block_lanes(block, 0, magnitude_bits));
    const __m512i mag_hi = _mm512_and_si512(hi, block_lanes(block, 8, magnitude_bits));

    /* Step 2's block lies in the upper half alone. */
    const int upper = i == 2;
    const __m128i key = lane_max(upper ? key_hi : _mm512_max_epu64(key_lo, key_hi), upper);
    const __m128i largest = lane_max(upper ? mag_hi : _mm512_max_epu64(mag_lo, mag_hi), upper);

    Pivot pivot = {kAmbiguous, _mm512_broadcastsd_pd(_mm_castsi128_pd(largest))};
    const long long largest_bits = _mm_cvtsi128_si64(largest);
    if (largest_bits > QUOR_INFINITY_BITS)
        return pivot;
    if (largest_bits < QUOR_THRESHOLD_BITS) {
        pivot.index = kSingular;
        return pivot;
    }
    const int index = 15 - (int)(_mm_cvtsi128_si64(key) & 15);
    const __m512i all = _mm512_broadcastq_epi64(largest);
    const unsigned largest_lanes = _mm512_cmpeq_epi64_mask(mag_lo, all)
                                   | (unsigned)_mm512_cmpeq_epi64_mask(mag_hi, all) << 8;
    if ((largest_lanes >> index) & 1u)
        pivot.index = index;
    return pivot;
}

#undef QUOR_BLOCK

#endif /* QUORLIN_PIVOT_SEARCH_AVX512_H */
