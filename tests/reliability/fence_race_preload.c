/* LD_PRELOAD helper of the fence race check: widens and detects the race between Mesa
 * llvmpipe's rasterizer threads signalling a scene's fence and the drawing thread freeing
 * it.
 *  - pthread_cond_broadcast from a thread whose name starts with "llvmpipe" first spins
 *    FENCE_RACE_SPIN_US microseconds (default 20): the worker then holds the fence's mutex,
 *    its count already raised, for that long before it broadcasts and unlocks.
 *  - pthread_mutex_destroy of a mutex that another thread holds appends one line to the
 *    file FENCE_RACE_REPORT (when set) and then waits until the holder lets go, so that the
 *    late unlock does not write into freed memory and the run goes on to count more.
 *  - FENCE_RACE_HIDE_SYNC=1 makes glXGetProcAddress(ARB) answer null for glFenceSync, as a
 *    driver without ARB_sync would.
 * Linux and glibc only (the mutex's owner field). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

typedef int (*broadcast_fn)(pthread_cond_t *);
typedef int (*destroy_fn)(pthread_mutex_t *);
typedef void (*(*proc_fn)(const unsigned char *))(void);

static double now_us(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

static int spin_us(void)
{
    const char *text = getenv("FENCE_RACE_SPIN_US");
    return text ? atoi(text) : 20;
}

static int is_rasterizer_thread(void)
{
    static __thread int known, rasterizer;
    if (!known) {
        char name[16] = "";
        prctl(PR_GET_NAME, name, 0, 0, 0);
        rasterizer = strncmp(name, "llvmpipe", 8) == 0;
        known = 1;
    }
    return rasterizer;
}

int pthread_cond_broadcast(pthread_cond_t *cond)
{
    static broadcast_fn next;
    if (!next)
        next = (broadcast_fn)dlsym(RTLD_NEXT, "pthread_cond_broadcast");
    if (is_rasterizer_thread()) {
        const double until = now_us() + spin_us();
        while (now_us() < until) {
        }
    }
    return next(cond);
}

static void report(pid_t owner)
{
    const char *path = getenv("FENCE_RACE_REPORT");
    if (!path)
        return;
    char line[96];
    const int length = snprintf(line, sizeof line, "destroy of a mutex held by thread %d\n",
                                (int)owner);
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (write(fd, line, (size_t)length) < 0) {
    }
    close(fd);
}

/* Waits, at most a second, until the holder has let the mutex go. */
static void wait_until_free(pthread_mutex_t *mutex)
{
    const double until = now_us() + 1e6;
    while (pthread_mutex_trylock(mutex) != 0) {
        if (now_us() > until)
            return;
    }
    pthread_mutex_unlock(mutex);
}

int pthread_mutex_destroy(pthread_mutex_t *mutex)
{
    static destroy_fn next;
    if (!next)
        next = (destroy_fn)dlsym(RTLD_NEXT, "pthread_mutex_destroy");
    /* glibc records the holder's thread id in every kind of mutex. */
    const pid_t owner = mutex->__data.__owner;
    if (owner != 0 && owner != (pid_t)syscall(SYS_gettid)) {
        if (pthread_mutex_trylock(mutex) == 0) {
            pthread_mutex_unlock(mutex); /* let go just now */
        } else {
            report(owner);
            wait_until_free(mutex);
        }
    }
    return next(mutex);
}

static int hide_sync(const unsigned char *name)
{
    const char *hide = getenv("FENCE_RACE_HIDE_SYNC");
    return hide && strcmp(hide, "1") == 0 && strcmp((const char *)name, "glFenceSync") == 0;
}

#define FORWARD_PROC_LOOKUP(function)                                                     \
    void (*function(const unsigned char *name))(void)                                    \
    {                                                                                     \
        static proc_fn next;                                                              \
        if (!next)                                                                        \
            next = (proc_fn)dlsym(RTLD_NEXT, #function);                                  \
        return hide_sync(name) ? NULL : next(name);                                       \
    }
FORWARD_PROC_LOOKUP(glXGetProcAddress)
FORWARD_PROC_LOOKUP(glXGetProcAddressARB)
