// GTK backend: modal dialogs built from a DialogResource. The template's dialog units
// are converted with the metrics of its font and the controls placed on a GtkFixed, so
// the box keeps the designed layout. The default push button has the focus; a push
// button answers with its control id, Esc and the close box with IDCANCEL.
#include "platform/gtk/gtk_platform.h"

#include "platform/gtk/gtk_dialog_units.h"
#include "platform/gtk/menu_text.h"

namespace platform::gtk {
namespace {

constexpr char kDialogWidgetName[] = "vantorel-template-dialog";

gboolean OnDialogDelete(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<ModalAnswer*>(data)->Set(IDCANCEL);
  return TRUE;
}

gboolean OnDialogKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  static_cast<ModalAnswer*>(data)->Set(IDCANCEL);
  return TRUE;
}

void OnPushButtonClicked(GtkButton* button, gpointer data) {
  static_cast<ModalAnswer*>(data)->Set(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "control-id")));
}

// The template's look, applied while the dialog exists: its font for everything inside,
// and buttons without the theme's minimum height and vertical padding, so a button is as
// tall as the template says.
GtkCssProvider* InstallTemplateStyle(const DialogResource& dialog, int pointSize) {
  const std::string families = DialogFontFamilies(dialog.faceName);
  std::string css = std::string("#") + kDialogWidgetName + ", #" + kDialogWidgetName +
                    " * { font-family: ";
  std::string separator;
  for (std::size_t start = 0; start <= families.size();) {
    std::size_t end = families.find(',', start);
    if (end == std::string::npos) end = families.size();
    css += separator + "\"" + families.substr(start, end - start) + "\"";
    separator = ", ";
    start = end + 1;
  }
  css += "; font-size: " + std::to_string(pointSize) + "pt; }";
  css += std::string(" #") + kDialogWidgetName +
         " button { min-height: 0; padding-top: 0; padding-bottom: 0; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  return provider;
}

void RemoveTemplateStyle(GtkCssProvider* provider) {
  gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider));
  g_object_unref(provider);
}

// An icon control shows the 32 x 32 image of its icon and takes the icon's size.
GtkWidget* CreateIconControl(const DialogControl& control) {
  const IconResource* icon = FindIcon(control.iconId);
  GdkPixbuf* pixbuf = icon ? CreateIconPixbuf(*icon, 32) : nullptr;
  if (!pixbuf) return gtk_image_new();
  GtkWidget* image = gtk_image_new_from_pixbuf(pixbuf);
  g_object_unref(pixbuf);
  return image;
}

GtkWidget* CreateStaticText(const DialogControl& control) {
  const std::string text(control.text);
  GtkWidget* label = (control.style & SS_NOPREFIX)
                         ? gtk_label_new(text.c_str())
                         : gtk_label_new_with_mnemonic(ConvertMnemonic(text).c_str());
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  return label;
}

GtkWidget* CreatePushButton(const DialogControl& control, ModalAnswer& answer) {
  GtkWidget* button = gtk_button_new_with_mnemonic(ConvertMnemonic(control.text).c_str());
  g_object_set_data(G_OBJECT(button), "control-id", GINT_TO_POINTER(control.id));
  g_signal_connect(button, "clicked", G_CALLBACK(OnPushButtonClicked), &answer);
  return button;
}

GtkWidget* CreateControl(const DialogControl& control, ModalAnswer& answer) {
  switch (control.kind) {
    case DialogControl::Kind::Icon: return CreateIconControl(control);
    case DialogControl::Kind::StaticText: return CreateStaticText(control);
    case DialogControl::Kind::PushButton:
    case DialogControl::Kind::DefPushButton: return CreatePushButton(control, answer);
  }
  return nullptr;
}

void PlaceControls(GtkFixed* fixed, const DialogResource& dialog, const DialogBaseUnits& base,
                   ModalAnswer& answer, GtkWidget*& defaultButton) {
  for (const DialogControl& control : dialog.controls) {
    GtkWidget* widget = CreateControl(control, answer);
    if (control.kind != DialogControl::Kind::Icon) {
      gtk_widget_set_size_request(widget, DialogUnitsToPixelsX(control.cx, base),
                                  DialogUnitsToPixelsY(control.cy, base));
    }
    gtk_fixed_put(fixed, widget, DialogUnitsToPixelsX(control.x, base),
                  DialogUnitsToPixelsY(control.y, base));
    if (control.kind == DialogControl::Kind::DefPushButton && !defaultButton) defaultButton = widget;
  }
}

// The template's font, or a smaller one where the dialog would not fit the work area of
// its owner's monitor: the layout shrinks with the font, so every control stays in view.
int FittingPointSize(GtkWindow* window, const DialogResource& dialog) {
  const ScreenRect area = WorkAreaOf(window);
  int decorationWidth = 0;
  int decorationHeight = 0;
  OwnerDecorations(window, decorationWidth, decorationHeight);
  PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(window));
  return LargestFittingPointSize(dialog.pointSize, [&](int pointSize) {
    const DialogBaseUnits base = MeasureDialogBaseUnits(context, dialog.faceName, pointSize);
    return FitsWorkArea(DialogUnitsToPixelsX(dialog.cx, base) + decorationWidth,
                        DialogUnitsToPixelsY(dialog.cy, base) + decorationHeight, area);
  });
}

}  // namespace

int GtkBackend::RunDialog(NativeHandle owner, const DialogResource& dialog, const ModalLoop& loop) {
  ModalAnswer answer{false, IDCANCEL};
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window, kDialogWidgetName);
  gtk_window_set_title(GTK_WINDOW(window), std::string(dialog.caption).c_str());
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  PrepareModalWindow(GTK_WINDOW(window), OwnerWindow(owner));
  // A plain toplevel reads as a frame; assistive technologies are told it is a dialog.
  atk_object_set_role(gtk_widget_get_accessible(window), ATK_ROLE_DIALOG);

  const int pointSize = FittingPointSize(GTK_WINDOW(window), dialog);
  GtkCssProvider* style = InstallTemplateStyle(dialog, pointSize);
  const DialogBaseUnits base =
      MeasureDialogBaseUnits(gtk_widget_get_pango_context(window), dialog.faceName, pointSize);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, DialogUnitsToPixelsX(dialog.cx, base),
                              DialogUnitsToPixelsY(dialog.cy, base));
  gtk_container_add(GTK_CONTAINER(window), fixed);
  GtkWidget* defaultButton = nullptr;
  PlaceControls(GTK_FIXED(fixed), dialog, base, answer, defaultButton);
  if (defaultButton) {
    gtk_widget_set_can_default(defaultButton, TRUE);
    gtk_window_set_default(GTK_WINDOW(window), defaultButton);
    gtk_window_set_focus(GTK_WINDOW(window), defaultButton);
  }
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDialogDelete), &answer);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnDialogKeyPress), &answer);

  const int result = RunModalWindow(window, answer, loop);
  RemoveTemplateStyle(style);
  return result;
}

}  // namespace platform::gtk
