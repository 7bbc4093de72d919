/* Preloaded into the program by measure.py: counts the buffer swaps of GLX and EGL into
 * the 8-byte file VANTOREL_SWAP_COUNT names (mapped shared, so the bench reads the count
 * while the program runs). The swaps are the frames the program presents. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

static volatile uint64_t *counter;

static void count_swap(void)
{
    if (!counter) {
        const char *path = getenv("VANTOREL_SWAP_COUNT");
        int fd = path ? open(path, O_RDWR) : -1;
        if (fd < 0)
            return;
        void *map = mmap(NULL, sizeof(uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        close(fd);
        if (map == MAP_FAILED)
            return;
        counter = map;
    }
    __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
}

void glXSwapBuffers(void *display, unsigned long drawable)
{
    static void (*real)(void *, unsigned long);
    if (!real)
        real = (void (*)(void *, unsigned long))dlsym(RTLD_NEXT, "glXSwapBuffers");
    real(display, drawable);
    count_swap();
}

unsigned eglSwapBuffers(void *display, void *surface)
{
    static unsigned (*real)(void *, void *);
    if (!real)
        real = (unsigned (*)(void *, void *))dlsym(RTLD_NEXT, "eglSwapBuffers");
    unsigned swapped = real(display, surface);
    count_swap();
    return swapped;
}
