// A Win32 backend of the test's own, with its reports recorded, and a modal loop
// that pumps it as the core's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/win32_platform.h"

namespace win32_test {

using namespace platform;
using namespace platform::win32;

struct Report {
  std::string kind;
  NativeHandle window;
  long long a = 0;
  long long b = 0;
  bool operator==(const Report&) const = default;
};

// The width of an icon's image in pixels; 0 for none.
int IconWidth(HICON icon);

class RecordingEvents final : public BackendEvents {
 public:
  void Resized(NativeHandle w, int cx, int cy) override { reports.push_back({"Resized", w, cx, cy}); }
  void Damaged(NativeHandle w) override { reports.push_back({"Damaged", w}); }
  void FrameDue(NativeHandle w) override { reports.push_back({"FrameDue", w}); }
  void CloseRequested(NativeHandle f) override { reports.push_back({"CloseRequested", f}); }
  void Command(NativeHandle f, CommandId id) override { reports.push_back({"Command", f, id}); }
  void MenuPopupOpening(NativeHandle f, int i) override { reports.push_back({"MenuPopupOpening", f, i}); }
  void MenuItemSelected(NativeHandle f, CommandId id) override { reports.push_back({"MenuItemSelected", f, id}); }
  void SystemLoopIdle() override { reports.push_back({"SystemLoopIdle", 0}); }
  int Count(const std::string& kind) const;
  std::vector<Report> reports;
};

class Win32Test : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Dispatches what is waiting (at most `limit` rounds), without blocking.
  void Drain(int limit = 200);
  HWND CreateMainFrame();
  // A pane or status bar of the frame.
  NativeHandle CreateChild(NativeKind kind, HWND frame);
  // A modal loop that runs `step` once each round, then dispatches one round.
  ModalLoop LoopRunning(std::function<void()> step);

  std::unique_ptr<Win32Backend> system;
  RecordingEvents events;
};

}  // namespace win32_test
