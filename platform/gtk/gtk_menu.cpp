// GTK backend: the frame's menu bar, built from a MenuResource. Items are command items
// (check menu items) whose check and greying only the core sets (SetMenuItemState); the
// backend reports activation (Command), popups about to open (MenuPopupOpening) and the
// highlighted item (MenuItemSelected). A greyed item is highlighted like any other, and
// choosing it does nothing: the menu stays open.
// Assistive technologies see each item's role (plain, check or radio item, after the
// resource's mark) and its key binding: mnemonic, the path from the menu bar, and the
// first accelerator of the frame's table that chooses its command.
#include "platform/gtk/gtk_platform.h"
#include "platform/gtk/menu_text.h"

namespace platform::gtk {
namespace {

void ReportSelected(NativeWindow& frame, UINT id) {
  if (frame.destroying) return;
  frame.backend->Report(frame.handle,
                        [h = frame.handle, id](BackendEvents& e) { e.MenuItemSelected(h, id); });
}

// Shows the check state the core last set, without reporting the change as a command.
void ShowCheckState(MenuItemBinding& binding) {
  g_signal_handler_block(binding.item, binding.activateHandler);
  SetCommandItemChecked(binding.item, binding.checked);
  g_signal_handler_unblock(binding.item, binding.activateHandler);
}

void OnItemActivate(GtkMenuItem*, gpointer data) {
  auto& binding = *static_cast<MenuItemBinding*>(data);
  NativeWindow& frame = *binding.frame;
  if (frame.destroying || IsCommandItemGreyed(binding.item)) return;
  frame.backend->Report(frame.handle,
                        [h = frame.handle, id = binding.id](BackendEvents& e) { e.Command(h, id); });
}

void OnItemSelect(GtkMenuItem*, gpointer data) {
  auto& binding = *static_cast<MenuItemBinding*>(data);
  ReportSelected(*binding.frame, binding.id);
}

void OnItemDeselect(GtkMenuItem*, gpointer data) {
  ReportSelected(*static_cast<MenuItemBinding*>(data)->frame, 0);
}

// A greyed item's mnemonic only highlights it.
gboolean OnItemMnemonic(GtkWidget* item, gboolean, gpointer) {
  if (!IsCommandItemGreyed(item)) return FALSE;
  gtk_menu_shell_select_item(GTK_MENU_SHELL(gtk_widget_get_parent(item)), item);
  return TRUE;
}

bool GreyedItemSelected(GtkMenuShell* popup) {
  return IsCommandItemGreyed(gtk_menu_shell_get_selected_item(popup));
}

// A click or Return on a greyed item neither chooses it nor closes the menu.
gboolean OnPopupButtonRelease(GtkWidget* popup, GdkEventButton*, gpointer) {
  return GreyedItemSelected(GTK_MENU_SHELL(popup));
}

void OnPopupActivateCurrent(GtkMenuShell* popup, gboolean, gpointer) {
  if (GreyedItemSelected(popup)) g_signal_stop_emission_by_name(popup, "activate-current");
}

void OnMenuBarDeactivate(GtkMenuShell*, gpointer data) {
  ReportSelected(*static_cast<NativeWindow*>(data), 0);
}

// The submenu maps before its first draw, so the state the core sets in answer is
// what the user sees.
void OnPopupMap(GtkWidget*, gpointer data) {
  auto& popup = *static_cast<MenuPopupBinding*>(data);
  NativeWindow& frame = *popup.frame;
  if (frame.destroying) return;
  frame.backend->Report(frame.handle, [h = frame.handle, index = popup.index](BackendEvents& e) {
    e.MenuPopupOpening(h, index);
  });
}

// The item's child: the mnemonic label, and the accelerator text right-aligned.
GtkWidget* CreateItemChild(GtkWidget* label, const MenuText& text) {
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  if (text.accelerator.empty()) return label;
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 24);
  gtk_widget_set_hexpand(label, TRUE);
  gtk_box_pack_start(GTK_BOX(box), label, TRUE, TRUE, 0);
  GtkWidget* accelerator = gtk_label_new(text.accelerator.c_str());
  gtk_label_set_xalign(GTK_LABEL(accelerator), 1.0f);
  gtk_style_context_add_class(gtk_widget_get_style_context(accelerator), "dim-label");
  gtk_box_pack_end(GTK_BOX(box), accelerator, FALSE, FALSE, 0);
  return box;
}

// Every command item can carry a check mark, so each is a check item; unchecked, it shows
// nothing in the check column, as Windows menus do. A greyed item's
// labels and check are faded, also while it is highlighted.
constexpr char kCommandItemClass[] = "framework-command";

void InstallCommandItemStyle() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider,
                                  "menuitem.framework-command check:not(:checked) {"
                                  " -gtk-icon-source: none; background: none;"
                                  " border-color: transparent; box-shadow: none; }"
                                  "menuitem.framework-greyed label,"
                                  " menuitem.framework-greyed check { opacity: 0.5; }",
                                  -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                            GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

std::string KeyName(guint keyval, GdkModifierType modifiers = GdkModifierType(0)) {
  if (keyval == 0 || keyval == GDK_KEY_VoidSymbol) return "";
  gchar* name = gtk_accelerator_name(keyval, modifiers);
  std::string text = name;
  g_free(name);
  return text;
}

// AT-SPI's key binding of an item: its mnemonic in the open menu, the keys from the menu
// bar ("<Alt>f:n") and its accelerator; "" when it has none of them.
std::string ItemKeyBinding(guint popupMnemonic, GtkWidget* label, const std::string& accelerator) {
  const std::string mnemonic = KeyName(gtk_label_get_mnemonic_keyval(GTK_LABEL(label)));
  const std::string popup = KeyName(popupMnemonic, GDK_MOD1_MASK);
  const std::string path = mnemonic.empty() || popup.empty() ? "" : popup + ":" + mnemonic;
  if (mnemonic.empty() && accelerator.empty()) return "";
  return mnemonic + ";" + path + ";" + accelerator;
}

GtkWidget* CreateCommandItem(FrameRecord& frame, const MenuItem& item, guint popupMnemonic) {
  const MenuText text = ConvertMenuText(item.text);
  GtkWidget* label = gtk_label_new_with_mnemonic(text.label.c_str());
  GtkWidget* widget = CreateCommandItemWidget(
      item.mark, ItemKeyBinding(popupMnemonic, label, CommandKeyName(frame.accelerators, item.id)));
  gtk_style_context_add_class(gtk_widget_get_style_context(widget), kCommandItemClass);
  gtk_container_add(GTK_CONTAINER(widget), CreateItemChild(label, text));
  auto binding = std::make_unique<MenuItemBinding>(
      MenuItemBinding{&frame, widget, item.id, item.checked});
  SetCommandItemChecked(widget, item.checked);
  binding->activateHandler =
      g_signal_connect(widget, "activate", G_CALLBACK(OnItemActivate), binding.get());
  g_signal_connect(widget, "select", G_CALLBACK(OnItemSelect), binding.get());
  g_signal_connect(widget, "deselect", G_CALLBACK(OnItemDeselect), binding.get());
  g_signal_connect(widget, "mnemonic-activate", G_CALLBACK(OnItemMnemonic), nullptr);
  frame.menuItems.push_back(std::move(binding));
  return widget;
}

GtkWidget* CreatePopup(FrameRecord& frame, const MenuPopup& popup, int index) {
  GtkWidget* title = gtk_menu_item_new_with_mnemonic(ConvertMnemonic(popup.text).c_str());
  GtkWidget* submenu = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(title), submenu);
  const guint mnemonic =
      gtk_label_get_mnemonic_keyval(GTK_LABEL(gtk_bin_get_child(GTK_BIN(title))));
  for (const MenuItem& item : popup.items) {
    GtkWidget* entry = item.kind == MenuItem::Kind::Separator
                           ? gtk_separator_menu_item_new()
                           : CreateCommandItem(frame, item, mnemonic);
    gtk_menu_shell_append(GTK_MENU_SHELL(submenu), entry);
  }
  auto binding = std::make_unique<MenuPopupBinding>(MenuPopupBinding{&frame, index});
  g_signal_connect(submenu, "map", G_CALLBACK(OnPopupMap), binding.get());
  g_signal_connect(submenu, "button-release-event", G_CALLBACK(OnPopupButtonRelease), nullptr);
  g_signal_connect(submenu, "activate-current", G_CALLBACK(OnPopupActivateCurrent), nullptr);
  frame.menuPopups.push_back(std::move(binding));
  return title;
}

}  // namespace

