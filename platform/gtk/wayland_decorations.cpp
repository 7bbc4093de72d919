// GTK backend on Wayland: the frame around a window is the titlebar GTK draws on it (the
// compositor draws none), part of the window the compositor places, outside the size
// that GTK's window size counts.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {
namespace {

struct Search {
  GtkWidget* content;
  GtkWidget* titlebar;
};

// GTK's own titlebar is an internal child of the window: the child that is not its content.
void FindTitlebar(GtkWidget* child, gpointer data) {
  auto& search = *static_cast<Search*>(data);
  if (child != search.content && gtk_widget_get_visible(child)) search.titlebar = child;
}

}  // namespace

void ClientSideDecorations(GtkWindow* window, int& width, int& height) {
  width = 0;
  height = 0;
  Search search{gtk_bin_get_child(GTK_BIN(window)), nullptr};
  gtk_container_forall(GTK_CONTAINER(window), FindTitlebar, &search);
  if (!search.titlebar) return;
  if (gtk_widget_get_mapped(search.titlebar)) {
    height = gtk_widget_get_allocated_height(search.titlebar);
    return;
  }
  int minimum = 0;
  gtk_widget_get_preferred_height(search.titlebar, &minimum, &height);
}

}  // namespace platform::gtk
