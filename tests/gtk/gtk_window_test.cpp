// Frames, panes and status bars on a private Xvfb: what a user sees (title, size) and
// what the backend reports (sizes, close requests) and when.
#include "tests/gtk/backend_fixture.h"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdlib>

namespace vantorel_test {
namespace {

using Kind = Report::Kind;

class FrameTest : public BackendTest {};

int XwininfoField(const std::string& info, const std::string& field) {
  const std::size_t at = info.find(field + ":");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + field.size() + 1);
}

// The window's title as window managers read it: _NET_WM_NAME, UTF-8 whatever the locale.
std::string NetWmName(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, utf8, &type, &format, &count, &after, &data) != Success || !data) {
    return "(none)";
  }
  std::string name(reinterpret_cast<const char*>(data), count);
  XFree(data);
  return type == utf8 && format == 8 ? name : "(not UTF-8)";
}

TEST_F(FrameTest, ShowsWithTheRequestedTitleAndOuterSize) {
  CreateFrame();
  const std::string id = std::to_string(FrameXid());
  const std::string info = Run("xwininfo -id " + id);
  EXPECT_EQ(XwininfoField(info, "Width"), 640) << info;
  EXPECT_EQ(XwininfoField(info, "Height"), 480) << info;
  EXPECT_NE(info.find("IsViewable"), std::string::npos) << info;
  EXPECT_EQ(NetWmName(backend().xDisplay(), FrameXid()), "無題 - Vantorel");

  backend().SetWindowTitle(frame_, "a.txt - Vantorel");
  PumpFor(0);
  EXPECT_EQ(NetWmName(backend().xDisplay(), FrameXid()), "a.txt - Vantorel");
}

// _NET_WM_ICON holds each image as width, height and ARGB pixels.
TEST_F(FrameTest, ShowsTheIconFromTheResourceImages) {
  CreateFrame();
  Display* display = backend().xDisplay();
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display, FrameXid(), XInternAtom(display, "_NET_WM_ICON", False), 0,
                               1 << 16, False, XA_CARDINAL, &type, &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  const auto* words = reinterpret_cast<const unsigned long*>(data);
  std::vector<std::pair<unsigned long, unsigned long>> sizes;
  for (unsigned long at = 0; at + 2 <= count;) {
    const unsigned long width = words[at], height = words[at + 1];
    sizes.emplace_back(width, height);
    const unsigned long* pixels = words + at + 2;
    EXPECT_EQ(pixels[0] & 0xFF000000, 0u) << "masked pixels are transparent";
    EXPECT_EQ(pixels[width] & 0xFFFFFFFF, 0xFFFF0000u) << "palette entry 12 is opaque red";
    at += 2 + width * height;
  }
  XFree(data);
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<std::pair<unsigned long, unsigned long>>{{16, 16}, {32, 32}}));
}

// The pane fills the client area above the status bar; the frame's client area is
// everything below the menu bar.
TEST_F(FrameTest, ReportsClientSizesOfFrameAndPane) {
  CreateFrame();
  const auto [frameCx, frameCy] = events_.LastSize(frame_);
  const auto [paneCx, paneCy] = events_.LastSize(pane_);
  EXPECT_EQ(frameCx, 640);
  EXPECT_EQ(paneCx, 640);
  EXPECT_GT(frameCy, 400);  // 480 less the menu bar
  EXPECT_LT(frameCy, 480);
  EXPECT_GT(paneCy, 350);   // less the status bar too
  EXPECT_LT(paneCy, frameCy);
  int cx = 0, cy = 0;
  backend().GetClientSize(pane_, cx, cy);
  EXPECT_EQ(cx, paneCx);
  EXPECT_EQ(cy, paneCy);

  Run("xdotool windowsize --sync " + std::to_string(FrameXid()) + " 500 400");
  PumpUntil([&] { return events_.LastSize(pane_).first == 500; });
  EXPECT_EQ(events_.LastSize(pane_).second, paneCy - 80);
  EXPECT_EQ(events_.LastSize(frame_), std::make_pair(500L, frameCy - 80));
}

// A window manager draws its frame in device pixels, while the outer size asked for is in
// logical units: the frame is taken off once, rounded to whole units, so the outer size
// comes within half a unit of the request at every scale. Xvfb has no window manager, so
// the test sets the frame's extents as one does before it maps the window.
class FrameDecorationTest : public FrameTest, public ::testing::WithParamInterface<int> {
 protected:
  void TearDown() override {
    FrameTest::TearDown();
    gdk_x11_display_set_window_scale(backend().gdkDisplay(), 1);
  }
};

