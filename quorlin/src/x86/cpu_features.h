/* Processor features for choosing a routine's version once, when the library is loaded.
 * Meant for ifunc resolvers, which can run while the loader relocates a program, before
 * any constructor and before a sanitizer runtime is ready: hence the explicit
 * initialisation, and no sanitizer instrumentation here or in the resolvers. */
#ifndef QUORLIN_CPU_FEATURES_H
#define QUORLIN_CPU_FEATURES_H

#define QUOR_LOAD_TIME __attribute__((no_sanitize("address", "undefined")))

QUOR_LOAD_TIME static inline int quor_cpu_has_avx2(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

QUOR_LOAD_TIME static inline int quor_cpu_has_avx512(void)
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")
           && __builtin_cpu_supports("avx512dq");
}

#endif /* QUORLIN_CPU_FEATURES_H */
