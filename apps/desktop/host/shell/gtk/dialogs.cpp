// The dialog plug-in: the native open and save dialogs the page asks for,
// as GtkFileChooserNative (the desktop portal's chooser where one runs, else
// GTK's own). Each dialog is modal to the window and answers when it closes:
// the chosen path, a list of paths when several may be chosen, or null when
// the writer cancels. Under a held smoke test with BREVANE_TEST_DIALOG_PATH
// set, both answer that path without showing anything.

#include <array>
#include <memory>
#include <string>

#include "brevane/host/path_reach.hpp"
#include "dialog_options.hpp"
#include "host_functions.hpp"

namespace brevane::shell {
namespace {

using json::JsonValue;

enum class DialogKind { open, save };

struct OpenDialog {
  GtkFileChooserNative* chooser;
  bool multiple;
  HostAnswer answer;
};

std::string take_string(gchar* text) {
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// What the writer picks here is within the commands' reach for the rest of
// the run (brevane/host/path_reach.hpp).
std::string chosen(const std::string& path) {
  return host::note_chosen_path(path);
}

JsonValue chosen_paths(GtkFileChooser* chooser, bool multiple) {
  if (!multiple) {
    gchar* path = gtk_file_chooser_get_filename(chooser);
    return path ? JsonValue(chosen(take_string(path))) : JsonValue();
  }
  json::JsonArray paths;
  GSList* list = gtk_file_chooser_get_filenames(chooser);
  for (GSList* item = list; item != nullptr; item = item->next) {
    paths.emplace_back(chosen(take_string(static_cast<gchar*>(item->data))));
  }
  g_slist_free(list);
  return paths;
}

void on_response(GtkNativeDialog* native, gint response, gpointer data) {
  std::unique_ptr<OpenDialog> dialog(static_cast<OpenDialog*>(data));
  const JsonValue result = response == GTK_RESPONSE_ACCEPT
                               ? chosen_paths(GTK_FILE_CHOOSER(native), dialog->multiple)
                               : JsonValue();
  dialog->answer(json_reply(result));
  g_object_unref(dialog->chooser);
}

// The nearest existing folder at or above `folder`, short of the root; empty
// when there is none (a relative path, or nothing left but the root).
std::string existing_folder(std::string folder) {
  while (folder != "." && folder != G_DIR_SEPARATOR_S && !folder.empty()) {
    if (g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) return folder;
    folder = take_string(g_path_get_dirname(folder.c_str()));
  }
  return {};
}

// The writer's Documents folder, else the home folder.
std::string documents_folder() {
  const gchar* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
  if (documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
  return g_get_home_dir();
}

// A default path names a folder to start in, or a folder joined with a
// proposed file name (for save) or a file to preselect (for open). A folder
// that does not exist gives way to its nearest existing parent. A save dialog
// that is left without a folder starts in the Documents folder: GTK would
// otherwise start it in the program's working folder.
void apply_default_path(GtkFileChooser* chooser, const std::string& path, DialogKind kind) {
  if (!path.empty() && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  if (kind == DialogKind::open && !path.empty() && g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) {
    gtk_file_chooser_set_filename(chooser, path.c_str());
    return;
  }
  const std::string folder = take_string(g_path_get_dirname(path.c_str()));
  const std::string name = take_string(g_path_get_basename(path.c_str()));
  std::string start = existing_folder(folder);
  if (start.empty() && kind == DialogKind::save) start = documents_folder();
  if (!start.empty()) gtk_file_chooser_set_current_folder(chooser, start.c_str());
  if (kind == DialogKind::save && !path.empty() && name != "." && name != G_DIR_SEPARATOR_S) {
    gtk_file_chooser_set_current_name(chooser, name.c_str());
  }
}

void add_filters(GtkFileChooser* chooser, const std::vector<DialogFilter>& filters) {
  for (const DialogFilter& filter : filters) {
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const std::string& extension : filter.extensions) {
      gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);  // takes the floating reference
  }
}

void show_dialog(HostFunctionCall call, DialogKind kind) {
  core::Result<DialogOptions> read = read_dialog_options(call.arguments, call.command);
  if (!read) {
    call.answer(host::ErrorReply{read.error()});
    return;
  }
  const DialogOptions& options = *read;
  // Test harness only (set under --smoke-test --hold, never otherwise): a
  // native dialog cannot be driven under a virtual X server.
  if (!call.app.test_dialog_path.empty()) {
    const JsonValue path(chosen(call.app.test_dialog_path));
    call.answer(json_reply(
        kind == DialogKind::open && options.multiple ? JsonValue(json::JsonArray{path}) : path));
    return;
  }
  const GtkFileChooserAction action = kind == DialogKind::save ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : options.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                          : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* native = gtk_file_chooser_native_new(
      options.title.c_str(), call.app.main.window, action, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  const bool multiple = kind == DialogKind::open && options.multiple;
  gtk_file_chooser_set_select_multiple(chooser, multiple);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  if (kind == DialogKind::save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  if (!options.directory) add_filters(chooser, options.filters);
  apply_default_path(chooser, options.default_path.value_or(""), kind);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);

  auto* dialog = new OpenDialog{native, multiple, std::move(call.answer)};
  g_signal_connect(native, "response", G_CALLBACK(on_response), dialog);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

void open(HostFunctionCall call) {
  show_dialog(std::move(call), DialogKind::open);
}
void save(HostFunctionCall call) {
  show_dialog(std::move(call), DialogKind::save);
}

constexpr std::array dialog_commands{
    HostCommand{"open", open},
    HostCommand{"save", save},
};

}  // namespace

std::span<const HostCommand> dialog_host_commands() {
  return dialog_commands;
}

}  // namespace brevane::shell
