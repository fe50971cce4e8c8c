/*
 * Translates command invocations into calls on the library's functions and their results into
 * replies. Each handler unpacks its arguments, passes them on and keeps no state of its own; the
 * shared TAKE macro returns early, so a step after a failed one does not run and the work itself
 * starts only once its inputs are complete. Arguments read as reached paths carry two locations:
 * `given()` is the path as the library records and answers it, `at()` is where the disk work is
 * done. Both have to be handed on, in that order, for records and disk to stay in step.
 */
#include "library/library_action_commands.hpp"

#include "commands/reached_path.hpp"
#include "library/export_target.hpp"
#include "library/file_manager.hpp"
#include "library/library_file.hpp"
#include "library/library_items.hpp"
#include "library/project_folders.hpp"
#include "library/recorded_issues.hpp"
#include "library/trash.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Ends the command with its message when `result` failed.
#define TAKE(name, expression) \
  auto name = (expression);    \
  if (!name) return error_reply(std::move(name).error())

// Serializing can fail too, so the text arrives as a result; on failure the command answers the
// error and no partial JSON.
Reply reply_json(core::Result<std::string> text) {
  if (!text) return error_reply(std::move(text).error());
  return JsonReply{std::move(text).value()};
}

Reply reply_new_path(const core::Result<fs::path>& path) {
  return path ? reply_path(path->native()) : error_reply(path.error());
}

}  // namespace

Reply check_project_name_command(const Invocation& call) {
  TAKE(title, text_argument(call, "title"));
  TAKE(roots, resolve_storage_roots());
  return reply_json(project_name_check_to_json(check_new_project_name(*roots, *title)));
}

Reply create_project_command(const Invocation& call) {
  TAKE(title, text_argument(call, "title"));
  TAKE(document, document_argument(call, "document"));
  TAKE(roots, resolve_storage_roots());
  TAKE(project, create_project_folder(*roots, *title, *document));
  return reply_json(new_project_to_json(*project));
}

Reply create_screenplay_in_project_command(const Invocation& call) {
  TAKE(folder, reached_folder_argument(call, "folder"));
  TAKE(name, text_argument(call, "name"));
  TAKE(document, document_argument(call, "document"));
  TAKE(roots, resolve_storage_roots());
  return reply_new_path(
      create_project_screenplay(*roots, folder->given(), *name, *document, folder->at()));
}

// The body renames the file at `at()` but builds the answered path, and updates the library's
// records, from `given()`. Swapping the two would record a location the user never named.
Reply rename_screenplay_command(const Invocation& call) {
  TAKE(path, reached_path_argument(call, "path"));
  TAKE(name, text_argument(call, "name"));
  TAKE(roots, resolve_storage_roots());
  return reply_new_path(rename_screenplay_file(*roots, path->given(), *name, path->at()));
}

Reply rename_project_command(const Invocation& call) {
  TAKE(folder, reached_path_argument(call, "folder"));
  TAKE(title, text_argument(call, "title"));
  TAKE(roots, resolve_storage_roots());
  return reply_new_path(rename_project_folder(*roots, folder->given(), *title, folder->at()));
}

Reply duplicate_screenplay_command(const Invocation& call) {
  TAKE(path, reached_path_argument(call, "path"));
  TAKE(roots, resolve_storage_roots());
  // The document is loaded through `files()`, which belongs to the reached path, so `path` has to
  // stay alive until the call returns.
  return reply_new_path(
      duplicate_screenplay_file(*roots, path->given(), path->at(), path->files()));
}

Reply duplicate_project_command(const Invocation& call) {
  TAKE(folder, reached_path_argument(call, "folder"));
  TAKE(roots, resolve_storage_roots());
  return reply_new_path(duplicate_project_folder(*roots, folder->given(), folder->at()));
}

// An id the library does not hold is no error: the body changes no item, writes the library back
// and the reply is null.
Reply set_favorite_command(const Invocation& call) {
  TAKE(id, uuid_argument(call, "id"));
  TAKE(favorite, bool_argument(call, "favorite"));
  TAKE(roots, resolve_storage_roots());
  return reply_null(set_item_favorite(*roots, *id, *favorite));
}

Reply remove_from_library_command(const Invocation& call) {
  TAKE(id, uuid_argument(call, "id"));
  TAKE(roots, resolve_storage_roots());
  return reply_null(remove_library_item(*roots, *id));
}

Reply delete_from_disk_command(const Invocation& call) {
  TAKE(path, path_argument(call, "path"));
  TAKE(roots, resolve_storage_roots());
  // `move_to_trash` is handed over as an action, not run here: the body calls it only after it has
  // checked the kind of path and found it in the library.
  return reply_null(delete_to_recycle_bin(*roots, *path, move_to_trash));
}

Reply locate_item_command(const Invocation& call) {
  TAKE(id, uuid_argument(call, "id"));
  TAKE(path, path_argument(call, "path"));
  TAKE(roots, resolve_storage_roots());
  return reply_null(locate_library_item(*roots, *id, *path));
}

Reply add_to_library_command(const Invocation& call) {
  TAKE(path, path_argument(call, "path"));
  TAKE(roots, resolve_storage_roots());
  TAKE(open, add_path_to_library(*roots, *path));
  // Two layers are unpacked here. TAKE has dealt with a failed add; what remains is an optional
  // path, and it is empty when a project was added that holds no screenplay to open, which answers
  // null.
  return *open ? reply_path(open->value().native()) : reply_null();
}

Reply add_to_project_command(const Invocation& call) {
  TAKE(path, reached_path_argument(call, "path"));
  TAKE(folder, reached_folder_argument(call, "folder"));
  TAKE(copy, bool_argument(call, "copy"));
  TAKE(roots, resolve_storage_roots());
  // The braces bundle the disk locations of both paths with a pointer to the screenplay's file
  // access, so `path` and `folder` must outlive the call; as locals of this handler they do.
  return reply_new_path(add_screenplay_to_project(*roots, path->given(), folder->given(), *copy,
                                                  {path->at(), folder->at(), &path->files()}));
}

// Needs nothing from the library, so it works without storage roots.
Reply reveal_path_command(const Invocation& call) {
  TAKE(path, path_argument(call, "path"));
  return reply_null(reveal_in_explorer(*path));
}

Reply open_pdf_command(const Invocation& call) {
  TAKE(path, path_argument(call, "path"));
  TAKE(roots, resolve_storage_roots());
  // Only read: the library file is neither created nor written here.
  const Library library = read_library(roots->app_data_dir);
  // A missing or damaged library reads as an empty one, so no preference is set then and the
  // exports folder is the default.
  const StorageLocations folders = storage_folders(roots->documents_dir, library.storage);
  return reply_null(open_pdf_in_viewer(*path, folders.exports_dir, recorded_issue_files(library)));
}

Reply export_target_command(const Invocation& call) {
  TAKE(name, text_argument(call, "name"));
  TAKE(extension, text_argument(call, "extension"));
  // The file type is judged before anything else, the storage roots included.
  if (!is_export_extension(*extension)) return error_reply("invalid export file type");
  TAKE(roots, resolve_storage_roots());
  // The extension has passed the check above, so a target is chosen only for an accepted file
  // type.
  TAKE(target, choose_export_target(*roots, *name, *extension));
  return reply_json(export_target_to_json(*target));
}

#undef TAKE

}  // namespace brevane::host
