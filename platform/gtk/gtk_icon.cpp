// GTK backend: 16-colour icon images (palette, indices, transparency mask) as RGBA
// GdkPixbufs for window icons and dialog icon controls.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {
namespace {

// Reads the pixel and mask arrays unchecked, so callers test IsComplete first. The caller owns the
// returned reference.
GdkPixbuf* PixbufFromImage(const IconImage& image) {
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, image.size, image.size);
  guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  for (int y = 0; y < image.size; ++y) {
    // Rows start at the pixbuf's stride, which may exceed size * 4 because of padding.
    guchar* out = rows + y * stride;
    for (int x = 0; x < image.size; ++x, out += 4) {
      const std::size_t at = static_cast<std::size_t>(y * image.size + x);
      // The mask keeps the index within 16 colours: a stored 0x1F reads entry 15. Entries hold red
      // in bits 16-23, then green, then blue.
      const std::uint32_t rgb = image.palette[image.pixels[at] & 0x0F];
      out[0] = static_cast<guchar>(rgb >> 16);
      out[1] = static_cast<guchar>(rgb >> 8);
      out[2] = static_cast<guchar>(rgb);
      out[3] = image.transparent[at] ? 0 : 255;
    }
  }
  return pixbuf;
}

bool IsComplete(const IconImage& image) {
  const auto count = static_cast<std::size_t>(image.size * image.size);
  return image.size > 0 && image.pixels.size() >= count && image.transparent.size() >= count;
}

}  // namespace

// Incomplete images are skipped, so the result may be shorter than the resource's list or empty.
// The caller must unref each pixbuf.
std::vector<GdkPixbuf*> CreateIconPixbufs(const IconResource& icon) {
  std::vector<GdkPixbuf*> pixbufs;
  for (const IconImage& image : icon.images) {
    if (IsComplete(image)) pixbufs.push_back(PixbufFromImage(image));
  }
  return pixbufs;
}

void SetWindowIcon(GtkWindow* window, const IconResource& icon) {
  std::vector<GdkPixbuf*> pixbufs = CreateIconPixbufs(icon);
  GList* list = nullptr;
  for (GdkPixbuf* pixbuf : pixbufs) list = g_list_append(list, pixbuf);
  gtk_window_set_icon_list(window, list);
  g_list_free(list);
  // The window holds its own references to the icons, so the ones made here are dropped.
  for (GdkPixbuf* pixbuf : pixbufs) g_object_unref(pixbuf);
}

// Only an exact size matches, nothing is scaled; null when no complete image has it. The caller
// owns the result.
GdkPixbuf* CreateIconPixbuf(const IconResource& icon, int size) {
  for (const IconImage& image : icon.images) {
    if (image.size == size && IsComplete(image)) return PixbufFromImage(image);
  }
  return nullptr;
}

}  // namespace platform::gtk
