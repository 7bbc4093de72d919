// GTK backend: initialisation on the X11 backend, shutdown and the registry that maps
// native handles to their records.
#include "platform/gtk/gtk_backend.h"

#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/no_display_message.h"
#include "platform/gtk/rasterizer_threads.h"

#include <gdk/gdkx.h>
#include <unistd.h>

#include <cstdio>

namespace platform {
namespace gtk {
// A held report is dropped when its window is gone or going.
GtkBackend::GtkBackend(GdkDisplay* display)
    : display_(display), reports_([this](NativeHandle window) {
        const NativeWindow* record = Find(window);
        return record && !record->destroying;
      }) {}

// Shutdown undoes init in reverse: contexts, then windows (children before frames).
// The core's sink may already be gone, so nothing is reported from here on.
GtkBackend::~GtkBackend() {
  reports_.Discard();
  if (glXGetCurrentContext()) glXMakeContextCurrent(xDisplay(), None, None, nullptr);
  for (auto& [handle, context] : contexts_) glXDestroyContext(xDisplay(), context->context);
  contexts_.clear();
  while (!windows_.empty()) DestroyNativeWindow(windows_.rbegin()->first);
  RemoveSurfaceFilter();
  if (pixelFormatList_) XFree(pixelFormatList_);
  while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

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

namespace {
// GDK ends the program with status 1 when the X connection breaks, but says why only in
// its debug output; one line on standard error tells the user, as the missing display is
// told.
XIOErrorHandler gdkIOErrorHandler = nullptr;

int ReportLostDisplay(Display* display) {
  std::fprintf(stderr, "%s: %s\n", g_get_prgname(), gtk::LostDisplayMessage(DisplayString(display)).c_str());
  if (gdkIOErrorHandler) gdkIOErrorHandler(display);
  _exit(1);
}
}  // namespace

// NOTE: GDK is limited to X11 before gtk_init, because GLX needs an X display; on a
// Wayland desktop the program then runs through XWayland. llvmpipe's thread count is
// chosen before it too, because gtk_init already makes the driver's screen.
std::unique_ptr<Backend> CreateGtkBackend(int& argc, char**& argv, std::string& error) {
  gtk::ChooseSoftwareRasterizerThreads(argc, argv);
  gtk::UseProgramLanguageForToolkitTexts();
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) {
    error = gtk::NoDisplayMessage(g_getenv("DISPLAY"));
    return nullptr;
  }
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) {
    error = "GTK: the default display is not an X11 display";
    return nullptr;
  }
  // A server without GLX offers no pixel format; the view says so in its own message.
  gdkIOErrorHandler = XSetIOErrorHandler(ReportLostDisplay);
  return std::make_unique<gtk::GtkBackend>(display);
}

}  // namespace platform
