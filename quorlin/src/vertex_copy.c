/* Vector copies as bit patterns: memcpy moves the bytes without passing them through a
 * floating-point register, so signalling NaNs are not quieted. */
#include <quorlin/quorlin.h>

#include <string.h>

void quorVertexCopy3fv(float *dst, const float *src) { memmove(dst, src, 3 * sizeof *src); }
void quorVertexCopy4fv(float *dst, const float *src) { memmove(dst, src, 4 * sizeof *src); }
void quorVertexCopy3dv(double *dst, const double *src) { memmove(dst, src, 3 * sizeof *src); }
void quorVertexCopy4dv(double *dst, const double *src) { memmove(dst, src, 4 * sizeof *src); }
