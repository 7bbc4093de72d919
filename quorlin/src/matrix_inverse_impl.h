/* The versions of the 4x4 inverse behind quorMatrixInversefv. All give the same bits. */
#ifndef QUORLIN_MATRIX_INVERSE_IMPL_H
#define QUORLIN_MATRIX_INVERSE_IMPL_H

#include <quorlin/quorlin.h>

/* Plain SSE2; handles every input. */
__attribute__((visibility("hidden"))) QuorBool quor_inverse_sse2(float *dst, const float *src);

/* AVX-512 (F, VL, DQ) with the working copy in registers; hands ties and NaNs to the SSE2
 * version. */
__attribute__((visibility("hidden"))) QuorBool quor_inverse_avx512(float *dst, const float *src);

#endif /* QUORLIN_MATRIX_INVERSE_IMPL_H */
