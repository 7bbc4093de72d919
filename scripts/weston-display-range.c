/* Preloaded into Weston: keeps the X display of its Xwayland within VANTOREL_DISPLAY_RANGE
 * (FIRST-LAST), as scripts/private-xvfb.sh keeps Xvfb there. Weston takes the first display
 * number whose lock file (/tmp/.X<N>-lock) it can create, counting up from 0; here a
 * number below FIRST is taken already, so Weston goes on to the next, and a number past
 * LAST cannot be locked at all, so Weston starts no X server rather than one outside the
 * range. Every other open goes through unchanged.
 * Built by the end-to-end harness: cc -shared -fPIC -o weston-display-range.so <this> -ldl */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>

/* 0: the open may go ahead; else the errno it fails with. */
static int refusal(const char *path, int flags)
{
    unsigned first, last, number;
    int end = 0;
    const char *range = getenv("VANTOREL_DISPLAY_RANGE");
    if (!range || !(flags & O_CREAT) || !(flags & O_EXCL))
        return 0;
    if (sscanf(range, "%u-%u", &first, &last) != 2)
        return 0;
    if (sscanf(path, "/tmp/.X%u-lock%n", &number, &end) != 1 || path[end] != '\0')
        return 0;
    if (number < first)
        return EEXIST;
    return number > last ? EACCES : 0;
}

static int forward(const char *name, const char *path, int flags, mode_t mode)
{
    int (*next)(const char *, int, ...) = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, name);
    const int refused = refusal(path, flags);
    if (refused) {
        errno = refused;
        return -1;
    }
    return next(path, flags, mode);
}

int open(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return forward("open", path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(arguments, mode_t) : 0;
    va_end(arguments);
    return forward("open64", path, flags, mode);
}
