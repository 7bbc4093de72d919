/* Matrix-vector and matrix-matrix products on column-major 4x4 float matrices. Every
 * product of two floats is exact in double; sums are rounded to double and each result
 * is rounded once to float. The point product has a single, plain version. */
#include <quorlin/quorlin.h>

void quorMatrixMultMV3fv(float *dst, const float *m, const float *v)
{
    const double x = v[0], y = v[1], z = v[2];
    for (int r = 0; r < 3; ++r)
        dst[r] = (float)((double)m[r] * x + (double)m[4 + r] * y + (double)m[8 + r] * z
                         + (double)m[12 + r]);
}
