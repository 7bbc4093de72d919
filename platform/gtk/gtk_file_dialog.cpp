// GTK backend: open and save dialogs (GtkFileChooserDialog) answered through the core's
// modal loop. One filter, all files, named by the caller; no extension is appended.
// Saving over a file does not ask here: the document asks, before it empties one.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {
namespace {

struct FileDialogState {
  ModalAnswer answer;
  std::optional<std::string> path;
};

void OnResponse(GtkDialog* dialog, gint response, gpointer data) {
  auto& state = *static_cast<FileDialogState*>(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      state.path = name;
      g_free(name);
    }
  }
  state.answer.Set(response);
}

// Esc and the close box cancel.
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  static_cast<FileDialogState*>(data)->answer.Set(GTK_RESPONSE_CANCEL);
  return TRUE;
}

// Without a folder GTK opens at "Recent"; the dialog starts where the caller says instead.
void ProposeFolderAndName(GtkFileChooser* chooser, bool save, const std::string& folder,
                          const std::string& fileName) {
  if (!folder.empty()) gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  if (save && !fileName.empty()) gtk_file_chooser_set_current_name(chooser, fileName.c_str());
}

}  // namespace

std::optional<std::string> GtkBackend::RunFileDialog(NativeHandle owner, FileDialogKind kind,
                                                     const std::string& title,
                                                     const std::string& allFilesFilterName,
                                                     const std::string& folder,
                                                     const std::string& fileName,
                                                     const ModalLoop& loop) {
  const bool save = kind == FileDialogKind::Save;
  GtkWindow* parent = OwnerWindow(owner);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.c_str(), parent, save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      "キャンセル", GTK_RESPONSE_CANCEL, save ? "保存(_S)" : "開く(_O)", GTK_RESPONSE_ACCEPT,
      nullptr);
  PrepareModalWindow(GTK_WINDOW(dialog), parent);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  // The document asks itself, in its own words, before it empties a file.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), FALSE);
  gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog), TRUE);
  GtkFileFilter* allFiles = gtk_file_filter_new();
  gtk_file_filter_set_name(allFiles, allFilesFilterName.c_str());
  gtk_file_filter_add_pattern(allFiles, "*");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), allFiles);
  ProposeFolderAndName(GTK_FILE_CHOOSER(dialog), save, folder, fileName);
  ScrollContentWhereTooLarge(GTK_DIALOG(dialog));

  FileDialogState state{{false, GTK_RESPONSE_CANCEL}, std::nullopt};
  g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &state);
  g_signal_connect(dialog, "delete-event", G_CALLBACK(OnDelete), &state);
  RunModalWindow(dialog, state.answer, loop);
  return state.path;
}

}  // namespace platform::gtk
