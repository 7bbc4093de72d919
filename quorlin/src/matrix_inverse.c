/* quorMatrixInversefv: the AVX-512 version where the processor has it, else the SSE2 one,
 * chosen once when the library is loaded. */
#include "cpu_features.h"
#include "matrix_inverse_impl.h"

typedef QuorBool inverse_fn(float *dst, const float *src);

static inverse_fn *resolve_inverse(void)
{
    return quor_cpu_has_avx512() ? quor_inverse_avx512 : quor_inverse_sse2;
}

#ifdef _WIN32
QuorBool quorMatrixInversefv(float *dst, const float *src) { return resolve_inverse()(dst, src); }
#else
QuorBool quorMatrixInversefv(float *dst, const float *src) __attribute__((ifunc("resolve_inverse")));
#endif
