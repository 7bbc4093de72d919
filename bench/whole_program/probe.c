/* vantorel_wp_probe [--settle MS] [--cpu MS] [--grey V] [--server PID] [--prepare CMD]
 *                   -- PROGRAM [ARGS]
 *
 * Runs one whole-program measurement of PROGRAM on the current X display, from outside:
 *  - first_frame_ms: from just before the program is started to the first time its
 *    top-level window is painted all through: the middle row shows the clear grey (V,
 *    default 173, +-3 per channel) over at least an eighth of the window's width, and the
 *    middle column has no pixel left unpainted (black, as Xvfb shows a window nothing has
 *    drawn to yet; menu and status bars included). Row and column are read from the root
 *    window with XGetImage every 2 ms, the same way for every program.
 *  - --prepare CMD: after the first frame, /bin/sh -c CMD runs with WP_WINDOW set to the
 *    top-level window's id and WP_PID to the program's process id (e.g. to choose a menu
 *    item, resize the window or have a profiler write what it counted so far); the probe
 *    goes on when it has ended with status 0.
 *  - cpu_core_fraction: user + system time of the process (all its threads) over --cpu
 *    milliseconds of running (default 10000), begun --settle ms (default 1000) after
 *    the first frame (or the prepare step), divided by the wall time;
 *    server_cpu_core_fraction the same of the X server, given its process id (--server),
 *    which composes and presents the frames.
 *  - frames, frames_per_s, cpu_ms_per_frame, server_cpu_ms_per_frame, view: over the
 *    same time, the frames
 *    presented in the innermost window of the program's tree that was drawn to most
 *    often (its GL surface), counted as X Damage reports (one per buffer swap), and that
 *    window's size.
 *  - vm_hwm_kb, vm_rss_kb: peak and current resident memory, read just before closing;
 *    rasterizer_threads: the program's threads that Mesa's llvmpipe named as its own.
 *  - exit_status: after WM_DELETE_WINDOW is sent to the window, as a window manager's
 *    close box does (-1: did not end within 10 s and was killed).
 * Prints key=value lines on stdout. Exit status 0 when every step worked. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms)
{
    struct timespec t = {(time_t)(ms / 1e3), (long)((ms - (time_t)(ms / 1e3) * 1e3) * 1e6)};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

static int ignore_errors(Display *dpy, XErrorEvent *ev)
{
    (void)dpy;
    (void)ev;
    return 0;
}

/* utime + stime of the process in clock ticks, or -1. */
static long long cpu_ticks(pid_t pid)
{
    char path[64], buf[4096];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = '\0';
    char *p = strrchr(buf, ')'); /* the command name may hold spaces */
    if (!p)
        return -1;
    unsigned long long utime = 0, stime = 0;
    /* fields after the name: state(3) ... utime(14) stime(15) */
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    return (long long)(utime + stime);
}

static long status_kb(pid_t pid, const char *key)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long value = -1;
    size_t length = strlen(key);
    while (fgets(line, sizeof line, f))
        if (strncmp(line, key, length) == 0 && line[length] == ':') {
            value = strtol(line + length + 1, NULL, 10);
            break;
        }
    fclose(f);
    return value;
}

/* The top-level window's area on the root window, cut to the screen; false when it is
 * not shown. */
static int window_area(Display *dpy, Window top, int *x, int *y, int *w, int *h)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, top, &a) || a.map_state != IsViewable || a.width < 8 ||
        a.height < 8)
        return 0;
    Window child;
    XTranslateCoordinates(dpy, top, DefaultRootWindow(dpy), 0, 0, x, y, &child);
    *w = a.width;
    *h = a.height;
    const int sw = DisplayWidth(dpy, DefaultScreen(dpy)), sh = DisplayHeight(dpy, DefaultScreen(dpy));
    if (*x < 0) { *w += *x; *x = 0; }
    if (*y < 0) { *h += *y; *y = 0; }
    if (*x + *w > sw) *w = sw - *x;
    if (*y + *h > sh) *h = sh - *y;
    return *w > 0 && *h > 0;
}

/* Pixels of a w x h strip of the root window at (x, y) near the colour (v, v, v), +-3 per
 * channel; -1 when it cannot be read. */
