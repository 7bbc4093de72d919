// GTK backend: initialisation on the display GDK opens (Wayland or X11), shutdown and the
// registry that maps native handles to their records.
#include "platform/gtk/gtk_backend.h"

#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/lost_display.h"
#include "platform/gtk/no_display_message.h"
#include "platform/gtk/rasterizer_threads.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>

namespace platform {
namespace gtk {
// A held report is dropped when its window is gone or going. The GL binding is the
// display's: EGL on Wayland, GLX on X11.
GtkBackend::GtkBackend(GdkDisplay* display)
    : display_(display), wayland_(GDK_IS_WAYLAND_DISPLAY(display)), reports_([this](NativeHandle window) {
        const NativeWindow* record = Find(window);
        return record && !record->destroying;
      }) {
  gl_ = wayland_ ? CreateEglBinding(*this) : CreateGlxBinding(*this);
}

// Shutdown undoes init in reverse: contexts, then windows (children before frames), then
// the GL binding. The core's sink may already be gone, so nothing is reported from here on.
GtkBackend::~GtkBackend() {
  reports_.Discard();
  gl_->ReleaseCurrent();
  contexts_.clear();
  while (!windows_.empty()) DestroyNativeWindow(windows_.rbegin()->first);
  gl_.reset();
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

bool OnWayland(GtkWidget* widget) { return GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(widget)); }

void GtkBackend::SetEvents(BackendEvents* events) {
  reports_.SetEvents(events);
}

Display* GtkBackend::xDisplay() const { return GDK_DISPLAY_XDISPLAY(display_); }

NativeHandle GtkBackend::Register(std::unique_ptr<NativeWindow> record) {
  const NativeHandle handle = nextHandle_++;
  record->backend = this;
  record->handle = handle;
  if (record->kind == NativeKind::Frame) record->frame = handle;
  windows_.emplace(handle, std::move(record));
  return handle;
}

NativeWindow* GtkBackend::Find(NativeHandle handle) const {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : found->second.get();
}

void GtkBackend::ForEachPane(NativeHandle frame,
                             const std::function<void(PaneRecord&)>& visit) {
  for (auto& [handle, record] : windows_) {
    if (record->kind == NativeKind::Pane && record->frame == frame)
      visit(*static_cast<PaneRecord*>(record.get()));
  }
}

FrameRecord* GtkBackend::FindFrame(NativeHandle handle) const {
  NativeWindow* record = Find(handle);
  return record && record->kind == NativeKind::Frame ? static_cast<FrameRecord*>(record)
                                                     : nullptr;
}

PaneRecord* GtkBackend::FindPane(NativeHandle handle) const {
  NativeWindow* record = Find(handle);
  return record && record->kind == NativeKind::Pane ? static_cast<PaneRecord*>(record)
                                                    : nullptr;
}

StatusBarRecord* GtkBackend::FindStatusBar(NativeHandle handle) const {
  NativeWindow* record = Find(handle);
  return record && record->kind == NativeKind::StatusBar
             ? static_cast<StatusBarRecord*>(record)
             : nullptr;
}

GtkWindow* GtkBackend::OwnerWindow(NativeHandle owner) const {
  if (const NativeWindow* record = Find(owner)) {
    if (const FrameRecord* frame = FindFrame(record->frame)) return GTK_WINDOW(frame->widget);
  }
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->second->kind == NativeKind::Frame && !it->second->destroying)
      return GTK_WINDOW(it->second->widget);
  }
  return nullptr;
}

}  // namespace gtk

// NOTE: GDK opens a Wayland display where one answers and GDK_BACKEND allows it, else an X
// display. llvmpipe's thread count is chosen before the driver makes its screen: on X11
// before gtk_init, which makes it already; on Wayland after it, from GDK's monitors, as
// the driver's screen waits for the view's first EGL call.
std::unique_ptr<Backend> CreateGtkBackend(int& argc, char**& argv, std::string& error) {
  const bool waylandFirst = gtk::WaylandDisplayAnswers();
  if (!waylandFirst) gtk::ChooseSoftwareRasterizerThreads(argc, argv);
  gtk::UseProgramLanguageForToolkitTexts();
  gdk_set_allowed_backends("wayland,x11");
  if (!gtk_init_check(&argc, &argv)) {
    error = gtk::NoDisplayMessage(gtk::DisplaysFromEnvironment());
    return nullptr;
  }
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    gtk::ChooseSoftwareRasterizerThreadsForMonitors(display);
  } else if (!GDK_IS_X11_DISPLAY(display)) {
    error = "GTK: the default display is neither a Wayland nor an X11 display";
    return nullptr;
  } else if (waylandFirst) {
    gtk::ChooseSoftwareRasterizerThreads(argc, argv);  // GDK fell back to X11 after all
  }
  gtk::EndOnLostDisplay(display);
  return std::make_unique<gtk::GtkBackend>(display);
}

}  // namespace platform
