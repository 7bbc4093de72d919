// Shared test support for the GTK backend: one private Xvfb and one backend per test
// process (GTK initialises once per process), a recorder of the backend's reports, small
// test resources, and helpers to pump the loop and run X tools.
#pragma once

// NOTE: GoogleTest comes before the X headers, whose None macro breaks its templates.
#include <gtest/gtest.h>

#include "platform/gtk/gtk_platform.h"

#include <functional>
#include <string>
#include <vector>

namespace vantorel_test {

using platform::NativeHandle;

// One report of BackendEvents, flattened for easy comparison.
struct Report {
  enum class Kind { Resized, Damaged, FrameDue, CloseRequested, Command, PopupOpening, Selected, SystemLoopIdle, Marker };
  Kind kind;
  NativeHandle window;
  long a = 0;  // cx, command id, popup index or selected id
  long b = 0;  // cy
};

class RecordingEvents final : public platform::BackendEvents {
 public:
  void Resized(NativeHandle w, int cx, int cy) override { Add({Report::Kind::Resized, w, cx, cy}); }
  void Damaged(NativeHandle w) override { Add({Report::Kind::Damaged, w}); }
  void FrameDue(NativeHandle w) override { Add({Report::Kind::FrameDue, w}); }
  void CloseRequested(NativeHandle w) override { Add({Report::Kind::CloseRequested, w}); }
  void Command(NativeHandle w, UINT id) override { Add({Report::Kind::Command, w, static_cast<long>(id)}); }
  void MenuPopupOpening(NativeHandle w, int index) override {
    Add({Report::Kind::PopupOpening, w, index});
    if (onPopupOpening) onPopupOpening(index);
  }
  void MenuItemSelected(NativeHandle w, UINT id) override {
    Add({Report::Kind::Selected, w, static_cast<long>(id)});
  }
  void SystemLoopIdle() override { Add({Report::Kind::SystemLoopIdle, 0}); }
  // Test code marks points in the report stream (e.g. "popup drawn").
  void Mark(long what) { Add({Report::Kind::Marker, 0, what}); }

  std::vector<Report> reports;
  std::function<void(int)> onPopupOpening;
  int Count(Report::Kind kind, NativeHandle window) const;
  // The ids of the Command reports, in order.
  std::vector<long> Commands() const;
  // The last Resized report for the window, or {-1, -1}.
  std::pair<long, long> LastSize(NativeHandle window) const;

 private:
  void Add(Report report) { reports.push_back(report); }
};

// Test resources: a frame menu of two popups, an accelerator table, an icon and an
// About-style dialog template.
inline constexpr UINT kFlatId = 32771;
inline constexpr UINT kPhongId = 32773;
const platform::MenuResource& TestMenu();
const platform::AcceleratorResource& TestAccelerators();
const platform::IconResource& TestIcon();
const platform::DialogResource& TestDialog();
// Registers the icon with the layer's resource lookup (the dialog finds it by id).
void RegisterTestResources();

class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  platform::gtk::GtkBackend& backend() { return *backend_; }
  // A frame of 640 x 480 with the test menu, accelerators and icon, a pane and a bar.
  void CreateFrame(bool show = true);
  // Its parts, in the order the program makes them: the frame with its pane, then the bar.
  void CreateFrameAndPane();
  void CreateStatusBar();
  // Dispatches until `done` holds; fails the test after a generous guard against hangs.
  bool PumpUntil(const std::function<bool()>& done);
  // Dispatches whatever is waiting now, and for `ms` more milliseconds.
  void PumpFor(int ms);
  unsigned long FrameXid();
  // Runs a shell command once the X server has seen all our requests; returns its
  // standard output.
  static std::string Run(const std::string& command);

  RecordingEvents events_;
  platform::gtk::GtkBackend* backend_ = nullptr;
  NativeHandle frame_ = 0;
  NativeHandle pane_ = 0;
  NativeHandle bar_ = 0;
};

}  // namespace vantorel_test
