// GTK backend: the menu's command item. A GtkCheckMenuItem that can be greyed and still be
// highlighted by keyboard and mouse, as greyed items of the original platform are, so the
// status bar shows their prompts: GTK never highlights an insensitive item, so a greyed
// item stays sensitive, carries kGreyedItemClass (the menu's style draws it faded), tells
// assistive technologies it is disabled, and the menu code ignores its activation.
#include "platform/gtk/gtk_platform.h"

#include <gtk/gtk-a11y.h>

namespace platform::gtk {
namespace {

struct CommandItem {
  GtkCheckMenuItem parent;
  gboolean greyed;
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

G_DEFINE_TYPE(CommandItemAccessible, command_item_accessible, GTK_TYPE_CHECK_MENU_ITEM_ACCESSIBLE)

AtkStateSet* RefAccessibleStates(AtkObject* accessible) {
  AtkStateSet* states =
      ATK_OBJECT_CLASS(command_item_accessible_parent_class)->ref_state_set(accessible);
  GtkWidget* item = gtk_accessible_get_widget(GTK_ACCESSIBLE(accessible));
  if (item && IsCommandItemGreyed(item)) {
    atk_state_set_remove_state(states, ATK_STATE_ENABLED);
    atk_state_set_remove_state(states, ATK_STATE_SENSITIVE);
  }
  return states;
}

void command_item_accessible_class_init(CommandItemAccessibleClass* klass) {
  ATK_OBJECT_CLASS(klass)->ref_state_set = RefAccessibleStates;
}
void command_item_accessible_init(CommandItemAccessible*) {}

G_DEFINE_TYPE(CommandItem, command_item, GTK_TYPE_CHECK_MENU_ITEM)

void command_item_class_init(CommandItemClass* klass) {
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), command_item_accessible_get_type());
}
void command_item_init(CommandItem* item) { item->greyed = FALSE; }

bool IsCommandItem(GtkWidget* widget) {
  return widget && G_TYPE_CHECK_INSTANCE_TYPE(widget, command_item_get_type());
}

}  // namespace

GtkWidget* CreateCommandItemWidget() {
  return GTK_WIDGET(g_object_new(command_item_get_type(), nullptr));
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
