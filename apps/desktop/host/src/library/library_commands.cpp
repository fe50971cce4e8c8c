/*
 * Answers and changes the storage folders, records opened screenplays and serves the library
 * snapshot. The three functions that take `StorageRoots` share one path: lock, read the whole
 * library, compute or change, write the whole library, answer. The lock is the first local of
 * each, so it is released last, after the write. The command functions below them only unpack
 * arguments, resolve the roots and turn results into replies; the snapshot command leaves its work
 * to `build_library_snapshot`.
 */
#include "library/library_commands.hpp"

#include <array>

#include "brevane/json/json_record.hpp"
#include "documents/earlier_versions.hpp"
#include "library/library_file.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "library/library_records.hpp"
#include "library/library_snapshot.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// A new `StorageKind` needs an entry here, or set_storage_folder cannot be called for it.
constexpr std::array<json::WireName<StorageKind>, 2> kind_names{{
    {StorageKind::projects, "projects"},
    {StorageKind::exports, "exports"},
}};

// Gives `read_enum` the two-parameter shape that `FieldRule` takes as a template argument.
json::ReadResult kind_rule(const json::JsonValue& value, StorageKind& out) {
  return json::read_enum(value, kind_names, out);
}
constexpr json::FieldRule<StorageKind, kind_rule> read_kind{};

Reply reply_locations(const core::Result<StorageLocations>& locations) {
  if (!locations) return error_reply(locations.error());
  json::JsonWriter writer;
  // The writer refuses a path it cannot express as JSON text; the partly built object is then
  // dropped and the message answered instead.
  if (!write_storage_locations(writer, *locations))
    return error_reply(std::string(invalid_path_message));
  return JsonReply{std::move(writer).finish()};
}

}  // namespace

// Although it only answers a question, it saves the library as well. A damaged file is therefore
// moved aside here, and a failed save fails the call even though the folders are already known.
core::Result<StorageLocations> current_storage_locations(const StorageRoots& roots) {
  const LibraryLock hold(roots.app_data_dir);
  const Library library = read_library(roots.app_data_dir);
  StorageLocations locations = storage_folders(roots.documents_dir, library.storage);
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return locations;
}

core::Result<StorageLocations> change_storage_folder(const StorageRoots& roots, StorageKind kind,
                                                     const std::optional<fs::path>& folder) {
  // Taken before the read, so that no other process's change can fall between the read and the
  // write and be overwritten.
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // Needed for the default folders only. `default_folder` refers into this object, so it must live
  // as long as the comparison below.
  const StorageLocations before = storage_folders(roots.documents_dir, library.storage);
  const fs::path& default_folder =
      kind == StorageKind::projects ? before.default_projects_dir : before.default_exports_dir;

  std::optional<fs::path> chosen = folder;
  // Linux paths: the default written with a trailing or doubled separator
  // is the default; one that differs in letter case is another folder.
  if (chosen && path_key(*chosen) == path_key(default_folder)) chosen.reset();
  // Creating the folder comes before the preference is set, so a folder that cannot be made
  // returns with library.json untouched. A cleared preference skips this step.
  if (chosen) {
    if (auto made = create_storage_folder(*chosen, storage_kind_word(kind)); !made)
      return core::fail(std::move(made).error());
  }
  (kind == StorageKind::projects ? library.storage.projects_dir : library.storage.exports_dir) =
      chosen;

  // Computed again because `before` still describes the folders under the old preference.
  StorageLocations locations = storage_folders(roots.documents_dir, library.storage);
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return locations;
}

core::Result<ProjectRef> record_screenplay_open(const StorageRoots& roots, const fs::path& path) {
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // Changes `library` in place and also yields the project the file belongs to, so one pass under
  // the lock gives both the new recent list and the answer.
  std::optional<OpenedProject> project = record_recent_open(library, path, now_ms());
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  // An empty project is a valid answer, not a failure: the screenplay stands alone.
  return ProjectRef{std::move(project)};
}

Reply library_snapshot_command(const Invocation&) {
  auto roots = resolve_storage_roots();
  if (!roots) return error_reply(std::move(roots).error());
  auto snapshot = build_library_snapshot(*roots);
  if (!snapshot) return error_reply(std::move(snapshot).error());
  auto text = library_snapshot_to_json(*snapshot);
  if (!text) return error_reply(std::move(text).error());
  return JsonReply{std::move(text).value()};
}

Reply storage_locations_command(const Invocation&) {
  auto roots = resolve_storage_roots();
  if (!roots) return error_reply(std::move(roots).error());
  return reply_locations(current_storage_locations(*roots));
}

Reply set_storage_folder_command(const Invocation& call) {
  auto kind = read_argument<StorageKind>(call, "kind", read_kind);
  if (!kind) return error_reply(std::move(kind).error());
  auto folder = optional_path_argument(call, "folder");
  if (!folder) return error_reply(std::move(folder).error());
  auto roots = resolve_storage_roots();
  if (!roots) return error_reply(std::move(roots).error());
  std::optional<fs::path> chosen;
  // The outer result says whether the argument could be read, the inner optional whether a folder
  // was given. Without one `chosen` stays empty, which clears the preference.
  if (*folder) chosen = fs::path(**folder);
  return reply_locations(change_storage_folder(*roots, *kind, chosen));
}

Reply record_open_command(const Invocation& call) {
  auto path = path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto roots = resolve_storage_roots();
  if (!roots) return error_reply(std::move(roots).error());
  return reply_project_ref(record_screenplay_open(*roots, *path));
}

}  // namespace brevane::host
