/* quorMatrixInversefv, quorMatrixMultMV4fv and quorMatrixMultMMfv for PE, which has no
 * ifunc: the versions are chosen once by a constructor, which runs when the DLL is
 * attached and so before any caller can reach the exports. */
#include <quorlin/quorlin.h>

#include "cpu_features.h"
#include "matrix_inverse_impl.h"
#include "matrix_product_impl.h"

typedef QuorBool inverse_fn(float *dst, const float *src);
typedef void product_fn(float *dst, const float *left, const float *right);

static inverse_fn *inverse = quor_inverse_sse2;
static product_fn *mult_mv4 = quor_mult_mv4_scalar;
static product_fn *mult_mm = quor_mult_mm_scalar;

__attribute__((constructor)) static void choose_versions(void)
{
    if (quor_cpu_has_avx512())
        inverse = quor_inverse_avx512;
    if (quor_cpu_has_avx2()) {
        mult_mv4 = quor_mult_mv4_avx2;
        mult_mm = quor_mult_mm_avx2;
    }
}

QuorBool quorMatrixInversefv(float *dst, const float *src) { return inverse(dst, src); }

void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) { mult_mv4(dst, m, v); }

void quorMatrixMultMMfv(float *dst, const float *a, const float *b) { mult_mm(dst, a, b); }
