/* The exports that come in more than one version (versions.h), each bound to one version
 * when the library is loaded: on x86-64 the fastest that the processor runs, elsewhere the
 * plain one. Every version gives the same bits, so the choice never shows in a result. */
#include "versions.h"

#if defined(__x86_64__)

#include "x86/cpu_features.h"
#include "x86/x86_versions.h"

QUOR_LOAD_TIME static quor_inverse_fn *resolve_inverse(void)
{
    return quor_cpu_has_avx512() ? quor_inverse_avx512 : quor_inverse_plain;
}

QUOR_LOAD_TIME static quor_product_fn *resolve_mv4(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mv4_avx2 : quor_mult_mv4_plain;
}

QUOR_LOAD_TIME static quor_product_fn *resolve_mm(void)
{
    return quor_cpu_has_avx2() ? quor_mult_mm_avx2 : quor_mult_mm_plain;
}

#if QUOR_HAVE_IFUNC
/* The dynamic loader calls each resolver once and binds the export to what it returns. */
QuorBool quorMatrixInversefv(float *dst, const float *src) __attribute__((ifunc("resolve_inverse")));
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) __attribute__((ifunc("resolve_mv4")));
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) __attribute__((ifunc("resolve_mm")));

/* An ifunc's address is what the loader bound it to. */
QuorBoundVersions quor_bound_versions(void)
{
    QuorBoundVersions bound = {quorMatrixInversefv, quorMatrixMultMV4fv, quorMatrixMultMMfv};
    return bound;
}
#else
/* Without ifunc the exports call through pointers, set by a constructor when the library
 * is loaded; until then they hold the plain versions. */
static quor_inverse_fn *inverse_version = quor_inverse_plain;
static quor_product_fn *mv4_version = quor_mult_mv4_plain;
static quor_product_fn *mm_version = quor_mult_mm_plain;

__attribute__((constructor)) static void choose_versions(void)
{
    inverse_version = resolve_inverse();
    mv4_version = resolve_mv4();
    mm_version = resolve_mm();
}

QuorBool quorMatrixInversefv(float *dst, const float *src) { return inverse_version(dst, src); }
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) { mv4_version(dst, m, v); }
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) { mm_version(dst, a, b); }

QuorBoundVersions quor_bound_versions(void)
{
    QuorBoundVersions bound = {inverse_version, mv4_version, mm_version};
    return bound;
}
#endif

#else

QuorBool quorMatrixInversefv(float *dst, const float *src) { return quor_inverse_plain(dst, src); }
void quorMatrixMultMV4fv(float *dst, const float *m, const float *v) { quor_mult_mv4_plain(dst, m, v); }
void quorMatrixMultMMfv(float *dst, const float *a, const float *b) { quor_mult_mm_plain(dst, a, b); }

QuorBoundVersions quor_bound_versions(void)
{
    QuorBoundVersions bound = {quor_inverse_plain, quor_mult_mv4_plain, quor_mult_mm_plain};
    return bound;
}

#endif