TEST_P(FrameDecorationTest, OuterSizeIsTheRequestInLogicalUnits) {
  const int scale = GetParam();
  gdk_x11_display_set_window_scale(backend().gdkDisplay(), scale);
  CreateFrame(/*show=*/false);
  gtk_widget_realize(backend().FindFrame(frame_)->widget);
  Display* display = backend().xDisplay();
  const long left = 1, right = 1, top = 20, bottom = 5;  // as openbox frames a window
  const long extents[4] = {left, right, top, bottom};
  XChangeProperty(display, FrameXid(), XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
  backend().ShowNativeWindow(frame_, true);
  const auto outer = [&] {
    XWindowAttributes client;
    XGetWindowAttributes(display, FrameXid(), &client);
    return std::make_pair(client.width + left + right, client.height + top + bottom);
  };
  PumpUntil([&] { return outer().first < 640 * scale + left + right; });
  PumpFor(50);
  const auto [width, height] = outer();
  EXPECT_LE(std::abs(width - 640 * scale) * 2, scale) << width;
  EXPECT_LE(std::abs(height - 480 * scale) * 2, scale) << height;
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameDecorationTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

TEST_F(FrameTest, HidingTheStatusBarGivesItsHeightToThePane) {
  CreateFrame();
  const long before = events_.LastSize(pane_).second;
  backend().ShowNativeWindow(bar_, false);
  PumpUntil([&] { return events_.LastSize(pane_).second > before; });
  backend().ShowNativeWindow(bar_, true);
  PumpUntil([&] { return events_.LastSize(pane_).second == before; });
}

// Reports caused by calls the core makes outside its loop (showing a window lays it out
// at once in GTK) are held back until the next dispatch.
TEST_F(FrameTest, ReportsOnlyFromInsideTheLoop) {
  CreateFrame(false);
  backend().ShowNativeWindow(frame_, true);
  EXPECT_TRUE(events_.reports.empty());
  EXPECT_TRUE(backend().HasPendingInput());
  PumpUntil([&] { return events_.LastSize(pane_).first > 1; });
}

TEST_F(FrameTest, GivesTheLaidOutSizeBeforeTheFirstLayout) {
  CreateFrame(false);
  int estimatedCx = 0, estimatedCy = 0;
  backend().GetClientSize(pane_, estimatedCx, estimatedCy);
  backend().ShowNativeWindow(frame_, true);
  PumpUntil([&] { return events_.LastSize(pane_).first > 1; });
  EXPECT_EQ(events_.LastSize(pane_), std::make_pair(long{estimatedCx}, long{estimatedCy}));
}

TEST_F(FrameTest, CloseBoxIsReportedAndTheWindowStays) {
  CreateFrame();
  GdkEvent* close = gdk_event_new(GDK_DELETE);
  close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(backend().FindFrame(frame_)->widget)));
  gdk_display_put_event(backend().gdkDisplay(), close);
  gdk_event_free(close);
  PumpUntil([&] { return events_.Count(Kind::CloseRequested, frame_) == 1; });
  EXPECT_TRUE(gtk_widget_get_visible(backend().FindFrame(frame_)->widget));
}

TEST_F(FrameTest, MinimisingReportsZeroSizeAndRestoringTheSizeAgain) {
  CreateFrame();
  const auto size = events_.LastSize(frame_);
  // Xvfb has no window manager: set the state a window manager sets on minimising.
  const std::string id = std::to_string(FrameXid());
  Run("xprop -id " + id + " -f _NET_WM_STATE 32a -set _NET_WM_STATE _NET_WM_STATE_HIDDEN");
  PumpUntil([&] { return events_.LastSize(frame_) == std::make_pair(0L, 0L); });
  Run("xprop -id " + id + " -remove _NET_WM_STATE");
  PumpUntil([&] { return events_.LastSize(frame_) == size; });
}

