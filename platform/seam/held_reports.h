// The reports a backend makes, held back while the core is outside its loop. A window
// system reports from inside calls the core makes (Win32 sends WM_SIZE from ShowWindow,
// GTK allocates from gtk_widget_show), when no handler may run; such reports wait until the
// core next calls Wait or DispatchInput (or, on Win32, a system loop's tick), and are
// delivered then, in order, less those about windows destroyed meanwhile. Shared by the
// backends (platform/gtk, platform/win32); no window-system header.
#pragma once

#include <functional>
#include <vector>

#include "platform/seam/backend.h"

namespace platform {

// A sink that drops every report: what a backend reports to before the core installs its
// own and after it is gone, so no report needs a null check.
BackendEvents& DiscardEvents();

class HeldReports {
 public:
  using Report = std::function<void(BackendEvents&)>;
  // Whether a window still takes reports (it exists and is not being destroyed).
  using WindowAlive = std::function<bool(NativeHandle)>;

  explicit HeldReports(WindowAlive alive) : alive_(std::move(alive)) {}
  HeldReports(const HeldReports&) = delete;
  HeldReports& operator=(const HeldReports&) = delete;

  // Null installs DiscardEvents().
  void SetEvents(BackendEvents* events) { events_ = events ? events : &DiscardEvents(); }
  BackendEvents& Events() const { return *events_; }

  // Open while the backend dispatches for the core (Wait, DispatchInput, a system loop's
  // tick): reports made meanwhile are delivered at once. Scopes nest.
  class DispatchScope {
   public:
    explicit DispatchScope(HeldReports& reports) : reports_(reports) { ++reports_.depth_; }
    ~DispatchScope() { --reports_.depth_; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

   private:
    HeldReports& reports_;
  };

  // Delivers the report about `window` now inside a scope, else holds it.
  void Make(NativeHandle window, Report report);
  // Delivers the held reports in order, skipping those whose window is gone; true when
  // any were held. Reports a delivered one makes are delivered at once (a scope is open).
  bool Flush();
  bool AnyHeld() const { return !held_.empty(); }
  // Drops what is held and installs DiscardEvents() (the backend shuts down).
  void Discard();

 private:
  struct Held {
    NativeHandle window;
    Report report;
  };

  WindowAlive alive_;
  BackendEvents* events_ = &DiscardEvents();
  int depth_ = 0;
  std::vector<Held> held_;
};

}  // namespace platform
