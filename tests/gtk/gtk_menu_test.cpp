// The frame's menu bar and accelerators on a private Xvfb: labels and mnemonics, state
// owned by the core, and the reports of activation, popups and highlighting.
#include "tests/gtk/backend_fixture.h"

#include <gdk/gdkx.h>

namespace vantorel_test {
namespace {

using Kind = Report::Kind;
using platform::gtk::MenuItemBinding;

class MenuTest : public BackendTest {
 public:
  // Linear search through the frame's bindings, so CreateFrame must come first. An unknown id
  // throws, which gtest reports as a failure of the test. This and the two state readers are
  // public because the draw callback below reaches them through a MenuTest pointer, where
  // protected access would not compile.
  MenuItemBinding& Item(UINT id) {
    for (auto& binding : backend().FindFrame(frame_)->menuItems) {
      if (binding->id == id) return *binding;
    }
    throw std::runtime_error("no such item");
  }
  bool Checked(UINT id) { return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(Item(id).item)); }
  // Enabled as the user and assistive technologies see it.
  bool Sensitive(UINT id) {
    // The state set comes with a reference of its own, released below; the accessible object is
    // only borrowed from the widget.
    AtkStateSet* states = atk_object_ref_state_set(gtk_widget_get_accessible(Item(id).item));
    const bool enabled = atk_state_set_contains_state(states, ATK_STATE_ENABLED) &&
                         atk_state_set_contains_state(states, ATK_STATE_SENSITIVE);
    g_object_unref(states);
    // Each reading also checks that the backend's own greyed mark agrees with what assistive
    // technologies are told.
    EXPECT_EQ(enabled, !platform::gtk::IsCommandItemGreyed(Item(id).item));
    return enabled;
  }

 protected:
  // Index 0 is the File title and 1 the View title. Only the list belongs to the caller: the
  // widgets in it stay owned by the menu bar.
  GtkWidget* PopupTitle(int index) {
    GList* titles = gtk_container_get_children(GTK_CONTAINER(backend().FindFrame(frame_)->menuBar));
    auto* title = static_cast<GtkWidget*>(g_list_nth_data(titles, static_cast<guint>(index)));
    g_list_free(titles);
    return title;
  }
  GtkWidget* Submenu(int index) { return gtk_menu_item_get_submenu(GTK_MENU_ITEM(PopupTitle(index))); }
  void KeyOnFrame(const std::string& keys) {
    // The focus is set in the same run, before the keys, because xdotool sends them to whichever
    // window has it. Callers pump the event loop afterwards so that GTK handles the keys.
    Run("xdotool windowfocus --sync " + std::to_string(FrameXid()) + " key --clearmodifiers " + keys);
  }
};

// The label widgets of an item: the mnemonic label and, if any, the accelerator text.
std::vector<GtkLabel*> Labels(GtkWidget* item) {
  // An item without accelerator text has the label as its direct child; otherwise a container
  // holds both. Index 0 is thus the mnemonic label and index 1, if present, the accelerator text.
  std::vector<GtkLabel*> labels;
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  if (GTK_IS_LABEL(child)) return {GTK_LABEL(child)};
  GList* children = gtk_container_get_children(GTK_CONTAINER(child));
  for (GList* at = children; at; at = at->next) labels.push_back(GTK_LABEL(at->data));
  g_list_free(children);
  return labels;
}

struct LabelCase {
  UINT id;
  const char* label;
  guint mnemonic;
  // Null when the item shows no accelerator, in which case a single label is expected.
  const char* accelerator;
};

TEST_F(MenuTest, ItemsShowLabelsMnemonicsAndAcceleratorTexts) {
  CreateFrame();
  const LabelCase cases[] = {
      {ID_FILE_NEW, "新規作成(_N)", GDK_KEY_n, "Ctrl+N"},
      {ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(_X)", GDK_KEY_x, nullptr},
      {kFlatId, "フラットシェーディング", GDK_KEY_VoidSymbol, nullptr},
      {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(_S)", GDK_KEY_s, nullptr},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<GtkLabel*> labels = Labels(Item(c.id).item);
    // Has to be an ASSERT: with one label too few, labels[1] below would read past the end.
    ASSERT_EQ(labels.size(), c.accelerator ? 2u : 1u);
    // get_label returns the source text with its underscore, whereas get_text returns what is
    // displayed. The underscore in (_N) yields the lower-case keyval GDK_KEY_n.
    EXPECT_STREQ(gtk_label_get_label(labels[0]), c.label);
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(labels[0]), c.mnemonic);
    if (c.accelerator) {
      EXPECT_STREQ(gtk_label_get_text(labels[1]), c.accelerator);
    }
  }
  EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(PopupTitle(0))), "ﾌｧｲﾙ(_F)");
  EXPECT_TRUE(gtk_menu_item_get_use_underline(GTK_MENU_ITEM(PopupTitle(1))));
  // The resource's initial check marks.
  EXPECT_TRUE(Checked(kPhongId));
  EXPECT_FALSE(Checked(kFlatId));
}

