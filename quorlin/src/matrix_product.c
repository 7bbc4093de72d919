/* Matrix-vector and matrix-matrix products on column-major 4x4 float matrices. Every
 * product of two floats is exact in double; sums are rounded to double and each result
 * is rounded once to float. The 4-component and matrix products use AVX2 where the
 * processor has it, chosen once when the library is loaded. */
#include <quorlin/quorlin.h>

#include "cpu_features.h"
#include "matrix_product_impl.h"

void quorMatrixMultMV3fv(float *dst, const float *m, const float *v)
{
    const double x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; ++r)
        dst[r] = (float)((double)m[r] * x + (double)m[4 + r] * y + (double)m[8 + r] * z
                         + (double)m[12 + r]);
}

typedef void product_fn(float *dst, const float *left, const float *right);

static product_fn *resolve_mv4(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mv4_avx2 : quor_mult_mv4_scalar;
}

static product_fn *resolve_mm(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mm_avx2 : quor_mult_mm_scalar;
}

#ifdef _WIN32
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) { resolve_mv4()(dst, m, v); }
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) { resolve_mm()(dst, a, b); }
#else
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) __attribute__((ifunc("resolve_mv4")));
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) __attribute__((ifunc("resolve_mm")));
#endif
