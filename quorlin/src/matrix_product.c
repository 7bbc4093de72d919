/* Matrix-vector and matrix-matrix products on column-major 4x4 float matrices, one output
 * element at a time. Every product of two floats is exact in double; the sums are rounded
 * to double in the order of the terms and each result is rounded once to float as it is
 * stored. */
#include "versions.h"

void quorMatrixMultMV3fv(float *dst, const float *m, const float *v)
{
    const double x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; ++r)
        dst[r] = (float)((double)m[r] * x + (double)m[4 + r] * y + (double)m[8 + r] * z
                         + (double)m[12 + r]);
}

void quor_mult_mv4_plain(float *dst, const float *m, const float *v)
{
    const double x = v[0], y = v[1], z = v[2], w = v[3];
    for (int r = 0; r < 4; ++r)
        dst[r] = (float)((double)m[r] * x + (double)m[4 + r] * y + (double)m[8 + r] * z
                         + (double)m[12 + r] * w);
}

void quor_mult_mm_plain(float *dst, const float *a, const float *b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            dst[4 * c + r] = (float)((double)a[r] * b[4 * c] + (double)a[4 + r] * b[4 * c + 1]
                                     + (double)a[8 + r] * b[4 * c + 2]
                                     + (double)a[12 + r] * b[4 * c + 3]);
}
