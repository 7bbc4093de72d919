/* The 4-component and matrix products: AVX2 where the processor has it, chosen once when
 * the library is loaded (ELF ifunc). */
#include <quorlin/quorlin.h>

#include "cpu_features.h"
#include "matrix_product_impl.h"

typedef void product_fn(float *dst, const float *left, const float *right);

static product_fn *resolve_mv4(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mv4_avx2 : quor_mult_mv4_scalar;
}

static product_fn *resolve_mm(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mm_avx2 : quor_mult_mm_scalar;
}

void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) __attribute__((ifunc("resolve_mv4")));
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) __attribute__((ifunc("resolve_mm")));