TEST_F(MenuTest, SetMenuItemStateChangesSensitivityAndCheck) {
  CreateFrame();
  struct StateCase {
    UINT id;
    bool enabled;
    bool checked;
  } cases[] = {{kFlatId, true, true}, {kPhongId, true, false}, {ID_FILE_NEW, false, false},
               {ID_FILE_NEW, true, true}};
  // The cases run in order on one frame: ID_FILE_NEW is greyed by the third and must come back,
  // now checked, with the fourth.
  for (const StateCase& c : cases) {
    backend().SetMenuItemState(frame_, c.id, c.enabled, c.checked);
    EXPECT_EQ(Sensitive(c.id), c.enabled) << c.id;
    EXPECT_EQ(Checked(c.id), c.checked) << c.id;
  }
  // Gives a wrongly queued command time to arrive before the count is taken.
  PumpFor(50);
  EXPECT_EQ(events_.Count(Kind::Command, frame_), 0) << "state changes are no commands";
}

// Activation reports the command; the check mark stays what the core set, and never
// flips meanwhile (assistive technologies would announce each flip).
TEST_F(MenuTest, ActivatingAnItemReportsItsCommandAndKeepsTheCheck) {
  CreateFrame();
  int toggles = 0;
  // The plus sign turns the lambda into a plain function pointer, which G_CALLBACK can cast.
  const auto count = +[](GtkCheckMenuItem*, gpointer data) { ++*static_cast<int*>(data); };
  for (UINT id : {kFlatId, kPhongId}) g_signal_connect(Item(id).item, "toggled", G_CALLBACK(count), &toggles);
  gtk_menu_item_activate(GTK_MENU_ITEM(Item(kFlatId).item));
  gtk_menu_item_activate(GTK_MENU_ITEM(Item(kPhongId).item));
  PumpUntil([&] { return events_.Count(Kind::Command, frame_) == 2; });
  // A stock check item toggles itself when activated, which would leave Flat checked and Phong
  // unchecked, with two toggles counted.
  EXPECT_EQ(events_.Commands(), (std::vector<long>{kFlatId, kPhongId}));
  EXPECT_FALSE(Checked(kFlatId));
  EXPECT_TRUE(Checked(kPhongId));
  EXPECT_EQ(toggles, 0);
  backend().SetMenuItemState(frame_, kFlatId, true, 1);
  EXPECT_TRUE(Checked(kFlatId)) << "the core still sets the check";
  // Also shows that the counter is connected, so the zero above means something.
  EXPECT_EQ(toggles, 1);
}

// Alt+V opens the View popup. The core's answer to MenuPopupOpening (given from inside
// the report) is what the popup shows on its first draw.
TEST_F(MenuTest, PopupOpeningComesBeforeThePopupIsDrawn) {
  CreateFrame();
  // Flat starts unchecked, so the probe can find it checked only if this answer was applied before
  // the draw.
  events_.onPopupOpening = [&](int index) {
    if (index != 1) return;
    backend().SetMenuItemState(frame_, kFlatId, true, true);
    backend().SetMenuItemState(frame_, kPhongId, false, false);
  };
  bool checkedAtFirstDraw = false;
  // A GTK callback gets a single data pointer, so the probe bundles what it needs. It lives on
  // this test's stack, hence the handler is disconnected below.
  struct DrawProbe {
    MenuTest* test;
    bool* checked;
    RecordingEvents* events;
  } probe{this, &checkedAtFirstDraw, &events_};
  const gulong handler = g_signal_connect(
      Submenu(1), "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) -> gboolean {
        auto* p = static_cast<DrawProbe*>(data);
        // The marker serves twice: it limits the probe to the first draw, and its place among the
        // reports shows whether the popup report came earlier.
        if (p->events->Count(Kind::Marker, 0) == 0) {
          *p->checked = p->test->Checked(kFlatId) && !p->test->Sensitive(kPhongId);
          p->events->Mark(1);
        }
        // FALSE lets GTK go on and draw the menu.
        return FALSE;
      }),
      &probe);
  KeyOnFrame("alt+v");
  PumpUntil([&] { return events_.Count(Kind::Marker, 0) == 1; });
  g_signal_handler_disconnect(Submenu(1), handler);
  events_.onPopupOpening = nullptr;

  std::vector<Kind> order;
  for (const Report& r : events_.reports) {
    if (r.kind == Kind::PopupOpening || r.kind == Kind::Marker) order.push_back(r.kind);
  }
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], Kind::PopupOpening);
  EXPECT_TRUE(checkedAtFirstDraw);
  for (const Report& r : events_.reports) {
    if (r.kind == Kind::PopupOpening) {
      EXPECT_EQ(r.a, 1);
    }
  }
  KeyOnFrame("Escape");
  PumpFor(50);
}

