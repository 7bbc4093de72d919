// How windows are kept within the work area of their monitor (the screen less its panels),
// shared by the backends: the width at which a message box's text wraps, the place and
// size a window keeps on the monitor, and the largest dialog font at which a dialog fits.
// Pixels are the backend's own units; nothing here includes a toolkit header.
#pragma once

#include <algorithm>

namespace platform {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A message box is at most 5/8 of the work area wide, as the system's boxes on Windows
// are, and wider text wraps. On a narrow screen that would leave a few characters a line,
// so there it may take up to kNarrowScreenMessageBoxWidth, or the whole width.
inline constexpr int kNarrowScreenMessageBoxWidth = 400;
inline constexpr int MessageBoxWidthLimit(const ScreenRect& workArea) {
  const int width = std::max(workArea.width, 0);
  return std::max(width * 5 / 8, std::min(width, kNarrowScreenMessageBoxWidth));
}

// The window shrunk to the work area where it is larger, then moved the least that brings
// all of it into view. A window that fits where it is stays as it is, and so does every
// window when no work area is known (an empty one).
inline constexpr ScreenRect KeepWithinWorkArea(ScreenRect window, const ScreenRect& workArea) {
  if (workArea.width <= 0 || workArea.height <= 0) return window;
  window.width = std::clamp(window.width, 0, workArea.width);
  window.height = std::clamp(window.height, 0, workArea.height);
  window.x = std::clamp(window.x, workArea.x, workArea.x + workArea.width - window.width);
  window.y = std::clamp(window.y, workArea.y, workArea.y + workArea.height - window.height);
  return window;
}

// Whether a window of that size fits the work area (any size does when none is known).
inline constexpr bool FitsWorkArea(int width, int height, const ScreenRect& workArea) {
  const ScreenRect window{workArea.x, workArea.y, width, height};
  return KeepWithinWorkArea(window, workArea) == window;
}

// The smallest font a dialog is shrunk to when its designed size does not fit the screen.
inline constexpr int kSmallestDialogPointSize = 6;

// The largest point size from the designed one down to kSmallestDialogPointSize at which
// `fits(pointSize)` holds; the smallest when none does. A dialog laid out in dialog units
// shrinks with its font, so a template too large for a small screen keeps its layout.
template <class Fits>
int LargestFittingPointSize(int designed, Fits fits) {
  int size = designed;
  while (size > kSmallestDialogPointSize && !fits(size)) --size;
  return size;
}

}  // namespace platform
