/*
 * Queues reports as closures and replays them later: the scope depth decides whether Make runs a
 * report or stores it, and Flush raises that depth while replaying.
 */
#include "platform/seam/held_reports.h"

namespace platform {
namespace {

class DiscardingEvents final : public BackendEvents {
 public:
  void Resized(NativeHandle, int, int) override {}
  void Damaged(NativeHandle) override {}
  void FrameDue(NativeHandle) override {}
  void CloseRequested(NativeHandle) override {}
  void Command(NativeHandle, CommandId) override {}
  void MenuPopupOpening(NativeHandle, int) override {}
  void MenuItemSelected(NativeHandle, CommandId) override {}
  void SystemLoopIdle() override {}
};

}  // namespace

BackendEvents& DiscardEvents() {
  static DiscardingEvents discard;
  return discard;
}

void HeldReports::Make(NativeHandle window, Report report) {
  if (depth_ > 0) {
    report(*events_);
    return;
  }
  held_.push_back({window, std::move(report)});
}

bool HeldReports::Flush() {
  if (held_.empty()) return false;
  std::vector<Held> reports;
  // Emptying held_ first means a handler that calls Flush or Discard cannot invalidate the loop
  // below or replay a report.
  reports.swap(held_);
  DispatchScope scope(*this);
  for (Held& held : reports) {
    // Checked just before each delivery, because an earlier report's handler may have destroyed
    // this window.
    if (alive_(held.window)) held.report(*events_);
  }
  return true;
}

void HeldReports::Discard() {
  held_.clear();
  events_ = &DiscardEvents();
}

}  // namespace platform
