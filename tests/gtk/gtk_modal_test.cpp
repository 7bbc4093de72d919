// Message boxes, template dialogs and file dialogs, each answered from inside the modal
// loop the test hands in, as the core's loop would run it.
#include "tests/gtk/backend_fixture.h"

#include <gdk/gdkx.h>

#include "platform/gtk/gtk_dialog_units.h"

namespace vantorel_test {
namespace {

// Runs the backend's message box, template dialog and file dialog calls and answers each from a
// callback that serves as the modal loop. The callback pumps with Wait, finds the window through
// ModalWindow, then sends a key, event, response or click, until the done flag it reads by
// reference turns true or 20 seconds pass. LoopPressing builds that callback for tests that answer
// by keyboard; the others write their own. Each test creates the frame first, as the calls take it
// as owner, and checks the result once the call has returned.
class ModalTest : public BackendTest {
 protected:
  // The modal window that is up, or null.
  static GtkWindow* ModalWindow() {
    // If several modal windows are mapped, the last in the list wins. A window can be modal before
    // it is on screen, so the mapped test keeps callers from using it too early.
    GtkWindow* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* at = toplevels; at; at = at->next) {
      auto* window = GTK_WINDOW(at->data);
      if (gtk_window_get_modal(window) && gtk_widget_get_mapped(GTK_WIDGET(window))) found = window;
    }
    g_list_free(toplevels);
    return found;
  }