TEST_F(FrameTest, DestroyedWindowsAreGone) {
  CreateFrame();
  const unsigned long xid = FrameXid();
  backend().DestroyNativeWindow(frame_);
  EXPECT_EQ(backend().Find(frame_), nullptr);
  EXPECT_EQ(backend().Find(pane_), nullptr);
  EXPECT_EQ(backend().Find(bar_), nullptr);
  frame_ = 0;
  PumpFor(0);
  EXPECT_EQ(Run("xwininfo -id " + std::to_string(xid) + " 2>&1").find("IsViewable"), std::string::npos);
}

class StatusBarTest : public BackendTest {
 protected:
  std::string PaneText(int index) {
    return gtk_label_get_text(GTK_LABEL(backend().FindStatusBar(bar_)->paneLabels.at(index)));
  }
  int PaneWidth(int index) {
    return gtk_widget_get_allocated_width(backend().FindStatusBar(bar_)->paneBoxes.at(index));
  }
};

TEST_F(StatusBarTest, MessagePaneStretchesAndIndicatorsKeepTheirWidth) {
  CreateFrame();
  EXPECT_EQ(PaneText(0), "ﾚﾃﾞｨ");
  EXPECT_EQ(PaneText(2), "CAP");
  const int capWidth = PaneWidth(2);
  backend().SetStatusPaneText(bar_, 2, "");
  backend().SetStatusPaneText(bar_, 0, "フラットシェーデング");
  PumpFor(100);
  EXPECT_EQ(PaneText(0), "フラットシェーデング");
  EXPECT_EQ(PaneText(2), "");
  EXPECT_EQ(PaneWidth(2), capWidth);
  EXPECT_GT(PaneWidth(0), 640 / 2);
  EXPECT_EQ(gtk_frame_get_shadow_type(GTK_FRAME(backend().FindStatusBar(bar_)->paneBoxes.at(2))),
            GTK_SHADOW_IN);
  backend().SetStatusPaneText(bar_, 9, "ignored");  // out of range: no effect
}

// Whichever lock indicators show, every pane keeps its place and width, and each shows its
// whole text.
TEST_F(StatusBarTest, IndicatorPanesKeepPlaceAndWidthWhateverTheyShow) {
  CreateFrame();
  const std::vector<std::string> indicators = {"ｶﾅ", "CAP", "NUM", "SCRL"};
  const auto layout = [&](unsigned shown) {  // bit i: indicator i shows its text
    for (std::size_t i = 0; i < indicators.size(); ++i)
      backend().SetStatusPaneText(bar_, static_cast<int>(i + 1), (shown >> i) & 1 ? indicators[i] : "");
    PumpFor(50);
    std::vector<std::pair<int, int>> panes;
    for (GtkWidget* box : backend().FindStatusBar(bar_)->paneBoxes) {
      GtkAllocation at;
      gtk_widget_get_allocation(box, &at);
      panes.emplace_back(at.x, at.width);
    }
    return panes;
  };
  const auto none = layout(0);
  for (unsigned shown = 1; shown < 16; ++shown) {
    SCOPED_TRACE(shown);
    EXPECT_EQ(layout(shown), none);
  }
  for (std::size_t i = 0; i < indicators.size(); ++i) {
    GtkWidget* label = backend().FindStatusBar(bar_)->paneLabels.at(i + 1);
    PangoLayout* text = gtk_widget_create_pango_layout(label, indicators[i].c_str());
    int width = 0;
    pango_layout_get_pixel_size(text, &width, nullptr);
    g_object_unref(text);
    EXPECT_GE(gtk_widget_get_allocated_width(label), width) << indicators[i];
  }
}

// Xvfb's keymap names the Caps, Num and Scroll Lock indicators; it has no Kana one.
TEST_F(StatusBarTest, KeyboardLocksFollowTheXKeyboard) {
  CreateFrame();
  const platform::KeyboardLocks before = backend().GetKeyboardLocks();
  EXPECT_FALSE(before.kana);
  Run("xdotool key Caps_Lock");
  PumpFor(50);
  const platform::KeyboardLocks after = backend().GetKeyboardLocks();
  EXPECT_NE(after.caps, before.caps);
  EXPECT_EQ(after.num, before.num);
  Run("xdotool key Caps_Lock Num_Lock");
  PumpFor(50);
  const platform::KeyboardLocks last = backend().GetKeyboardLocks();
  EXPECT_EQ(last.caps, before.caps);
  EXPECT_NE(last.num, before.num);
  Run("xdotool key Num_Lock");
}

}  // namespace
}  // namespace vantorel_test
