/* Normalisation of 3- and 4-component vectors. All arithmetic is in double; each stored
 * element is rounded once. A zero or NaN length (or w) leaves a bit-exact copy of the source. */
#include <quorlin/quorlin.h>

#include "square_root.h"

#include <math.h>
#include <string.h>

/* True for either sign of zero and for NaN: the values no vector can be divided by. */
static int is_degenerate(double value) { return value == 0.0 || isnan(value); }

QuorBool quorVertexNormalize3fv(float *dst, const float *src)
{
    const double x = src[0], y = src[1], z = src[2];
    const double length = square_root(x * x + y * y + z * z);
    if (is_degenerate(length)) {
        memmove(dst, src, 3 * sizeof *src);
        return 0;
    }
    dst[0] = (float)(x / length);
    dst[1] = (float)(y / length);
    dst[2] = (float)(z / length);
    return 1;
}

QuorBool quorVertexNormalize3dv(double *dst, const double *src)
{
    const double x = src[0], y = src[1], z = src[2];
    const double length = square_root(x * x + y * y + z * z);
    if (is_degenerate(length)) {
        memmove(dst, src, 3 * sizeof *src);
        return 0;
    }
    dst[0] = x / length;
    dst[1] = y / length;
    dst[2] = z / length;
    return 1;
}

/* The length is that of the undivided (x, y, z), so the result has length 1/|w|. */
QuorBool quorVertexNormalize4fv(float *dst, const float *src)
{
    const double w = src[3];
    if (is_degenerate(w)) {
        memmove(dst, src, 4 * sizeof *src);
        return 0;
    }
    const double x = src[0], y = src[1], z = src[2];
    const double length = square_root(x * x + y * y + z * z);
    if (is_degenerate(length)) {
        memmove(dst, src, 4 * sizeof *src);
        return 0;
    }
    dst[0] = (float)(x / w / length);
    dst[1] = (float)(y / w / length);
    dst[2] = (float)(z / w / length);
    dst[3] = 1.0f;
    return 1;
}

/* As quorVertexNormalize4fv, in doubles, with the squares summed as z², y², x². */
QuorBool quorVertexNormalize4dv(double *dst, const double *src)
{
    const double w = src[3];
    if (is_degenerate(w)) {
        memmove(dst, src, 4 * sizeof *src);
        return 0;
    }
    const double x = src[0], y = src[1], z = src[2];
    const double length = square_root(z * z + y * y + x * x);
    if (is_degenerate(length)) {
        memmove(dst, src, 4 * sizeof *src);
        return 0;
    }
    dst[0] = x / w / length;
    dst[1] = y / w / length;
    dst[2] = z / w / length;
    dst[3] = 1.0;
    return 1;
}
