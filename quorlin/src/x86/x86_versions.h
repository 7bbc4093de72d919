/* The x86-64 versions behind the exports (see ../versions.h). Each gives the same bits as
 * the plain version; dispatch.c picks one by the processor's features. The build adds the
 * files of this folder on x86-64 only. */
#ifndef QUORLIN_X86_VERSIONS_H
#define QUORLIN_X86_VERSIONS_H

#if !defined(__x86_64__)
#error "the x86-64 versions are built for x86-64 only"
#endif

#include "../versions.h"

/* AVX-512 (F, VL, DQ) with the working copy in registers; hands ties and NaNs to the plain
 * version. */
QUOR_INTERNAL QuorBool quor_inverse_avx512(float *dst, const float *src);

/* AVX2: a column of four doubles per register. */
QUOR_INTERNAL void quor_mult_mv4_avx2(float *dst, const float *m, const float *v);
QUOR_INTERNAL void quor_mult_mm_avx2(float *dst, const float *a, const float *b);

#endif /* QUORLIN_X86_VERSIONS_H */