void BuildMenuBar(FrameRecord& frame, const MenuResource& menu) {
  InstallCommandItemStyle();
  GtkWidget* bar = gtk_menu_bar_new();
  int index = 0;
  for (const MenuPopup& popup : menu.popups)
    gtk_menu_shell_append(GTK_MENU_SHELL(bar), CreatePopup(frame, popup, index++));
  g_signal_connect(bar, "deactivate", G_CALLBACK(OnMenuBarDeactivate), &frame);
  gtk_box_pack_start(GTK_BOX(frame.layout), bar, FALSE, FALSE, 0);
  gtk_widget_show_all(bar);
  frame.menuBar = bar;
}

bool ApplyMenuItemState(FrameRecord& frame, CommandId id, bool enabled, bool checked) {
  bool found = false;
  for (const auto& binding : frame.menuItems) {
    if (binding->id != id) continue;
    found = true;
    SetCommandItemGreyed(binding->item, !enabled);
    binding->checked = checked;
    ShowCheckState(*binding);
  }
  return found;
}

void GtkBackend::SetMenuItemState(NativeHandle frame, CommandId id, bool enabled, bool checked) {
  if (FrameRecord* record = FindFrame(frame)) ApplyMenuItemState(*record, id, enabled, checked);
}

}  // namespace platform::gtk
