/*
 * Scores each usable pixel format by weighted penalties against the request and picks the lowest
 * total, so an imperfect format is still chosen when nothing closer exists.
 */
#include "platform/gtk/gl_pixel_format.h"

#include <climits>

namespace platform::gtk {
namespace {

// Bits short of the request weigh `shortWeight` each, bits beyond it `extraWeight`.
int BitsDistance(int have, int want, int shortWeight, int extraWeight) {
  // With weights 1000 and 10, 16 bits against a wanted 24 cost 8000, while 32 bits cost only 80.
  return have < want ? (want - have) * shortWeight : (have - want) * extraWeight;
}

}  // namespace

int PixelFormatDistance(const PixelFormatTraits& format, const PixelFormatRequest& request) {
  int distance = 0;
  if (format.doubleBuffer != request.doubleBuffer) distance += 1'000'000;
  if (format.slow) distance += 100'000;
  if (!format.trueColor) distance += 50'000;
  distance += BitsDistance(format.colorBits, request.colorBits, 1000, 10);
  distance += BitsDistance(format.depthBits, request.depthBits, 100, 1);
  distance += BitsDistance(format.alphaBits, request.alphaBits, 100, 5);
  distance += BitsDistance(format.stencilBits, request.stencilBits, 100, 2);
  // Samples count against a format whatever the request: 4 cost 200, as much as two missing depth
  // bits.
  distance += format.samples * 50;
  return distance;
}

int NearestPixelFormat(std::span<const PixelFormatTraits> formats,
                       const PixelFormatRequest& request) {
  int nearest = 0;
  int nearestDistance = INT_MAX;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (!formats[i].usable) continue;
    const int distance = PixelFormatDistance(formats[i], request);
    // Strict comparison keeps the earliest of equally distant formats.
    if (distance < nearestDistance) {
      nearest = static_cast<int>(i) + 1;
      nearestDistance = distance;
    }
  }
  // Still 0 when no format was usable, since real numbers start at 1.
  return nearest;
}

}  // namespace platform::gtk
