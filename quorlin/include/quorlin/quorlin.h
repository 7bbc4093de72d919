/* quorlin: copies, normalisation and 4x4 matrix routines for short float and double vectors.
 *
 * The comment above each group of declarations below says what its functions compute and
 * which of their arguments may share memory. Throughout:
 *   - Every argument points to the first element of a caller-owned array: a vector of 3 or
 *     4 elements (x, y, z[, w]) as the name's digit says, or a matrix of 16 floats in
 *     column-major (OpenGL) order, row r and column c at index 4*c + r. The suffix gives
 *     the element type: fv float, dv double.
 *   - The destination is the first argument; the inputs follow and are only read.
 *   - Arithmetic is done in double precision; every stored element is rounded once.
 *   - Functions that can fail return QuorBool: 1 on success, 0 on failure.
 *   - No function allocates, locks, keeps state or checks its pointers; all are reentrant.
 */
#ifndef QUORLIN_QUORLIN_H
#define QUORLIN_QUORLIN_H

#ifdef __cplusplus
extern "C" {
#endif

/* One-byte boolean result: 1 true, 0 false. */
typedef unsigned char QuorBool;

/* Copy 3 or 4 elements as bit patterns: negative zeros, infinities and NaN payloads
 * (signalling ones included) arrive unchanged. dst may equal src. */
void quorVertexCopy3fv(float *dst, const float *src);
void quorVertexCopy4fv(float *dst, const float *src);
void quorVertexCopy3dv(double *dst, const double *src);
void quorVertexCopy4dv(double *dst, const double *src);

/* Scale (x, y, z) to unit length. When the length is zero or NaN, dst receives a bit-exact
 * copy of src and the result is 0. dst may equal src; no other overlap is allowed. */
QuorBool quorVertexNormalize3fv(float *dst, const float *src);
QuorBool quorVertexNormalize3dv(double *dst, const double *src);

/* dst = ((x/w)/L, (y/w)/L, (z/w)/L, 1) with L the length of the undivided (x, y, z), so the
 * result has length 1/|w|. When w is zero or NaN (tested first), or L is zero or NaN, dst
 * receives a bit-exact copy of src and the result is 0. dst may equal src; no other
 * overlap is allowed. */
QuorBool quorVertexNormalize4fv(float *dst, const float *src);
QuorBool quorVertexNormalize4dv(double *dst, const double *src);

/* dst = inverse of src by Gauss-Jordan elimination with full pivoting, returning 1.
 * Singular matrices: when a pivot is NaN or smaller in magnitude than 9.999999974752427e-7
 * (the float nearest to 1e-6; an absolute test, not scaled by the entries), the result is
 * 0 and dst is left untouched. src is read completely before dst is written, so dst may
 * equal src (inversion in place); no other overlap is allowed. */
QuorBool quorMatrixInversefv(float *dst, const float *src);

/* dst = rows 0..2 of m * (x, y, z, 1); the bottom row of m is not read.
 * dst must not overlap m or v. */
void quorMatrixMultMV3fv(float *dst, const float *m, const float *v);

/* dst = m * (x, y, z, w). dst must not overlap m or v. */
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v);

/* dst = a * b: transforming by dst equals transforming by b, then by a.
 * dst must not overlap a or b. */
void quorMatrixMultMMfv(float *dst, const float *a, const float *b);

#ifdef __cplusplus
}
#endif

#endif /* QUORLIN_QUORLIN_H */