  // A modal loop that, once the window is up, runs `inspect` and then presses the keys,
  // one step per loop turn.
  platform::ModalLoop LoopPressing(std::vector<std::string> keys,
                                   std::function<void(GtkWindow*)> inspect = nullptr) {
    // Keys and inspect are captured by value because the returned function outlives this call's
    // parameters. It also holds this, so it must not outlive the fixture.
    return [this, keys, inspect](const bool& done) {
      std::size_t next = 0;
      const std::uint64_t giveUp = backend().NowMs() + 20000;  // hang guard only
      while (!done && backend().NowMs() < giveUp) {
        backend().Wait(20);
        GtkWindow* window = ModalWindow();
        // After the last key the loop still pumps, so that the key can be handled and done set.
        if (!window || next >= keys.size()) continue;
        // next is 0 only until the first key goes out, so inspect runs once, before any key can
        // close the window.
        if (next == 0 && inspect) inspect(window);
        const auto xid = gdk_x11_window_get_xid(gtk_widget_get_window(GTK_WIDGET(window)));
        // The key goes to the focused window, and --sync waits until the focus has arrived.
        // Sending one key per turn lets Wait dispatch it before the next.
        Run("xdotool windowfocus --sync " + std::to_string(xid) + " key " + keys[next++]);
        turnsAfterLastKey = 0;
      }
      // False means the loop left by the time limit, not by an answer.
      loopEndedAnswered = done;
    };
  }
  int turnsAfterLastKey = 0;
  bool loopEndedAnswered = false;
};

struct MessageBoxCase {
  const char* what;
  UINT type;
  std::vector<std::string> keys;
  int expected;
};

void PrintTo(const MessageBoxCase& c, std::ostream* os) { *os << c.what; }

class MessageBoxTest : public ModalTest, public ::testing::WithParamInterface<MessageBoxCase> {};

TEST_P(MessageBoxTest, AnswersFromInsideTheLoop) {
  CreateFrame();
  std::string shownText;
  std::string shownTitle;
  const int result = backend().RunMessageBox(
      frame_, "Error: Not Support\r\nGL_ARB_multitexture", "Vantorel", GetParam().type,
      LoopPressing(GetParam().keys, [&](GtkWindow* window) {
        // g_object_get hands back a new string to free, while the title below is borrowed. Both
        // are copied because the window is gone by the time they are checked.
        gchar* text = nullptr;
        g_object_get(window, "text", &text, nullptr);
        shownText = text ? text : "";
        g_free(text);
        shownTitle = gtk_window_get_title(window);
      }));
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_TRUE(loopEndedAnswered);
  EXPECT_EQ(shownText, "Error: Not Support\nGL_ARB_multitexture");
  EXPECT_EQ(shownTitle, "Vantorel");
  EXPECT_EQ(ModalWindow(), nullptr) << "the box is gone";
}

// Without a default flag Return picks the first button, so MB_YESNO gives IDYES; MB_DEFBUTTON2
// turns that into IDNO. In the last case Escape has to leave the box up: Right then moves the
// focus from Yes to No, and space presses it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(MessageBoxCase{"ok by Return", MB_OK | MB_ICONEXCLAMATION, {"Return"}, IDOK},
                      MessageBoxCase{"ok by Escape", MB_OK, {"Escape"}, IDOK},
                      MessageBoxCase{"yes is the default", MB_YESNO | MB_ICONQUESTION, {"Return"}, IDYES},
                      MessageBoxCase{"no is the second default", MB_YESNO | MB_DEFBUTTON2, {"Return"}, IDNO},
                      MessageBoxCase{"Escape does not end a yes/no box", MB_YESNO, {"Escape", "Right", "space"}, IDNO}),
    [](const auto& info) {
      // GoogleTest names take only letters, digits and underscores, so "ok by Return" becomes
      // ok_by_Return. The cast is needed because isalnum is undefined for negative char values.
      std::string name = info.param.what;
      for (char& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

struct DialogCase {
  const char* what;
  std::vector<std::string> keys;
  int expected;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.what; }

class TemplateDialogTest : public ModalTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(TemplateDialogTest, AnswersFromInsideTheLoop) {
  CreateFrame();
  const int result = backend().RunDialog(frame_, TestDialog(), LoopPressing(GetParam().keys));
  EXPECT_EQ(result, GetParam().expected);
  EXPECT_EQ(ModalWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Keys, TemplateDialogTest,
                         ::testing::Values(DialogCase{"Return", {"Return"}, IDOK},
                                           DialogCase{"space", {"space"}, IDOK},
                                           DialogCase{"Escape", {"Escape"}, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.what); });

// Laid out as designed: sizes from dialog units of the template font, the default
// button focused, the icon shown, centred on the owner.
TEST_F(ModalTest, TemplateDialogLayout) {
  CreateFrame();
  // Proves that the callback ran; otherwise the test would pass without one layout check if the
  // window never came up.
  bool inspected = false;
  backend().RunDialog(frame_, TestDialog(), LoopPressing({"Return"}, [&](GtkWindow* window) {
    inspected = true;
    EXPECT_STREQ(gtk_window_get_title(window), "Vantorelのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_FALSE(gtk_window_get_resizable(window));
    // Measured with the dialog's own Pango context, so the expected pixels follow the same font
    // settings and resolution as the window.
    const platform::gtk::DialogBaseUnits base = platform::gtk::MeasureDialogBaseUnits(
        gtk_widget_get_pango_context(GTK_WIDGET(window)), "ＭＳ Ｐゴシック", 9);
    GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(window));
    EXPECT_EQ(gtk_widget_get_allocated_width(fixed), platform::gtk::DialogUnitsToPixelsX(235, base));
    EXPECT_EQ(gtk_widget_get_allocated_height(fixed), platform::gtk::DialogUnitsToPixelsY(55, base));

    GtkWidget* focus = gtk_window_get_focus(window);
    // A failed ASSERT returns from this callback alone; the loop still presses Return, so the
    // dialog can end.
    ASSERT_TRUE(GTK_IS_BUTTON(focus));
    EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(focus)), "OK");
    EXPECT_TRUE(gtk_widget_has_default(focus));
    GtkAllocation button;
    gtk_widget_get_allocation(focus, &button);
    // In dialog units the button spans 178 to 228, which leaves 7 units to the right edge at 235.
    EXPECT_EQ(button.x, platform::gtk::DialogUnitsToPixelsX(178, base));
    EXPECT_EQ(button.width, platform::gtk::DialogUnitsToPixelsX(50, base));

    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    auto* icon = static_cast<GtkWidget*>(children->data);
    g_list_free(children);
    ASSERT_TRUE(GTK_IS_IMAGE(icon));
    GdkPixbuf* pixbuf = gtk_image_get_pixbuf(GTK_IMAGE(icon));
    ASSERT_NE(pixbuf, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), 32);

    int ownerX, ownerY, x, y;
    gdk_window_get_origin(gtk_widget_get_window(backend().FindFrame(frame_)->widget), &ownerX, &ownerY);
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(window)), &x, &y);
    // The frame is 640 wide, so its centre lies 320 right of its origin. Integer halving can lose
    // a pixel on the way, hence the tolerance of 2.
    const int ownerCentre = ownerX + 640 / 2;
    const int centre = x + gtk_widget_get_allocated_width(GTK_WIDGET(window)) / 2;
    EXPECT_NEAR(centre, ownerCentre, 2);
  }));
  EXPECT_TRUE(inspected);
}

