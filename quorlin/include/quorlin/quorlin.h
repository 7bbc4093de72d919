/* quorlin: copies, normalisation and 4x4 matrix routines for short float and double vectors.
 *
 * Functions:
 *   void     quorVertexCopy3fv(float dst[3], const float src[3]);
 *   void     quorVertexCopy4fv(float dst[4], const float src[4]);
 *   void     quorVertexCopy3dv(double dst[3], const double src[3]);
 *   void     quorVertexCopy4dv(double dst[4], const double src[4]);
 *   QuorBool quorVertexNormalize3fv(float dst[3], const float src[3]);
 *   QuorBool quorVertexNormalize4fv(float dst[4], const float src[4]);
 *   QuorBool quorVertexNormalize3dv(double dst[3], const double src[3]);
 *   QuorBool quorVertexNormalize4dv(double dst[4], const double src[4]);
 *   QuorBool quorMatrixInversefv(float dst[16], const float src[16]);
 *   void     quorMatrixMultMV3fv(float dst[3], const float m[16], const float v[3]);
 *   void     quorMatrixMultMV4fv(float dst[4], const float m[16], const float v[4]);
 *   void     quorMatrixMultMMfv(float dst[16], const float a[16], const float b[16]);
 *
 * Conventions:
 *   - The destination is the first argument; the inputs follow and are only read.
 *   - Matrices are 16 floats in column-major (OpenGL) order: row r, column c at index 4*c + r.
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
