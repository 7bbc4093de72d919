/* xsend-close WINDOW-ID
 *
 * Asks a top-level window to close the way a window manager's close box does:
 * sends it a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. The
 * window's owner decides what happens; nothing is destroyed here.
 *
 * Exit status: 0 sent, 1 bad usage or no display, 2 the window does not take
 * part in WM_DELETE_WINDOW (a close box would do nothing useful there). */
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <stdio.h>
#include <stdlib.h>

static int ignore_errors(Display *dpy, XErrorEvent *ev)
{
    (void)dpy;
    (void)ev;
    return 0;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 1;
    }
    char *end = NULL;
    unsigned long id = strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || id == 0) {
        fprintf(stderr, "%s: not a window id: %s\n", argv[0], argv[1]);
        return 1;
    }
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "%s: cannot open display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window win = (Window)id;
    Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);

    Atom *list = NULL;
    int count = 0;
    int takes_part = 0;
    if (XGetWMProtocols(dpy, win, &list, &count)) {
        for (int i = 0; i < count; ++i)
            if (list[i] == del)
                takes_part = 1;
        XFree(list);
    }
    if (!takes_part) {
        fprintf(stderr, "%s: window 0x%lx does not list WM_DELETE_WINDOW\n", argv[0], id);
        XCloseDisplay(dpy);
        return 2;
    }

    XEvent ev = {0};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)del;
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, win, False, NoEventMask, &ev);
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return 0;
}
