// GTK backend: the menu's command item. A GtkCheckMenuItem that can be greyed and still be
// highlighted by keyboard and mouse, as greyed items of Windows menus are, so the
// status bar shows their prompts: GTK never highlights an insensitive item, so a greyed
// item stays sensitive, carries kGreyedItemClass (the menu's style draws it faded), tells
// assistive technologies it is disabled, and the menu code ignores its activation. Its
// check is the core's alone: choosing the item never flips it.
//
// Every item can show a check, but assistive technologies are told what its mark means
// (MenuItem::Mark): a plain command is a menu item that is never checkable, a check item
// is a check menu item, and neighbouring radio items are radio menu items, members of one
// group. Each item's key binding (mnemonic, its path from the menu bar, accelerator) is
// given by the menu code, since the item's label and accelerator column are its own.
#include "platform/gtk/gtk_platform.h"

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <vector>

namespace platform::gtk {
namespace {

struct CommandItem {
  GtkCheckMenuItem parent;
  gboolean greyed;
  gboolean settingCheck;  // inside SetCommandItemChecked
  MenuItem::Mark mark;
  gchar* keyBinding;  // AT-SPI form "mnemonic;path;accelerator"; null for none
};
struct CommandItemClass {
  GtkCheckMenuItemClass parent;
};

struct CommandItemAccessible {
  GtkCheckMenuItemAccessible parent;
};
struct CommandItemAccessibleClass {
  GtkCheckMenuItemAccessibleClass parent;
};

GType command_item_get_type();
GType command_item_accessible_get_type();
void command_item_accessible_action_init(AtkActionIface* iface);

G_DEFINE_TYPE_WITH_CODE(CommandItemAccessible, command_item_accessible,
                        GTK_TYPE_CHECK_MENU_ITEM_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, command_item_accessible_action_init))

bool IsCommandItem(GtkWidget* widget) {
  return widget && G_TYPE_CHECK_INSTANCE_TYPE(widget, command_item_get_type());
}

CommandItem* ItemOf(AtkObject* accessible) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  return IsCommandItem(widget) ? reinterpret_cast<CommandItem*>(widget) : nullptr;
}

bool IsRadioItem(GtkWidget* widget) {
  return IsCommandItem(widget) && reinterpret_cast<CommandItem*>(widget)->mark == MenuItem::Mark::Radio;
}

// The run of radio items in `item`'s menu that holds it.
std::vector<GtkWidget*> RadioGroupOf(GtkWidget* item) {
  GtkWidget* menu = gtk_widget_get_parent(item);
  if (!GTK_IS_CONTAINER(menu)) return {};
  std::vector<GtkWidget*> siblings;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* child = children; child; child = child->next)
    siblings.push_back(static_cast<GtkWidget*>(child->data));
  g_list_free(children);
  const auto at = std::find(siblings.begin(), siblings.end(), item);
  if (at == siblings.end()) return {};
  auto first = at;
  while (first != siblings.begin() && IsRadioItem(*(first - 1))) --first;
  auto last = at;
  while (last != siblings.end() && IsRadioItem(*last)) ++last;
  return {first, last};
}

AtkRole RoleOf(AtkObject* accessible) {
  const CommandItem* item = ItemOf(accessible);
  switch (item ? item->mark : MenuItem::Mark::Check) {
    case MenuItem::Mark::Plain: return ATK_ROLE_MENU_ITEM;
    case MenuItem::Mark::Radio: return ATK_ROLE_RADIO_MENU_ITEM;
    case MenuItem::Mark::Check: break;
  }
  return ATK_ROLE_CHECK_MENU_ITEM;
}

AtkStateSet* RefAccessibleStates(AtkObject* accessible) {
  AtkStateSet* states =
      ATK_OBJECT_CLASS(command_item_accessible_parent_class)->ref_state_set(accessible);
  const CommandItem* item = ItemOf(accessible);
  if (!item) return states;
  if (item->greyed) {
    atk_state_set_remove_state(states, ATK_STATE_ENABLED);
    atk_state_set_remove_state(states, ATK_STATE_SENSITIVE);
  }
  if (item->mark == MenuItem::Mark::Plain) atk_state_set_remove_state(states, ATK_STATE_CHECKABLE);
  return states;
}

