// GTK backend: the layer's GL calls over the display's binding (gl_binding.h). Formats are
// numbered from 1; setting a pane's format makes its drawing surface, once per pane.
#include "platform/gtk/gtk_platform.h"

#include "platform/gtk/gl_binding.h"

namespace platform::gtk {

int GtkBackend::ChoosePixelFormat(NativeHandle, const PixelFormatRequest& request) {
  return NearestPixelFormat(gl_->PixelFormats(), request);
}

// NOTE: a surface's native window fixes its format when it is made (an X window's visual),
// so the format takes effect by making the surface now.
bool GtkBackend::SetPixelFormat(NativeHandle window, int format) {
  PaneRecord* pane = FindPane(window);
  if (!pane) return false;
  if (pane->pixelFormat != 0) return pane->pixelFormat == format;
  if (format < 1 || format > static_cast<int>(gl_->PixelFormats().size())) return false;
  gtk_widget_realize(pane->widget);
  pane->surface = gl_->CreateSurface(pane->widget, pane->handle, format);
  if (!pane->surface) return false;
  pane->pixelFormat = format;
  return true;
}

NativeHandle GtkBackend::CreateGLContext(NativeHandle window) {
  PaneRecord* pane = FindPane(window);
  if (!pane || pane->pixelFormat == 0) return 0;
  std::unique_ptr<GlContext> context = gl_->CreateContext(pane->pixelFormat);
  if (!context) return 0;
  const NativeHandle handle = nextHandle_++;
  contexts_.emplace(handle, std::move(context));
  return handle;
}

bool GtkBackend::MakeCurrent(NativeHandle window, NativeHandle context) {
  if (window == 0 && context == 0) return gl_->ReleaseCurrent();
  PaneRecord* pane = FindPane(window);
  const auto found = contexts_.find(context);
  if (!pane || !pane->surface || found == contexts_.end()) return false;
  return gl_->MakeCurrent(*pane->surface, *found->second);
}

bool GtkBackend::DeleteGLContext(NativeHandle context) {
  return contexts_.erase(context) == 1;
}

bool GtkBackend::SwapBuffers(NativeHandle window) {
  PaneRecord* pane = FindPane(window);
  return pane && pane->surface && gl_->SwapBuffers(*pane->surface);
}

void* GtkBackend::GetProcAddress(const char* name) { return gl_->GetProcAddress(name); }

}  // namespace platform::gtk
