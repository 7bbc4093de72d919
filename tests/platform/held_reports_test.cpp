// The backends' held reports: made outside the core's loop they wait for it, in order, less
// those about windows that went meanwhile; made inside it they are delivered at once.
#include "platform/seam/held_reports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::BackendEvents;
using platform::HeldReports;
using platform::NativeHandle;

class Recorder final : public BackendEvents {
 public:
  void Resized(NativeHandle w, int cx, int) override {
    seen.push_back("Resized " + std::to_string(w) + " " + std::to_string(cx));
  }
  void Damaged(NativeHandle w) override { seen.push_back("Damaged " + std::to_string(w)); }
  void FrameDue(NativeHandle) override {}
  void CloseRequested(NativeHandle) override {}
  void Command(NativeHandle, platform::CommandId) override {}
  void MenuPopupOpening(NativeHandle, int) override {}
  void MenuItemSelected(NativeHandle, platform::CommandId) override {}
  void SystemLoopIdle() override {}
  std::vector<std::string> seen;
};

struct HeldReportsTest : ::testing::Test {
  std::set<NativeHandle> alive{1, 2};
  Recorder recorder;
  HeldReports reports{[this](NativeHandle w) { return alive.count(w) > 0; }};
  void SetUp() override { reports.SetEvents(&recorder); }
  void Damage(NativeHandle w) { reports.Make(w, [w](BackendEvents& e) { e.Damaged(w); }); }
};

TEST_F(HeldReportsTest, OutsideTheLoopReportsWaitAndArriveInOrderLessThoseOfGoneWindows) {
  reports.Make(1, [this](BackendEvents& e) {
    e.Resized(1, 640, 480);
    Damage(1);  // made while held ones are delivered: at once, before the next held one
  });
  Damage(2);
  Damage(1);
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_TRUE(reports.AnyHeld());

  alive.erase(2);
  EXPECT_TRUE(reports.Flush());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Resized 1 640", "Damaged 1", "Damaged 1"}));
  EXPECT_FALSE(reports.AnyHeld());
  EXPECT_FALSE(reports.Flush()) << "nothing was held";
}

TEST_F(HeldReportsTest, InsideNestedScopesReportsGoAtOnceAndAfterThemTheyWaitAgain) {
  {
    HeldReports::DispatchScope outer(reports);
    {
      HeldReports::DispatchScope inner(reports);
      Damage(1);
    }
    Damage(2);  // leaving the inner scope left the outer one open
  }
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"Damaged 1", "Damaged 2"}));
  Damage(1);
  EXPECT_TRUE(reports.AnyHeld());
}

TEST_F(HeldReportsTest, WithoutASinkOrAfterDiscardNothingIsDelivered) {
  reports.SetEvents(nullptr);
  Damage(1);
  reports.Flush();
  reports.SetEvents(&recorder);
  Damage(1);
  reports.Discard();
  EXPECT_FALSE(reports.Flush());
  Damage(2);
  reports.Flush();
  EXPECT_TRUE(recorder.seen.empty());
}

}  // namespace
