/* The versions of the matrix products behind the exported functions. All give the same
 * bits: each output element is summed in double in the order of the terms and rounded
 * once to float. The one exception is which NaN comes out when both inputs of a product
 * hold NaNs: the scalar version passes on the matrix's, the vector one the vector's. */
#ifndef QUORLIN_MATRIX_PRODUCT_IMPL_H
#define QUORLIN_MATRIX_PRODUCT_IMPL_H

#define QUOR_HIDDEN __attribute__((visibility("hidden")))

/* Plain C; any x86-64. */
QUOR_HIDDEN void quor_mult_mv4_scalar(float *dst, const float *m, const float *v);
QUOR_HIDDEN void quor_mult_mm_scalar(float *dst, const float *a, const float *b);

/* AVX2: a column of four doubles per register. */
QUOR_HIDDEN void quor_mult_mv4_avx2(float *dst, const float *m, const float *v);
QUOR_HIDDEN void quor_mult_mm_avx2(float *dst, const float *a, const float *b);

#undef QUOR_HIDDEN

#endif /* QUORLIN_MATRIX_PRODUCT_IMPL_H */
