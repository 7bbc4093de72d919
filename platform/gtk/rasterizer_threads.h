// How many rasterizer threads Mesa's software driver (llvmpipe) runs, chosen before the
// driver makes its screen, when it reads LP_NUM_THREADS once: on X11 GTK's start-up makes
// it already, on Wayland the view's first EGL call.
// The threads are safe because the view keeps fence syncs against llvmpipe's fence race
// (view/kept_syncs.h). Each thread costs CPU at every flush (the view flushes after every
// band, 37 times a frame), so they run only where one thread cannot keep Phong at the
// display's pace: docs/benchmarks.md has the figures.
#pragma once

#include <gdk/gdk.h>

namespace platform::gtk {

// The rule, as plain data: no threads (the drawing thread rasterizes) on a screen of at
// most 1280x1024 pixels, where that thread alone keeps every mode at the display's pace;
// kLargeScreenThreads on one of up to 2560x1600, kVeryLargeScreenThreads on a larger one
// (3840x2160: the fewest that keep Phong there at the display's pace), never more than
// the processors beyond the drawing thread's.
inline constexpr long kNoThreadsScreenPixels = 1280L * 1024L;
inline constexpr long kLargeScreenPixels = 2560L * 1600L;
inline constexpr int kLargeScreenThreads = 3;
inline constexpr int kVeryLargeScreenThreads = 5;
int RasterizerThreadsFor(long screenPixels, long processors);

// Sets LP_NUM_THREADS by the rule for the X screen GTK will open (--display NAME or
// --display=NAME among the arguments, else DISPLAY); a value the user set is kept, and
// nothing is set when the display cannot be opened.
void ChooseSoftwareRasterizerThreads(int argc, char** argv);

// Sets LP_NUM_THREADS by the rule for the largest of the display's monitors, in device
// pixels (a window is maximised on one of them); a value the user set is kept, and
// nothing is set when the display has no monitor.
void ChooseSoftwareRasterizerThreadsForMonitors(GdkDisplay* display);

}  // namespace platform::gtk
