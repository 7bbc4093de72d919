/* Processor features for choosing a routine's version once, when the library is loaded.
 * Meant for ifunc resolvers, which can run before any constructor: hence the explicit
 * initialisation. */
#ifndef QUORLIN_CPU_FEATURES_H
#define QUORLIN_CPU_FEATURES_H

static inline int quor_cpu_has_avx2(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

static inline int quor_cpu_has_avx512(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")
           && __builtin_cpu_supports("avx512dq");
}

#endif /* QUORLIN_CPU_FEATURES_H */