// Opening by keyboard highlights the first item, moving highlights the next; leaving
// the menu reports 0, and the chosen command comes after that.
TEST_F(MenuTest, HighlightAndChoiceByKeyboard) {
  CreateFrame();
  // Builds a predicate for PumpUntil. The id is captured by value because the predicate outlives
  // this call. It searches the whole history, so it cannot detect a second highlight of the same
  // item.
  auto selected = [&](long id) {
    return [this, id] {
      for (const Report& r : events_.reports) {
        if (r.kind == Kind::Selected && r.a == id) return true;
      }
      return false;
    };
  };
  KeyOnFrame("alt+f");
  PumpUntil([&] { return events_.Count(Kind::PopupOpening, frame_) == 1; });
  PumpUntil(selected(ID_FILE_NEW));
  KeyOnFrame("Down");
  PumpUntil(selected(ID_APP_EXIT));
  KeyOnFrame("Up");
  // ID_FILE_NEW was already reported when the menu opened, so only the newest report can show that
  // Up has arrived.
  PumpUntil([&] { return events_.reports.back().kind == Kind::Selected && events_.reports.back().a == ID_FILE_NEW; });
  KeyOnFrame("Return");
  PumpUntil([&] { return events_.Count(Kind::Command, frame_) == 1; });
  long lastSelected = -1;
  std::size_t commandAt = 0, closedAt = 0;
  for (std::size_t i = 0; i < events_.reports.size(); ++i) {
    const Report& r = events_.reports[i];
    if (r.kind == Kind::Selected) {
      lastSelected = r.a;
      // Keeps the last report of 0. With none at all closedAt would stay 0 and pass the order
      // check, but the lastSelected check would then fail.
      if (r.a == 0) closedAt = i;
    }
    if (r.kind == Kind::Command) commandAt = i;
  }
  EXPECT_EQ(events_.Commands(), (std::vector<long>{ID_FILE_NEW}));
  EXPECT_EQ(lastSelected, 0);
  EXPECT_LT(closedAt, commandAt);
}