static int pixels_near(Display *dpy, int x, int y, int w, int h, int v)
{
    XImage *image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, (unsigned)w, (unsigned)h,
                              AllPlanes, ZPixmap);
    if (!image)
        return -1;
    int count = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            unsigned long p = XGetPixel(image, i, j);
            int r = (int)((p & image->red_mask) >> 16), g = (int)((p & image->green_mask) >> 8),
                b = (int)(p & image->blue_mask);
            if (abs(r - v) <= 3 && abs(g - v) <= 3 && abs(b - v) <= 3)
                ++count;
        }
    XDestroyImage(image);
    return count;
}

static int painted_all_through(Display *dpy, Window top, int grey)
{
    int x, y, w, h;
    if (!window_area(dpy, top, &x, &y, &w, &h))
        return 0;
    const int greys = pixels_near(dpy, x, y + h / 2, w, 1, grey);
    return greys * 8 >= w && pixels_near(dpy, x + w / 2, y, 1, h, 0) == 0;
}

/* Threads of the process named by llvmpipe (llvmpipe-N). */
static int rasterizer_threads(pid_t pid)
{
    char path[64], name[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (!tasks)
        return -1;
    int count = 0;
    for (struct dirent *task; (task = readdir(tasks));) {
        if (task->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "/proc/%d/task/%.16s/comm", (int)pid, task->d_name);
        FILE *f = fopen(path, "r");
        if (!f)
            continue;
        if (fgets(name, sizeof name, f) && strncmp(name, "llvmpipe-", 9) == 0)
            ++count;
        fclose(f);
    }
    closedir(tasks);
    return count;
}

/* Runs the prepare step: /bin/sh -c command, with WP_WINDOW naming the window and WP_PID
 * the program. */
static int run_prepare(const char *command, Window top, pid_t program)
{
    char id[32], process[32];
    snprintf(id, sizeof id, "0x%lx", (unsigned long)top);
    snprintf(process, sizeof process, "%d", (int)program);
    pid_t pid = fork();
    if (pid == 0) {
        setenv("WP_WINDOW", id, 1);
        setenv("WP_PID", process, 1);
        execl("/bin/sh", "sh", "-c", command, (char *)NULL);
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return 0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/* Frames presented: Damage on the top-level window and every window below it, one report
 * per drawing operation (a buffer swap is one image put), counted per window. Drawing into
 * a window is reported on its ancestors too, so only windows without children count. */
enum { MAX_TRACKED = 64 };
typedef struct {
    Window window;
    Damage damage;
    long reports;
    int innermost;
} TrackedWindow;
typedef struct {
    TrackedWindow windows[MAX_TRACKED];
    int count;
    int event_base;
} FrameCounter;

static void track_tree(FrameCounter *counter, Display *dpy, Window window)
{
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (!XQueryTree(dpy, window, &root, &parent, &children, &n))
        return;
    if (counter->count < MAX_TRACKED) {
        TrackedWindow *tracked = &counter->windows[counter->count++];
        tracked->window = window;
        tracked->damage = XDamageCreate(dpy, window, XDamageReportRawRectangles);
        tracked->reports = 0;
        tracked->innermost = n == 0;
    }
    for (unsigned int i = 0; i < n; ++i)
        track_tree(counter, dpy, children[i]);
    if (children)
        XFree(children);
}

/* Counts the reports that end a drawing operation (the last rectangle of each). */
static void count_reports(FrameCounter *counter, Display *dpy, double ms)
{
    const double end = now_ms() + ms;
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type != counter->event_base + XDamageNotify)
                continue;
            const XDamageNotifyEvent *report = (const XDamageNotifyEvent *)&ev;
            for (int i = 0; !report->more && i < counter->count; ++i)
                if (counter->windows[i].damage == report->damage)
                    ++counter->windows[i].reports;
        }
        const double left = end - now_ms();
        if (left <= 0)
            break;
        struct pollfd connection = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&connection, 1, left < 20 ? (int)left + 1 : 20);
    }
}

static const TrackedWindow *most_drawn(const FrameCounter *counter)
{
    const TrackedWindow *best = NULL;
    for (int i = 0; i < counter->count; ++i)
        if (counter->windows[i].innermost &&
            (!best || counter->windows[i].reports > best->reports))
            best = &counter->windows[i];
    return best;
}

static void send_close(Display *dpy, Window top)
{
    XEvent ev;
    memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = top;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, top, False, NoEventMask, &ev);
    XSync(dpy, False);
}

