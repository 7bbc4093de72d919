// Win32 backend: icons from the program's 16-colour icon images, as HICONs made with
// CreateIconIndirect: a 32-bit colour bitmap and a monochrome mask (set = transparent).
#include "platform/win32/win32_platform.h"

#include <cstdlib>

namespace platform::win32 {
namespace {

const IconImage* Nearest(const IconResource& icon, int size) {
  const IconImage* nearest = nullptr;
  for (const IconImage& image : icon.images) {
    if (!nearest || std::abs(image.size - size) < std::abs(nearest->size - size)) nearest = &image;
  }
  return nearest;
}

HBITMAP ColourBitmap(const IconImage& image) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.size;
  info.bmiHeader.biHeight = -image.size;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const std::size_t count = static_cast<std::size_t>(image.size) * image.size;
  for (std::size_t i = 0; i < count && i < image.pixels.size(); ++i) {
    const bool clear = i < image.transparent.size() && image.transparent[i];
    pixels[i] = clear ? 0 : image.palette[image.pixels[i] & 15];  // 0x00RRGGBB is BGRA order
  }
  return bitmap;
}

// One bit per pixel, rows padded to 16 bits as monochrome bitmaps are.
HBITMAP MaskBitmap(const IconImage& image) {
  const int stride = (image.size + 15) / 16 * 2;
  std::vector<BYTE> bits(static_cast<std::size_t>(stride) * image.size, 0);
  for (int y = 0; y < image.size; ++y) {
    for (int x = 0; x < image.size; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.size + x;
      if (i < image.transparent.size() && image.transparent[i])
        bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return CreateBitmap(image.size, image.size, 1, 1, bits.data());
}

}  // namespace

HICON CreateIconFromImages(const IconResource* icon, int size) {
  const IconImage* image = icon ? Nearest(*icon, size) : nullptr;
  if (!image || image->size <= 0) return nullptr;
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = ColourBitmap(*image);
  info.hbmMask = MaskBitmap(*image);
  HICON made = info.hbmColor && info.hbmMask ? CreateIconIndirect(&info) : nullptr;
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return made;
}

}  // namespace platform::win32