AtkRelationSet* RefAccessibleRelations(AtkObject* accessible) {
  AtkRelationSet* relations =
      ATK_OBJECT_CLASS(command_item_accessible_parent_class)->ref_relation_set(accessible);
  CommandItem* item = ItemOf(accessible);
  if (!item || item->mark != MenuItem::Mark::Radio) return relations;
  const std::vector<GtkWidget*> group = RadioGroupOf(GTK_WIDGET(item));
  std::vector<AtkObject*> members;
  for (GtkWidget* member : group) members.push_back(gtk_widget_get_accessible(member));
  // The set is the object's own and lasts: the relation is replaced, not added again.
  if (AtkRelation* old = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_MEMBER_OF))
    atk_relation_set_remove(relations, old);
  AtkRelation* relation = atk_relation_new(members.data(), static_cast<gint>(members.size()),
                                           ATK_RELATION_MEMBER_OF);
  atk_relation_set_add(relations, relation);
  g_object_unref(relation);
  return relations;
}

const gchar* AccessibleKeyBinding(AtkAction* action, gint index) {
  const CommandItem* item = ItemOf(ATK_OBJECT(action));
  return index == 0 && item ? item->keyBinding : nullptr;
}

void command_item_accessible_action_init(AtkActionIface* iface) {
  // The parent's other action methods are inherited; only the key binding is the item's.
  iface->get_keybinding = AccessibleKeyBinding;
}

void command_item_accessible_class_init(CommandItemAccessibleClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->ref_state_set = RefAccessibleStates;
  object->ref_relation_set = RefAccessibleRelations;
  object->get_role = RoleOf;
}
void command_item_accessible_init(CommandItemAccessible*) {}

G_DEFINE_TYPE(CommandItem, command_item, GTK_TYPE_CHECK_MENU_ITEM)

// The core owns the check: choosing the item flips nothing (GtkCheckMenuItem's own
// handler would, and assistive technologies would announce the flip). Only the core's
// SetCommandItemChecked goes through the check item's handler, which is how GTK sets it.
void ActivateItem(GtkMenuItem* item) {
  const bool setting = reinterpret_cast<CommandItem*>(item)->settingCheck;
  GtkMenuItemClass* handler = setting ? GTK_MENU_ITEM_CLASS(command_item_parent_class)
                                      : GTK_MENU_ITEM_CLASS(g_type_class_peek(GTK_TYPE_MENU_ITEM));
  handler->activate(item);
}

void CommandItemFinalize(GObject* object) {
  g_free(reinterpret_cast<CommandItem*>(object)->keyBinding);
  G_OBJECT_CLASS(command_item_parent_class)->finalize(object);
}

void command_item_class_init(CommandItemClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = CommandItemFinalize;
  GTK_MENU_ITEM_CLASS(klass)->activate = ActivateItem;
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), command_item_accessible_get_type());
}
void command_item_init(CommandItem* item) {
  item->greyed = FALSE;
  item->settingCheck = FALSE;
  item->mark = MenuItem::Mark::Check;
  item->keyBinding = nullptr;
}

}  // namespace

GtkWidget* CreateCommandItemWidget(MenuItem::Mark mark, const std::string& keyBinding) {
  auto* item = reinterpret_cast<CommandItem*>(g_object_new(command_item_get_type(), nullptr));
  item->mark = mark;
  item->keyBinding = keyBinding.empty() ? nullptr : g_strdup(keyBinding.c_str());
  return GTK_WIDGET(item);
}

void SetCommandItemChecked(GtkWidget* item, bool checked) {
  if (!IsCommandItem(item)) return;
  auto* command = reinterpret_cast<CommandItem*>(item);
  command->settingCheck = TRUE;
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), checked);
  command->settingCheck = FALSE;
}

bool IsCommandItemGreyed(GtkWidget* item) {
  return IsCommandItem(item) && reinterpret_cast<CommandItem*>(item)->greyed;
}

void SetCommandItemGreyed(GtkWidget* item, bool greyed) {
  if (!IsCommandItem(item) || IsCommandItemGreyed(item) == greyed) return;
  reinterpret_cast<CommandItem*>(item)->greyed = greyed;
  GtkStyleContext* style = gtk_widget_get_style_context(item);
  if (greyed) {
    gtk_style_context_add_class(style, kGreyedItemClass);
  } else {
    gtk_style_context_remove_class(style, kGreyedItemClass);
  }
  AtkObject* accessible = gtk_widget_get_accessible(item);
  atk_object_notify_state_change(accessible, ATK_STATE_ENABLED, !greyed);
  atk_object_notify_state_change(accessible, ATK_STATE_SENSITIVE, !greyed);
}

}  // namespace platform::gtk
