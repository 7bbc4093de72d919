// Icon images written as text, one character per pixel, decoded at compile time into the
// palette indices and transparency mask that platform::IconImage points at.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/seam/resources.h"

namespace vantorel::res {

// Rows from the top, Size characters each: '.' is a transparent pixel (index 0 under the
// mask), '0'..'9' and 'A'..'F' index the 16-colour palette. Any other character, or art of
// the wrong length, does not compile.
template <int Size>
struct IconArt {
  static constexpr std::size_t kPixelCount = static_cast<std::size_t>(Size) * Size;

  std::array<std::uint8_t, kPixelCount> pixels{};
  std::array<bool, kPixelCount> transparent{};

  consteval explicit IconArt(const char (&art)[kPixelCount + 1]) {
    for (std::size_t i = 0; i < kPixelCount; ++i) {
      const char c = art[i];
      if (c == '.') {
        transparent[i] = true;
      } else {
        pixels[i] = PaletteIndex(c);
      }
    }
  }

  constexpr platform::IconImage Image(std::span<const std::uint32_t, 16> palette) const {
    return {Size, palette, pixels, transparent};
  }

 private:
  static consteval std::uint8_t PaletteIndex(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    throw "icon art holds a character that is neither '.' nor a hex digit";
  }
};

}  // namespace vantorel::res
