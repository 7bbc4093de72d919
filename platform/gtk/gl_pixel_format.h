// Choosing the pixel format nearest to a request, as plain data so the rule is tested
// without a display. glx_context.cpp reads the traits of every GLXFBConfig of the screen,
// egl_context.cpp those of every EGLConfig of the display.
#pragma once

#include <span>

#include "platform/seam/backend.h"

namespace platform::gtk {

struct PixelFormatTraits {
  bool usable;        // RGBA, draws to windows (on X11: has an X visual)
  bool doubleBuffer;
  int colorBits;      // red + green + blue
  int alphaBits;
  int depthBits;
  int stencilBits;
  bool slow;          // GLX_SLOW_CONFIG / EGL_SLOW_CONFIG caveat
  bool trueColor;     // TrueColor or DirectColor visual (always on Wayland)
  int samples;
};

// How far a format is from the request; 0 is an exact match. A missing buffer or too
// few bits cost far more than extra bits, and a wrong buffering mode most of all.
int PixelFormatDistance(const PixelFormatTraits& format, const PixelFormatRequest& request);

// The 1-based index of the nearest usable format (the first of equals); 0 when none is
// usable.
int NearestPixelFormat(std::span<const PixelFormatTraits> formats,
                       const PixelFormatRequest& request);

}  // namespace platform::gtk
