/* The exports that come in more than one version: the inverse and the 4-component and
 * matrix products. The plain versions declared here are the library's definition of the
 * arithmetic and are built for every processor; faster ones (x86/) give the same bits and
 * are chosen where the processor has their features (dispatch.c). The one freedom: when
 * both factors of a product are NaNs, versions may pass on different ones. */
#ifndef QUORLIN_VERSIONS_H
#define QUORLIN_VERSIONS_H

#include <quorlin/quorlin.h>

/* Internal to the library: not exported from the shared object. */
#if defined(__ELF__)
#define QUOR_INTERNAL __attribute__((visibility("hidden")))
#else
#define QUOR_INTERNAL
#endif

/* Gauss-Jordan elimination with full pivoting, element by element (matrix_inverse.c). */
QUOR_INTERNAL QuorBool quor_inverse_plain(float *dst, const float *src);

/* Products, one output element at a time (matrix_product.c). */
QUOR_INTERNAL void quor_mult_mv4_plain(float *dst, const float *m, const float *v);
QUOR_INTERNAL void quor_mult_mm_plain(float *dst, const float *a, const float *b);

typedef QuorBool quor_inverse_fn(float *dst, const float *src);
typedef void quor_product_fn(float *dst, const float *left, const float *right);

/* The version each export calls, as it was bound when the library was loaded (dispatch.c):
 * lets a test check the choice against the processor's features. */
typedef struct QuorBoundVersions {
    quor_inverse_fn *inverse;
    quor_product_fn *mv4;
    quor_product_fn *mm;
} QuorBoundVersions;
QUOR_INTERNAL QuorBoundVersions quor_bound_versions(void);

#endif /* QUORLIN_VERSIONS_H */