// A greyed item is highlighted by keyboard and mouse like any other (so its prompt can
// show), looks insensitive, and choosing it does nothing: no command, the menu stays open.
TEST_F(MenuTest, GreyedItemsAreHighlightedButDoNothing) {
  CreateFrame();
  backend().SetMenuItemState(frame_, ID_FILE_NEW, false, false);
  const auto lastSelected = [&] {
    long id = -1;
    for (const Report& r : events_.reports) {
      if (r.kind == Kind::Selected) id = r.a;
    }
    return id;
  };
  KeyOnFrame("alt+f");
  PumpUntil([&] { return lastSelected() == ID_FILE_NEW; });
  GtkStyleContext* style = gtk_widget_get_style_context(Item(ID_FILE_NEW).item);
  EXPECT_TRUE(gtk_style_context_has_class(style, platform::gtk::kGreyedItemClass)) << "drawn faded";
  EXPECT_FALSE(Sensitive(ID_FILE_NEW));
  KeyOnFrame("Return");
  // Nothing is expected to happen, so there is no condition to wait for, only a fixed time.
  PumpFor(200);
  EXPECT_TRUE(gtk_widget_get_mapped(Submenu(0))) << "the menu stays open";
  KeyOnFrame("Down");
  PumpUntil([&] { return lastSelected() == ID_APP_EXIT; });
  // The mouse over the greyed item highlights it; a click there does nothing either.
  int x = 0, y = 0;
  // The item draws in its parent's window, so its allocation is relative to that window's origin.
  // With origin 100, offset 5 and width 80 the pointer goes to x = 100 + 5 + 40 = 145.
  gdk_window_get_origin(gtk_widget_get_window(Item(ID_FILE_NEW).item), &x, &y);
  GtkAllocation at;
  gtk_widget_get_allocation(Item(ID_FILE_NEW).item, &at);
  const std::string point = std::to_string(x + at.x + at.width / 2) + " " + std::to_string(y + at.y + at.height / 2);
  Run("xdotool mousemove " + point + " sleep 0.1 mousemove_relative 1 1");
  PumpUntil([&] { return lastSelected() == ID_FILE_NEW; });
  Run("xdotool click 1");
  PumpFor(200);
  EXPECT_TRUE(gtk_widget_get_mapped(Submenu(0)));
  EXPECT_EQ(events_.Count(Kind::Command, frame_), 0);
  // Enabled again, it is chosen as usual.
  backend().SetMenuItemState(frame_, ID_FILE_NEW, true, false);
  EXPECT_FALSE(gtk_style_context_has_class(style, platform::gtk::kGreyedItemClass));
  // The menu is still open with the pointer's highlight on this item, so Return needs no further
  // navigation.
  KeyOnFrame("Return");
  PumpUntil([&] { return events_.Count(Kind::Command, frame_) == 1; });
  EXPECT_EQ(events_.Commands(), (std::vector<long>{ID_FILE_NEW}));
}

class AcceleratorTest : public MenuTest {};

struct KeyCase {
  const char* keys;
  long command;  // 0: no command
};

TEST_F(AcceleratorTest, KeysOfTheTableReportTheirCommands) {
  CreateFrame();
  // The table's keys, plus near misses that must not match.
  const KeyCase cases[] = {
      {"ctrl+n", ID_FILE_NEW},    {"alt+BackSpace", ID_EDIT_UNDO}, {"shift+Delete", ID_EDIT_CUT},
      {"ctrl+Insert", ID_EDIT_COPY}, {"F6", ID_NEXT_PANE},         {"shift+F6", ID_PREV_PANE},
      {"n", 0},                   {"ctrl+shift+n", 0},             {"Delete", 0},
      {"ctrl+F6", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.keys);
    events_.reports.clear();
    KeyOnFrame(c.keys);
    // Ctrl+N after each case proves the keys before it were processed.
    KeyOnFrame("ctrl+n");
    // A matching key gives two commands, its own and that of the closing Ctrl+N; a near miss gives
    // only the latter. For "n" the list must be exactly ID_FILE_NEW, once.
    PumpUntil([&] { return events_.Count(Kind::Command, frame_) >= (c.command ? 2 : 1); });
    if (c.command) {
      EXPECT_EQ(events_.Commands(), (std::vector<long>{c.command, ID_FILE_NEW}));
    } else {
      EXPECT_EQ(events_.Commands(), (std::vector<long>{ID_FILE_NEW}));
    }
  }
}

TEST(AcceleratorKeysTest, VirtualKeysMapToKeyvals) {
  // Letters map to lower-case keyvals. 0x70 to 0x87 are the 24 function keys, so 0x88 lies just
  // past the range and gives 0, the answer for an unmapped key.
  struct { WORD key; guint keyval; } cases[] = {
      {'A', GDK_KEY_a}, {'Z', GDK_KEY_z}, {'0', GDK_KEY_0}, {VK_BACK, GDK_KEY_BackSpace},
      {VK_DELETE, GDK_KEY_Delete}, {VK_INSERT, GDK_KEY_Insert}, {VK_F6, GDK_KEY_F6},
      {0x70, GDK_KEY_F1}, {0x87, GDK_KEY_F24}, {0x88, 0}, {0x20, 0}};
  for (const auto& c : cases) EXPECT_EQ(platform::gtk::KeyvalForVirtualKey(c.key), c.keyval) << c.key;
  // Caps Lock and Mod2, usually Num Lock, must drop out; otherwise accelerators would stop
  // matching while either is on.
  EXPECT_EQ(platform::gtk::AcceleratorModifiers(GdkModifierType(GDK_SHIFT_MASK | GDK_MOD1_MASK | GDK_LOCK_MASK | GDK_MOD2_MASK)),
            FSHIFT | FALT);
}

}  // namespace
}  // namespace vantorel_test