TEST_F(ModalTest, TemplateDialogCloseBoxCancels) {
  CreateFrame();
  const int result = backend().RunDialog(frame_, TestDialog(), [&](const bool& done) {
    const std::uint64_t giveUp = backend().NowMs() + 20000;
    bool sent = false;
    while (!done && backend().NowMs() < giveUp) {
      backend().Wait(20);
      GtkWindow* window = ModalWindow();
      if (!window || sent) continue;
      sent = true;
      GdkEvent* close = gdk_event_new(GDK_DELETE);
      // gdk_event_free drops a reference on the event's window, so the event needs one of its own.
      // gdk_display_put_event queues a copy, which lets this event be freed at once.
      close->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window))));
      gdk_display_put_event(backend().gdkDisplay(), close);
      gdk_event_free(close);
    }
  });
  EXPECT_EQ(result, IDCANCEL);
}

// The frame keeps getting its reports while a modal window is up.
TEST_F(ModalTest, FramesKeepComingDuringTheModalLoop) {
  CreateFrame();
  events_.reports.clear();
  backend().RunMessageBox(frame_, "text", "Vantorel", MB_OK, [&](const bool& done) {
    backend().RequestFrame(pane_);
    // The box is answered only after this pump, so the report has to arrive while the box is still
    // open.
    PumpUntil([&] { return events_.Count(Report::Kind::FrameDue, pane_) == 1; });
    const std::uint64_t giveUp = backend().NowMs() + 20000;
    while (!done && backend().NowMs() < giveUp) {
      backend().Wait(20);
      if (GtkWindow* window = ModalWindow()) gtk_dialog_response(GTK_DIALOG(window), IDOK);
    }
  });
  EXPECT_EQ(events_.Count(Report::Kind::FrameDue, pane_), 1);
}

struct FileDialogCase {
  platform::FileDialogKind kind;
  const char* title;
};

TEST_F(ModalTest, FileDialogsOfferOnlyTheAllFilesFilterAndCancel) {
  CreateFrame();
  const FileDialogCase cases[] = {{platform::FileDialogKind::Open, "開く"},
                                  {platform::FileDialogKind::Save, "名前を付けて保存"}};
  for (const FileDialogCase& c : cases) {
    SCOPED_TRACE(c.title);
    const auto path = backend().RunFileDialog(frame_, c.kind, c.title, "すべてのﾌｧｲﾙ (*.*)",
                                              LoopPressing({"Escape"}, [&](GtkWindow* window) {
      EXPECT_STREQ(gtk_window_get_title(window), c.title);
      GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(window));
      ASSERT_EQ(g_slist_length(filters), 1u);
      EXPECT_STREQ(gtk_file_filter_get_name(GTK_FILE_FILTER(filters->data)), "すべてのﾌｧｲﾙ (*.*)");
      g_slist_free(filters);
      EXPECT_FALSE(gtk_file_chooser_get_do_overwrite_confirmation(GTK_FILE_CHOOSER(window)))
          << "the document asks before it empties a file, not the dialog";
    }));
    EXPECT_FALSE(path.has_value());
  }
}

TEST_F(ModalTest, SaveDialogReturnsTheTypedPathWithoutAnExtension) {
  CreateFrame();
  // A writable array, because mkdtemp replaces the X's in place; later uses read the finished
  // name.
  char folder[] = "/tmp/vantorel-gtk-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string wanted = std::string(folder) + "/plain";
  const auto path = backend().RunFileDialog(
      frame_, platform::FileDialogKind::Save, "名前を付けて保存", "すべてのﾌｧｲﾙ (*.*)",
      [&](const bool& done) {
        const std::uint64_t giveUp = backend().NowMs() + 20000;
        // Step 0 sets folder and name, step 1 waits for the folder and accepts, step 2 just pumps
        // until done, so the button is clicked once.
        int step = 0;
        while (!done && backend().NowMs() < giveUp) {
          backend().Wait(20);
          GtkWindow* window = ModalWindow();
          if (!window) continue;
          auto* chooser = GTK_FILE_CHOOSER(window);
          if (step == 0) {
            gtk_file_chooser_set_current_folder(chooser, folder);
            gtk_file_chooser_set_current_name(chooser, "plain");
            step = 1;
          } else if (step == 1) {
            // The folder loads asynchronously; accept once the chooser is in it.
            gchar* current = gtk_file_chooser_get_current_folder(chooser);
            const bool there = current && std::string(current) == folder;
            g_free(current);
            if (!there) continue;
            gtk_button_clicked(GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(window), GTK_RESPONSE_ACCEPT)));
            step = 2;
          }
        }
      });
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, wanted);
  rmdir(folder);
}

}  // namespace
}  // namespace vantorel_test
