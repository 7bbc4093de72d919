/* Matrix-vector and matrix-matrix products with AVX2: each column of the left matrix is
 * widened to four doubles, multiplied by an element of the right operand broadcast to all
 * four, and the four columns are added in the order of the terms. Plain multiplications
 * and additions (the library is built without contraction), so every product is exact and
 * every sum is rounded to double, exactly as element by element; one narrowing to float at
 * the end. */
#pragma GCC target("avx2")

#include "x86_versions.h"

#include <immintrin.h>

#define INLINE static inline __attribute__((always_inline))

/* The four columns of m as doubles. */
typedef struct {
    __m256d c[4];
} Columns;

INLINE Columns widen(const float *m)
{
    return (Columns){{_mm256_cvtps_pd(_mm_loadu_ps(m)), _mm256_cvtps_pd(_mm_loadu_ps(m + 4)),
                      _mm256_cvtps_pd(_mm_loadu_ps(m + 8)), _mm256_cvtps_pd(_mm_loadu_ps(m + 12))}};
}

/* m·v for v = (x, y, z, w) given as doubles, rounded to float. */
INLINE __m128 transform(const Columns *m, __m256d v)
{
    const __m256d x = _mm256_permute4x64_pd(v, 0x00), y = _mm256_permute4x64_pd(v, 0x55);
    const __m256d z = _mm256_permute4x64_pd(v, 0xAA), w = _mm256_permute4x64_pd(v, 0xFF);
    __m256d sum = _mm256_add_pd(_mm256_mul_pd(m->c[0], x), _mm256_mul_pd(m->c[1], y));
    sum = _mm256_add_pd(sum, _mm256_mul_pd(m->c[2], z));
    sum = _mm256_add_pd(sum, _mm256_mul_pd(m->c[3], w));
    return _mm256_cvtpd_ps(sum);
}

/* The four floats at p widened to doubles. */
INLINE __m256d widen4(const float *p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }

void quor_mult_mv4_avx2(float *dst, const float *m, const float *v)
{
    const Columns columns = widen(m);
    _mm_storeu_ps(dst, transform(&columns, widen4(v)));
}

/* Column c of a·b is a times column c of b. */
void quor_mult_mm_avx2(float *dst, const float *a, const float *b)
{
    const Columns columns = widen(a);
    for (int c = 0; c < 4; ++c)
        _mm_storeu_ps(dst + 4 * c, transform(&columns, widen4(b + 4 * c)));
}
