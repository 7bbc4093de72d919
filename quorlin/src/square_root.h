/* The processor's square-root instruction, correctly rounded like every IEEE square root,
 * at every optimisation level: the C library's sqrt would be called from an unoptimised
 * build, and the library calls no other library. */
#ifndef QUORLIN_SQUARE_ROOT_H
#define QUORLIN_SQUARE_ROOT_H

#if defined(__x86_64__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

static inline double square_root(double value)
{
#if defined(__x86_64__)
    const __m128d v = _mm_set_sd(value);
    return _mm_cvtsd_f64(_mm_sqrt_sd(v, v));
#elif defined(__aarch64__)
    return vget_lane_f64(vsqrt_f64(vdup_n_f64(value)), 0);
#else
    /* The instruction where the compiler knows it and optimises (errno is never set). */
    return __builtin_sqrt(value);
#endif
}

#endif /* QUORLIN_SQUARE_ROOT_H */
