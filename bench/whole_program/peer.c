/* vantorel_peer: the smallest program with the same window and GL set-up as Vantorel.
 *
 * GTK 3 on X11, one 640x480 GtkWindow whose client area carries a child X window with a
 * GLX visual and a compatibility-profile context (glXCreateContextAttribsARB when the
 * server has GLX_ARB_create_context_profile, else glXCreateNewContext). On every tick of
 * GTK's frame clock it clears to the grey Vantorel clears to and swaps. Closing the
 * window ends it with status 0. It is the yardstick of the whole-program measurements. */
#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <string.h>

#ifndef GLX_CONTEXT_PROFILE_MASK_ARB
#define GLX_CONTEXT_PROFILE_MASK_ARB 0x9126
#define GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB 0x00000002
#endif

typedef GLXContext (*CreateContextAttribs)(Display *, GLXFBConfig, GLXContext, Bool,
                                           const int *);

/* Shared by the GTK callbacks. on_realize fills them in and on_unrealize clears context and
   surface, whose null values tell on_tick and on_size_allocate that there is nothing to draw to or
   resize. */
static Display *xdisplay;
static GLXFBConfig config;
static GLXContext context;
static Window surface;
/* Kept at 1 or more, since X refuses a window with a zero side. */
static int width = 1, height = 1;

/* Matches whole names only: a hit must start the list or follow a space, and end at a space or the
   end of the list. Plain strstr would find GLX_ARB_create_context inside
   GLX_ARB_create_context_profile. A null list gives 0. */
static int has_extension(const char *list, const char *name)
{
    size_t length = strlen(name);
    for (const char *at = list ? strstr(list, name) : NULL; at; at = strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return 1;
    return 0;
}

/* A double-buffered RGBA window config with a depth buffer, as the program asks for. */
static int choose_config(void)
{
    const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR,
                              GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                              GLX_DEPTH_SIZE, 16, GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig *configs = glXChooseFBConfig(xdisplay, DefaultScreen(xdisplay), attributes, &count);
    if (!configs || count == 0)
        return 0;
    /* Takes the first match in the order GLX sorts them, without further ranking. The handle
       outlives the array freed next. */
    config = configs[0];
    XFree(configs);
    return 1;
}

static GLXContext create_context(void)
{
    const char *extensions = glXQueryExtensionsString(xdisplay, DefaultScreen(xdisplay));
    /* The extension string is asked first because glXGetProcAddressARB can return a pointer even
       for a function the server does not support. */
    if (has_extension(extensions, "GLX_ARB_create_context_profile")) {
        CreateContextAttribs create = (CreateContextAttribs)glXGetProcAddressARB(
            (const GLubyte *)"glXCreateContextAttribsARB");
        const int attributes[] = {GLX_CONTEXT_PROFILE_MASK_ARB,
                                  GLX_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB, None};
        GdkDisplay *display = gdk_display_get_default();
        /* A refused context is reported as an X error, which would otherwise reach GDK's handler
           and end the program before the fallback is tried. */
        gdk_x11_display_error_trap_push(display);
        GLXContext made = create ? create(xdisplay, config, NULL, True, attributes) : NULL;
        /* The pop stands first so that it runs even when made is null; the other way round, the
           trap would stay in place. */
        if (gdk_x11_display_error_trap_pop(display) == 0 && made)
            return made;
    }
    return glXCreateNewContext(xdisplay, config, GLX_RGBA_TYPE, NULL, True);
}

static void on_realize(GtkWidget *area, gpointer data)
{
    (void)data;
    xdisplay = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(area));
    if (!choose_config()) {
        g_printerr("vantorel_peer: no GLX config\n");
        gtk_main_quit();
        return;
    }
    XVisualInfo *visual = glXGetVisualFromFBConfig(xdisplay, config);
    GdkWindow *own = gtk_widget_get_window(area);
    /* A child GdkWindow in GTK 3 normally has no X window of its own; this gives the area one to
       serve as the parent of the GL surface. */
    gdk_window_ensure_native(own);
    Window parent = GDK_WINDOW_XID(own);
    XSetWindowAttributes attributes;
    memset(&attributes, 0, sizeof attributes);
    /* The GLX visual may differ from the parent's in type or depth, so colormap and border pixel
       are both given; the inherited defaults could make XCreateWindow fail with BadMatch. */
    attributes.colormap = XCreateColormap(xdisplay, parent, visual->visual, AllocNone);
    attributes.border_pixel = 0;
    attributes.event_mask = ExposureMask;
    GtkAllocation allocation;
    /* An allocation that came before realize found no surface to resize, so the size is read again
       here. */
    gtk_widget_get_allocation(area, &allocation);
    width = allocation.width > 0 ? allocation.width : 1;
    height = allocation.height > 0 ? allocation.height : 1;
    surface = XCreateWindow(xdisplay, parent, 0, 0, (unsigned)width, (unsigned)height, 0,
                            visual->depth, InputOutput, visual->visual,
                            CWColormap | CWBorderPixel | CWEventMask, &attributes);
    XFree(visual);
    /* GTK does not know this window, so showing the widgets does not map it. */
    XMapWindow(xdisplay, surface);
    context = create_context();
    if (!context) {
        g_printerr("vantorel_peer: no GL context\n");
        gtk_main_quit();
    }
}