int main(int argc, char **argv)
{
    double settle = 1000, cpu_window = 10000;
    const char *prepare = NULL;
    int grey = 173, i = 1;
    pid_t server = 0;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (i + 1 >= argc)
            break;
        if (strcmp(argv[i], "--settle") == 0)
            settle = atof(argv[++i]);
        else if (strcmp(argv[i], "--cpu") == 0)
            cpu_window = atof(argv[++i]);
        else if (strcmp(argv[i], "--grey") == 0)
            grey = atoi(argv[++i]);
        else if (strcmp(argv[i], "--prepare") == 0)
            prepare = argv[++i];
        else if (strcmp(argv[i], "--server") == 0)
            server = (pid_t)atoi(argv[++i]);
    }
    if (i + 1 >= argc) {
        fprintf(stderr,
                "usage: %s [--settle MS] [--cpu MS] [--grey V] [--server PID] [--prepare CMD] -- "
                "PROGRAM [ARGS...]\n",
                argv[0]);
        return 1;
    }
    char **program = argv + i + 1;
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "probe: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(program[0], program);
        _exit(127);
    }
    if (pid < 0)
        return 1;

    /* The program's top-level window: the first one mapped on this private display that
     * is not override-redirect. */
    Window top = 0;
    double first = -1;
    int status = 0, ended = 0;
    while (now_ms() - start < 60000) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !top && !ev.xmap.override_redirect &&
                ev.xmap.event == root)
                top = ev.xmap.window;
        }
        if (top && painted_all_through(dpy, top, grey)) {
            first = now_ms() - start;
            break;
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            ended = 1;
            break;
        }
        sleep_ms(2);
    }
    if (first < 0) {
        fprintf(stderr, "probe: %s showed no painted frame (%s)\n", program[0],
                ended ? "it ended" : "timed out");
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        return 1;
    }
    printf("first_frame_ms=%.1f\n", first);
    printf("window=0x%lx\n", (unsigned long)top);
    fflush(stdout);

    if (prepare && !run_prepare(prepare, top, pid)) {
        fprintf(stderr, "probe: the prepare step failed: %s\n", prepare);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
    }
    sleep_ms(settle);
    FrameCounter counter = {.count = 0};
    int damage_error = 0;
    const int damage = XDamageQueryExtension(dpy, &counter.event_base, &damage_error);
    if (damage)
        track_tree(&counter, dpy, top);
    XSync(dpy, False);
    const long long ticks0 = cpu_ticks(pid), server0 = server ? cpu_ticks(server) : -1;
    const double wall0 = now_ms();
    count_reports(&counter, dpy, cpu_window);
    const long long ticks1 = cpu_ticks(pid), server1 = server ? cpu_ticks(server) : -1;
    const double wall1 = now_ms();
    const double tick_s = 1.0 / (double)sysconf(_SC_CLK_TCK);
    const double cpu_s = (double)(ticks1 - ticks0) * tick_s;
    const double server_s = (double)(server1 - server0) * tick_s;
    const int server_counted = server0 >= 0 && server1 >= 0;
    if (ticks0 >= 0 && ticks1 >= 0)
        printf("cpu_core_fraction=%.4f\n", cpu_s / ((wall1 - wall0) / 1e3));
    if (server_counted)
        printf("server_cpu_core_fraction=%.4f\n", server_s / ((wall1 - wall0) / 1e3));
    const TrackedWindow *drawn = damage ? most_drawn(&counter) : NULL;
    if (drawn && drawn->reports > 0) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, drawn->window, &a))
            printf("view=%dx%d\n", a.width, a.height);
        printf("frames=%ld\n", drawn->reports);
        printf("frames_per_s=%.2f\n", drawn->reports / ((wall1 - wall0) / 1e3));
        if (ticks0 >= 0 && ticks1 >= 0)
            printf("cpu_ms_per_frame=%.3f\n", cpu_s * 1e3 / drawn->reports);
        if (server_counted)
            printf("server_cpu_ms_per_frame=%.3f\n", server_s * 1e3 / drawn->reports);
    }
    printf("vm_hwm_kb=%ld\n", status_kb(pid, "VmHWM"));
    printf("vm_rss_kb=%ld\n", status_kb(pid, "VmRSS"));
    printf("threads=%ld\n", status_kb(pid, "Threads"));
    printf("rasterizer_threads=%d\n", rasterizer_threads(pid));
    fflush(stdout);

    send_close(dpy, top);
    int exit_status = -1;
    const double asked = now_ms();
    while (now_ms() - asked < 10000) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        sleep_ms(5);
    }
    if (exit_status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    printf("exit_status=%d\n", exit_status);
    XCloseDisplay(dpy);
    return exit_status == 0 ? 0 : 1;
}
