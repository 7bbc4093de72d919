/*
 * Holds one virtual X display and one GTK backend for the whole process and lends them to each
 * test through the fixture, together with constant menu, accelerator, icon and dialog data. SetUp
 * attaches the test's own event recorder to the shared backend, the Create helpers build the frame
 * before its children, and the pump helpers run the loop so that reports arrive in the recorder,
 * where the query methods scan them. TearDown must detach the recorder, because the backend
 * outlives it.
 */
#include "tests/gtk/backend_fixture.h"

#include <gdk/gdkx.h>

#include <cstdio>
#include <memory>

#include "platform/gtk/gtk_backend.h"
#include "tests/support/xvfb.h"

namespace vantorel_test {
namespace {

using platform::Accelerator;
using platform::DialogControl;
using platform::MenuItem;

// The text after the tab names the same key as the ID_FILE_NEW row of kAccelerators, so change the
// two together.
constexpr MenuItem kFileItems[] = {
    {MenuItem::Kind::Command, "新規作成(&N)\tCtrl+N", ID_FILE_NEW, false},
    {MenuItem::Kind::Separator, "", 0, false},
    {MenuItem::Kind::Command, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", ID_APP_EXIT, false},
};
constexpr MenuItem kViewItems[] = {
    {MenuItem::Kind::Command, "フラットシェーディング", kFlatId, false},
    {MenuItem::Kind::Command, "フォンシェーディング", kPhongId, true},
    {MenuItem::Kind::Separator, "", 0, false},
    {MenuItem::Kind::Command, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)", ID_VIEW_STATUS_BAR, false},
};
constexpr platform::MenuPopup kPopups[] = {{"ﾌｧｲﾙ(&F)", kFileItems}, {"表示(&V)", kViewItems}};
constexpr platform::MenuResource kMenu{128, kPopups};

// FVIRTKEY makes each key a virtual-key code rather than a character. The two VK_F6 rows differ
// only in FSHIFT, so matching on the key alone would confuse next and previous pane.
constexpr Accelerator kAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},      {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},  {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},              {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
};
constexpr platform::AcceleratorResource kAcceleratorTable{128, kAccelerators};

// A 32 x 32 and a 16 x 16 image: palette index 12 (pure red) with a transparent top row.
constexpr std::uint32_t kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                        0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                        0xFF0000, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
template <int N>
struct IconPixels {
  std::uint8_t pixels[N * N];
  bool transparent[N * N];
  constexpr IconPixels() : pixels(), transparent() {
    for (int i = 0; i < N * N; ++i) {
      pixels[i] = 12;
      // The first N entries form row 0: for N = 16, indices 0 to 15 are transparent and 16 to 255
      // opaque.
      transparent[i] = i < N;
    }
  }
};
constexpr IconPixels<32> kIcon32;
constexpr IconPixels<16> kIcon16;
const platform::IconImage kIconImages[] = {
    {32, std::span<const std::uint32_t, 16>(kPalette), kIcon32.pixels, kIcon32.transparent},
    {16, std::span<const std::uint32_t, 16>(kPalette), kIcon16.pixels, kIcon16.transparent},
};
const platform::IconResource kIcons[] = {{128, kIconImages}};

// The Icon control refers to its image by id 128, which must stay equal to the id in kIcons.
constexpr DialogControl kDialogControls[] = {
    {DialogControl::Kind::Icon, -1, "", 128, 11, 17, 20, 20, 0},
    {DialogControl::Kind::StaticText, -1, "Vantorel Version 1.0.0.1", 0, 40, 10, 119, 8, SS_NOPREFIX},
    {DialogControl::Kind::StaticText, -1, "Copyright (C) 2024", 0, 40, 25, 119, 8, 0},
    {DialogControl::Kind::DefPushButton, IDOK, "OK", 0, 178, 7, 50, 14, WS_GROUP},
};
// Sizes are in dialog units, not pixels: with base units of 6 x 12, 235 x 55 becomes 235 * 6 / 4 =
// 352.5 and 55 * 12 / 8 = 82.5, rounded to 353 x 83.
constexpr platform::DialogResource kDialog{100, 0, 0, 235, 55, 0x80C800C0, "Vantorelのﾊﾞｰｼﾞｮﾝ情報",
                                           9, "ＭＳ Ｐゴシック", kDialogControls};

// The display and backend of this test process; the backend goes before the server. The
// screen holds a 640 x 480 frame at scale 3 (1920 x 1440 device pixels): a frame is kept
// within the screen, so a smaller one would shrink it.
struct TestDisplay {
  // Members are destroyed in reverse order of declaration, so the server has to stay declared
  // above the backend that is connected to it.
  testsupport::XvfbServer xvfb{2048, 1536};
  std::unique_ptr<platform::Backend> backend;
  std::string error;
};

// Creates the backend on first use. An attempt that leaves a message in error is not repeated, so
// later tests report that same message.
TestDisplay& Display() {
  static TestDisplay display;
  if (!display.backend && display.xvfb.running() && display.error.empty()) {
    // No session bus here: GTK's settings stay in memory.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // Static, so that the argument count and strings stay valid for as long as GTK may refer to
    // them.
    static int argc = 1;
    static char name[] = "vantorel_gtk_tests";
    static char* args[] = {name, nullptr};
    static char** argv = args;
    display.backend = platform::CreateGtkBackend(argc, argv, display.error);
  }
  return display;
}

}  // namespace

int RecordingEvents::Count(Report::Kind kind, NativeHandle window) const {
  int count = 0;
  for (const Report& report : reports) count += report.kind == kind && report.window == window;
  return count;
}

std::vector<long> RecordingEvents::Commands() const {
  std::vector<long> ids;
  for (const Report& report : reports) {
    if (report.kind == Report::Kind::Command) ids.push_back(report.a);
  }
  return ids;
}

// Later reports overwrite earlier ones, and the -1 start value lets a caller tell "no report yet"
// from a real size.
std::pair<long, long> RecordingEvents::LastSize(NativeHandle window) const {
  std::pair<long, long> size{-1, -1};
  for (const Report& report : reports) {
    if (report.kind == Report::Kind::Resized && report.window == window) size = {report.a, report.b};
  }
  return size;
}

const platform::MenuResource& TestMenu() { return kMenu; }
const platform::AcceleratorResource& TestAccelerators() { return kAcceleratorTable; }
const platform::IconResource& TestIcon() { return kIcons[0]; }
const platform::DialogResource& TestDialog() { return kDialog; }

void RegisterTestResources() {
  platform::ResourceSet set{};
  set.icons = kIcons;
  platform::RegisterResources(set);
}

// A failed ASSERT leaves backend_ null and skips the test body, but TearDown still runs, hence its
// null check.
void BackendTest::SetUp() {
  TestDisplay& display = Display();
  ASSERT_TRUE(display.xvfb.running()) << display.xvfb.error();
  ASSERT_TRUE(display.backend) << display.error;
  backend_ = static_cast<platform::gtk::GtkBackend*>(display.backend.get());
  backend_->SetEvents(&events_);
  RegisterTestResources();
}

// The frame goes first, then the queue is drained while events_ is still attached, and only then
// is the recorder detached.
void BackendTest::TearDown() {
  if (!backend_) return;
  if (frame_) backend_->DestroyNativeWindow(frame_);
  PumpFor(0);
  backend_->SetEvents(nullptr);
}

void BackendTest::CreateFrame(bool show) {
  CreateFrameAndPane();
  CreateStatusBar();
  if (!show) return;
  backend_->ShowNativeWindow(frame_, true);
  // GTK gives a widget a 1 x 1 allocation before its first layout, so only a width above 1 shows
  // that the pane has its real size.
  PumpUntil([&] { return events_.LastSize(pane_).first > 1; });
}

void BackendTest::CreateFrameAndPane() {
  platform::NativeWindowDesc desc;
  desc.kind = platform::NativeKind::Frame;
  desc.parent = 0;
  desc.width = 640;
  desc.height = 480;
  desc.title = "無題 - Vantorel";
  desc.menu = &TestMenu();
  desc.accelerators = &TestAccelerators();
  desc.icon = &TestIcon();
  frame_ = backend_->CreateNativeWindow(desc);
  platform::NativeWindowDesc child;
  child.parent = frame_;
  child.kind = platform::NativeKind::Pane;
  pane_ = backend_->CreateNativeWindow(child);
}

void BackendTest::CreateStatusBar() {
  platform::NativeWindowDesc child;
  child.parent = frame_;
  child.kind = platform::NativeKind::StatusBar;
  bar_ = backend_->CreateNativeWindow(child);
  backend_->SetStatusPanes(bar_, {{"ﾚﾃﾞｨ", 0}, {"", 2, "ｶﾅ"}, {"CAP", 3, "CAP"}, {"", 3, "NUM"}, {"", 4, "SCRL"}});
}

// The condition is tested before the deadline, so one that already holds returns at once. A
// timeout records a non-fatal failure: the calling test goes on unless it checks the result.
bool BackendTest::PumpUntil(const std::function<bool()>& done) {
  // NOTE: a guard against a hang, not a timing expectation.
  const std::uint64_t giveUp = backend_->NowMs() + 20000;
  while (!done()) {
    if (backend_->NowMs() > giveUp) {
      ADD_FAILURE() << "the awaited report never came";
      return false;
    }
    backend_->Wait(50);
  }
  return true;
}

// The body runs at least once, so 0 ms still drains the waiting input, without sleeping. For
// longer times the short wait keeps the loop from spinning.
void BackendTest::PumpFor(int ms) {
  const std::uint64_t end = backend_->NowMs() + static_cast<std::uint64_t>(ms);
  do {
    while (backend_->HasPendingInput()) backend_->DispatchInput();
    if (ms > 0) backend_->Wait(10);
  } while (backend_->NowMs() < end);
}

// Needs a live, realized frame on an X11 display, since a widget has no GDK window before it is
// realized.
unsigned long BackendTest::FrameXid() {
  GtkWidget* window = backend_->FindFrame(frame_)->widget;
  return gdk_x11_window_get_xid(gtk_widget_get_window(window));
}

// The sync matters because the command is a separate X client and could otherwise see stale state.
// The call blocks without pumping, so input the command sends is handled only when the test pumps
// afterwards. A failed popen yields an empty string, just like a command that prints nothing.
std::string BackendTest::Run(const std::string& command) {
  gdk_display_sync(gdk_display_get_default());
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

}  // namespace vantorel_test