static void on_size_allocate(GtkWidget *area, GdkRectangle *allocation, gpointer data)
{
    (void)area;
    (void)data;
    width = allocation->width > 0 ? allocation->width : 1;
    height = allocation->height > 0 ? allocation->height : 1;
    /* Before realize and after unrealize only the size is stored. */
    if (surface)
        XResizeWindow(xdisplay, surface, (unsigned)width, (unsigned)height);
}

static gboolean on_tick(GtkWidget *area, GdkFrameClock *clock, gpointer data)
{
    (void)area;
    (void)clock;
    (void)data;
    /* Returning G_SOURCE_CONTINUE keeps the callback installed, so drawing starts on the first
       tick that finds a context. */
    if (!context)
        return G_SOURCE_CONTINUE;
    glXMakeCurrent(xdisplay, surface, context);
    /* Set on every tick, so a new size takes effect without GL calls in on_size_allocate. */
    glViewport(0, 0, width, height);
    /* 0.68 * 255 = 173.4, which is 173 in an 8-bit channel, the probe's default grey. */
    glClearColor(0.68f, 0.68f, 0.68f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(xdisplay, surface);
    return G_SOURCE_CONTINUE;
}

static void on_unrealize(GtkWidget *area, gpointer data)
{
    (void)area;
    (void)data;
    /* The context is released first, because GLX puts off destroying one that is still current,
       and it goes before the window it draws to. */
    if (context) {
        glXMakeCurrent(xdisplay, None, NULL);
        glXDestroyContext(xdisplay, context);
        context = NULL;
    }
    if (surface) {
        XDestroyWindow(xdisplay, surface);
        surface = 0;
    }
}

int main(int argc, char **argv)
{
    /* Has to come before gtk_init, which opens the display. The Xlib and GLX calls here need the
       X11 backend, and in a Wayland session GDK could pick the other one. */
    gdk_set_allowed_backends("x11");
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "vantorel_peer");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    GtkWidget *area = gtk_drawing_area_new();
    /* Connected before gtk_widget_show_all, which realizes the area and so triggers on_realize. */
    g_signal_connect(area, "realize", G_CALLBACK(on_realize), NULL);
    g_signal_connect(area, "unrealize", G_CALLBACK(on_unrealize), NULL);
    g_signal_connect(area, "size-allocate", G_CALLBACK(on_size_allocate), NULL);
    gtk_widget_add_tick_callback(area, on_tick, NULL, NULL);
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
