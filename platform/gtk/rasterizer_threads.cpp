/*
 * Sets LP_NUM_THREADS from a pixel count and the number of online processors. One entry point
 * opens the X display briefly to measure its screen, the other reads the monitors of a display GDK
 * has already opened; both leave an existing value alone, even an empty one, so the first value
 * set also stands for later calls.
 */
#include "platform/gtk/rasterizer_threads.h"

#include <X11/Xlib.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform::gtk {
namespace {

// The display GTK's option parser will take, or null for DISPLAY.
const char* DisplayArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    // A trailing --display without a value is passed over.
    if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc) return argv[i + 1];
    if (std::strncmp(argv[i], "--display=", 10) == 0) return argv[i] + 10;
  }
  return nullptr;
}

// Width times height of the display's default screen; 0 when it cannot be opened.
long ScreenPixels(const char* displayName) {
  Display* display = XOpenDisplay(displayName);
  if (display == nullptr) return 0;
  const int screen = DefaultScreen(display);
  const long pixels = long{DisplayWidth(display, screen)} * DisplayHeight(display, screen);
  XCloseDisplay(display);
  return pixels;
}

// Width times height of the display's largest monitor in device pixels; 0 without one.
long LargestMonitorPixels(GdkDisplay* display) {
  long largest = 0;
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    const long scale = gdk_monitor_get_scale_factor(monitor);
    // The geometry is in logical pixels, so the scale counts once for each direction: 1920x1080 at
    // scale 2 gives 8294400.
    largest = std::max(largest, long{area.width} * area.height * scale * scale);
  }
  return largest;
}

void SetThreadsFor(long screenPixels) {
  // Zero means the size is unknown; without this return it would count as a small screen and set 0
  // threads.
  if (screenPixels == 0) return;
  const int threads = RasterizerThreadsFor(screenPixels, sysconf(_SC_NPROCESSORS_ONLN));
  g_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), TRUE);
}

}  // namespace

int RasterizerThreadsFor(long screenPixels, long processors) {
  if (screenPixels <= kNoThreadsScreenPixels) return 0;
  const long threads =
      screenPixels <= kLargeScreenPixels ? kLargeScreenThreads : kVeryLargeScreenThreads;
  // One processor is left for the drawing thread. 1920x1080 allows 3 threads, but two processors
  // give 1; a failed count of -1 ends at 0.
  return static_cast<int>(std::clamp(processors - 1, 0L, threads));
}

void ChooseSoftwareRasterizerThreads(int argc, char** argv) {
  if (g_getenv("LP_NUM_THREADS") == nullptr) SetThreadsFor(ScreenPixels(DisplayArgument(argc, argv)));
}

void ChooseSoftwareRasterizerThreadsForMonitors(GdkDisplay* display) {
  if (g_getenv("LP_NUM_THREADS") == nullptr) SetThreadsFor(LargestMonitorPixels(display));
}

}  // namespace platform::gtk
