/*
 * Creates, renames, copies and fills project folders, and brings the library in line with what was
 * done on disk. Several functions know a folder by two paths: the one the library and the caller
 * use, and an optional one (`at` or `held`) through which the disk is reached. File work goes
 * through the second, while library entries and the returned path use the first. Functions that
 * write the library themselves take the lock before reading it and hold it until they return, so
 * no other holder's change is lost in between. Writing the library comes last, so its failure is
 * reported with the disk already changed.
 */
#include "library/project_folders.hpp"

#include <sys/stat.h>

#include "brevane/core/unicode_text.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/file_names.hpp"
#include "brevane/format/project_manifest.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/json/json_write.hpp"
#include "documents/earlier_versions.hpp"
#include "kill_points.hpp"
#include "library/disk_moves.hpp"
#include "library/export_target.hpp"
#include "library/library_file.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "library/library_records.hpp"
#include "library/library_snapshot.hpp"
#include "partial_folders.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view no_title = "Give the project a title.";
constexpr std::string_view not_a_project = "That folder is not a Brevane project.";

// Links are followed, and a file counts as much as a folder. A failed `stat` of any kind reads as
// nothing there, so creating the folder can still fail after this said the name was free.
bool something_at(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

bool is_existing_file(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

// "/x/Pilot/" names the folder Pilot, like "/x/Pilot".
fs::path folder_path(const fs::path& folder) {
  // An empty path and "/" have no relative part and come back unchanged. With a trailing slash,
  // `filename()` would be empty, and the renames and copies below take their names from it.
  return folder.has_filename() || !folder.has_relative_path() ? folder : folder.parent_path();
}

fs::path projects_folder(const StorageRoots& roots, const Library& library) {
  return storage_folders(roots.documents_dir, library.storage).projects_dir;
}

bool valid_path(const fs::path& path) {
  return format::validate_utf8(path.native()).ok();
}

}  // namespace

ProjectNameCheck check_project_folder_name(const fs::path& projects, std::string_view title) {
  ProjectNameCheck check;
  check.folder_name = format::sanitize_file_name(title);
  check.folder = projects / check.folder_name;
  // An empty name must leave early: `projects` joined with it is the projects folder itself, which
  // would be reported as a name already taken. Callers therefore test `folder_name` before they go
  // by `exists`.
  if (check.folder_name.empty() || !something_at(check.folder)) return check;
  check.exists = true;
  check.suggestion =
      file_name_text(format::unique_file_path(projects, check.folder_name, std::nullopt));
  return check;
}

// An answer for the moment, read without the lock. `create_project_folder` makes the same check
// again under the lock, because the folder may have appeared since.
ProjectNameCheck check_new_project_name(const StorageRoots& roots, std::string_view title) {
  return check_project_folder_name(projects_folder(roots, read_library(roots.app_data_dir)), title);
}

core::Result<NewProject> create_project_folder(const StorageRoots& roots, std::string_view title,
                                               const core::BrevaneDocument& document) {
  // The manifest keeps this trimmed title, while the folder gets the sanitized form of it, so the
  // two may differ. A title of white space alone counts as none.
  const std::string trimmed(core::trim_white_space(title));
  if (trimmed.empty()) return core::fail(std::string(no_title));

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  const fs::path projects = projects_folder(roots, library);
  if (auto made = create_storage_folder(projects, storage_kind_word(StorageKind::projects)); !made)
    return core::fail(std::move(made).error());
  const ProjectNameCheck check = check_project_folder_name(projects, trimmed);
  if (check.folder_name.empty())
    return core::fail(
        std::string("The title has no characters that can be used in a folder name."));
  if (check.exists)
    return core::fail("A folder named \"" + check.folder_name + "\" already exists in " +
                      projects.native() + ".");
  // A taken name was refused above, so the folder is this call's own and the two failure paths
  // below may remove it whole. If writing the library fails the folder stays, with a manifest by
  // which a later snapshot can adopt it.
  if (auto made = make_folder(check.folder); !made)
    return core::fail("could not create the project folder: " + format::message(made.error()));

  // The first screenplay is named after the folder: a folder Pilot holds Pilot.brevane.
  NewProject project{check.folder, check.folder / (check.folder_name + ".brevane")};
  format::ProjectManifest manifest;
  manifest.id = core::new_uuid_v4();
  manifest.title = trimmed;
  manifest.created_at = now_ms();
  // The file name alone is stored, not the full path, so it still holds after the project folder
  // is renamed or moved.
  manifest.last_screenplay = project.screenplay.filename().native();
  if (auto written = format::write_project_manifest(project.folder, manifest); !written) {
    remove_tree(project.folder);
    return core::fail(format::message(written.error()));
  }
  if (auto saved = write_new_screenplay(project.screenplay, document); !saved) {
    remove_tree(project.folder);
    return core::fail(format::message(saved.error()));
  }
  ensure_library_item(library.items, project.folder, manifest, now_ms());
  (void)record_recent_open(library, project.screenplay, now_ms());
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return project;
}

core::Result<fs::path> rename_project_folder(const StorageRoots& roots, const fs::path& given,
                                             std::string_view title, const fs::path& at) {
  const fs::path folder = folder_path(given);
  const fs::path disk = at.empty() ? folder : folder_path(at);
  const std::string trimmed(core::trim_white_space(title));
  if (trimmed.empty()) return core::fail(std::string(no_title));
  auto manifest = format::read_project_manifest(disk);
  if (!manifest) return core::fail(format::message(manifest.error()));
  auto renamed = sibling_path_for_name(folder, trimmed, std::nullopt);
  if (!renamed) return renamed;
  // The new name is worked out on the library's path and carried over to the disk path: with
  // `folder` /x/Pilot and `disk` /y/Pilot, the name Finale gives /x/Finale and /y/Finale.
  const fs::path renamed_disk = disk.parent_path() / renamed->filename();

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // A new title can lead to the folder name already in use. There is then nothing to move or
  // repoint, and the manifest alone takes the title.
  if (path_key(*renamed) != path_key(folder)) {
    if (auto moved = rename_on_disk(disk, renamed_disk); !moved)
      return core::fail(std::move(moved).error());
    repoint_library_paths(library, folder, *renamed);
  }
  manifest->title = trimmed;
  // Written after the move and to the new place, since `disk` no longer names the folder once it
  // has been renamed.
  if (auto written = format::write_project_manifest(renamed_disk, *manifest); !written)
    return core::fail(format::message(written.error()));
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return renamed;
}

core::Result<fs::path> duplicate_project_folder(const StorageRoots& roots, const fs::path& given,
                                                const fs::path& at) {
  const fs::path named = folder_path(given);
  const fs::path folder = at.empty() ? named : folder_path(at);
  auto manifest = format::read_project_manifest(folder);
  if (!manifest) return core::fail(format::message(manifest.error()));
  const fs::path parent = folder.parent_path();
  // Both paths need a parent, because the copy is placed beside the folder on disk and listed
  // beside the path the library uses. A bare "Pilot" has an empty parent and is refused.
  if (named.parent_path().empty() || parent.empty() || !folder.has_filename())
    return core::fail(std::string("That project has no parent folder."));
  const std::string name = file_name_text(folder);
  // The copy is made whole in a hidden folder beside its place and renamed
  // in: cut off at any point, it leaves nothing that a listing would show.
  remove_abandoned_partial_folders(parent);
  auto partial = make_partial_folder(parent);
  if (!partial)
    return core::fail("could not copy the project: " + format::message(partial.error()));
  // From here until the copy is in place, each failure removes the partial folder before it
  // answers.
  if (auto copied = copy_folder_entries(folder, *partial); !copied) {
    remove_tree(*partial);
    return core::fail("could not copy the project: " + format::message(copied.error()));
  }
  // The free name is looked for after the copying, which can take long, so that it is tested close
  // to the moment it is used.
  const fs::path copy = format::unique_file_path(parent, name, std::nullopt);
  const std::string copy_name = file_name_text(copy);
  // The title gets whatever was added to the folder's name. If the free name for Pilot is "Pilot
  // 2", the suffix is " 2" and a title "The Pilot" becomes "The Pilot 2". A name that does not
  // begin with the old one adds nothing.
  const std::string suffix = copy_name.starts_with(name) ? copy_name.substr(name.size()) : "";
  manifest->id = core::new_uuid_v4();
  manifest->title += suffix;
  manifest->created_at = now_ms();
  // This replaces the manifest copied from the original, which still holds the original's id. It
  // has to happen before the folder gets its visible name, or a listing could meet two projects
  // with one id.
  if (auto written = format::write_project_manifest(*partial, *manifest); !written) {
    remove_tree(*partial);
    return core::fail(format::message(written.error()));
  }
  progress_step();
  if (auto placed = move_folder_into_place(*partial, copy, false); !placed) {
    remove_tree(*partial);
    return core::fail("could not copy the project: " + format::message(placed.error()));
  }
  progress_step();

  const fs::path listed = named.parent_path() / copy.filename();
  // The lock is taken this late because the copying above neither reads nor changes the library,
  // and others need not wait for it.
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  ensure_library_item(library.items, listed, *manifest, now_ms());
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return listed;
}

core::Result<fs::path> add_screenplay_to_project(const StorageRoots& roots, const fs::path& path,
                                                 const fs::path& given, bool copy,
                                                 const HeldPlaces& held) {
  const fs::path folder = folder_path(given);
  // An empty held path falls back to the given one. The extension, the new file's name and the
  // parent are judged by `path`; the file itself is examined, read or moved through `source`.
  const fs::path& source = held.path.empty() ? path : held.path;
  const fs::path& disk_folder = held.folder.empty() ? folder : held.folder;
  if (!format::has_document_extension(path) || !is_existing_file(source))
    return core::fail(std::string("Only screenplay files can be added to a project."));
  auto manifest = format::read_project_manifest(disk_folder);
  if (!manifest) return core::fail(std::string(not_a_project));
  // Compares the direct parent, so a screenplay in a subfolder of the project can still be brought
  // up into it. The test holds for copying as well as moving.
  if (same_file(path.parent_path(), folder))
    return core::fail(std::string("That screenplay is already in this project."));
  // A name already used in the project leads to another free one, so the file there is not
  // replaced. The name is tested in the disk folder and then joined to the library's folder for
  // `target`.
  const fs::path placed = format::unique_file_path(disk_folder, name_without_extension(path),
                                                   format::document_extension);
  const fs::path target = folder / placed.filename();

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  if (!copy) {
    if (auto moved = move_file(source, placed); !moved)
      return core::fail(format::message(moved.error()));
    // Must come before the erasing below, which looks for `target`: an item for this file still
    // has the old path until it is repointed, and would not be found.
    repoint_library_paths(library, path, target);
    // A screenplay inside a project is shown through its project.
    std::erase_if(library.items,
                  [&](const LibraryItem& item) { return same_file(item.path, target); });
  } else {
    // Loaded and saved anew rather than copied byte for byte, because the id inside the document
    // has to change. The original file and its library item are left as they are.
    auto document = format::load_document_file(source, *held.files);
    if (!document) return core::fail(format::message(document.error()));
    // The copy is a screenplay of its own: its earlier versions and recovery
    // copies are filed under its own id.
    document->project.id = core::new_uuid_v4();
    if (auto saved = write_new_screenplay(placed, *document); !saved)
      return core::fail(format::message(saved.error()));
  }
  ensure_library_item(library.items, folder, *manifest, now_ms());
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return target;
}

core::Result<fs::path> create_project_screenplay(const StorageRoots& roots, const fs::path& folder,
                                                 std::string_view name,
                                                 const core::BrevaneDocument& document,
                                                 const fs::path& at) {
  const fs::path& disk = at.empty() ? folder : at;
  if (!format::is_project_folder(disk)) return core::fail(std::string(not_a_project));
  std::string stem = format::sanitize_file_name(name);
  // A name with no usable characters gets the untitled stem, whereas `create_project_folder`
  // refuses such a title. Several untitled screenplays can stand side by side, since a free name
  // is looked for next.
  if (stem.empty()) stem = untitled_stem;
  const fs::path written = format::unique_file_path(disk, stem, format::document_extension);
  if (auto saved = write_new_screenplay(written, document); !saved)
    return core::fail(format::message(saved.error()));
  const fs::path path = folder / written.filename();
  // Called with no lock held here, as it takes the library lock itself. It is given the path under
  // `folder`, the one the library knows. If it fails, its message is returned and the screenplay
  // stays on disk.
  if (auto noted = note_saved_screenplay(roots, path, document); !noted)
    return core::fail(std::move(noted).error());
  return path;
}

core::Result<std::string> project_name_check_to_json(const ProjectNameCheck& check) {
  if (!valid_path(check.folder)) return core::fail(std::string(invalid_path_message));
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("folderName");
  writer.string(check.folder_name);
  writer.key("folder");
  writer.string(check.folder.native());
  writer.key("exists");
  writer.boolean(check.exists);
  writer.key("suggestion");
  // In a result of `check_project_folder_name`, a suggestion is there exactly when `exists` is
  // true, so null goes with a name that is free or empty.
  if (check.suggestion) {
    writer.string(*check.suggestion);
  } else {
    writer.null();
  }
  writer.end_object();
  return std::move(writer).finish();
}

core::Result<std::string> new_project_to_json(const NewProject& project) {
  // Both paths are tested before any text is made, so the answer is either the complete object or
  // the message.
  if (!valid_path(project.folder) || !valid_path(project.screenplay))
    return core::fail(std::string(invalid_path_message));
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("folder");
  writer.string(project.folder.native());
  writer.key("screenplay");
  writer.string(project.screenplay.native());
  writer.end_object();
  return std::move(writer).finish();
}

}  // namespace brevane::host
