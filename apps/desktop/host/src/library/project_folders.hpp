#pragma once
/// Project folders on the writer's behalf: checking a new project's title,
/// creating a project with its first screenplay, giving it a new title,
/// duplicating it, putting a screenplay into it (moved or copied) and
/// creating a further screenplay in it.
///
/// Folder and file names come from the writer's text through
/// `sanitize_file_name`. Creating and renaming stop when the name is taken;
/// duplicates and screenplays written into a project take the first free
/// name. Nothing on disk is ever written over (see disk_moves.hpp), and
/// "library.json" follows each change under the library lock.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// The reply of check_project_name.
struct ProjectNameCheck {
  /// The sanitised title; empty when nothing usable is left.
  std::string folder_name;
  /// The projects folder joined with `folder_name`.
  std::filesystem::path folder;
  /// Something is at `folder`; false when `folder_name` is empty.
  bool exists = false;
  /// When `exists`: the first free name in the projects folder.
  std::optional<std::string> suggestion;
};

/// The reply of create_project.
struct NewProject {
  std::filesystem::path folder;
  std::filesystem::path screenplay;
};

/// The name check of `title` against `projects_folder`. Never fails.
ProjectNameCheck check_project_folder_name(const std::filesystem::path& projects_folder,
                                           std::string_view title);

/// The body of check_project_name: the check against the projects folder in
/// effect, without the library lock; nothing is created.
ProjectNameCheck check_new_project_name(const StorageRoots& roots, std::string_view title);

/// The body of create_project: a new folder in the projects folder holding
/// the manifest (a new id, the trimmed title, created now, the screenplay as
/// its last) and `document` as "{folder name}.brevane"; the project joins
/// the library and the screenplay the recent list. Fails with "Give the
/// project a title.", the projects folder's creation message, "The title
/// has no characters that can be used in a folder name.", 'A folder named
/// "{}" already exists in {}.', "could not create the project folder: {}",
/// or the manifest's or document's error text, the new folder then removed.
core::Result<NewProject> create_project_folder(const StorageRoots& roots, std::string_view title,
                                               const core::BrevaneDocument& document);

/// The body of rename_project: the folder takes the name the title gives
/// and its manifest the trimmed title; answers the new folder. Fails with
/// "Give the project a title.", the manifest's error text, the messages of
/// `sibling_path_for_name` and `rename_on_disk`. `at`, when given, is where
/// the folder is on disk (held through its open parent).
core::Result<std::filesystem::path> rename_project_folder(const StorageRoots& roots,
                                                          const std::filesystem::path& folder,
                                                          std::string_view title,
                                                          const std::filesystem::path& at = {});

/// The body of duplicate_project: a copy beside the folder under the first
/// free name ("Pilot (2)"), its manifest with a new id, the title extended
/// like the name, and created now; screenplays are byte copies. The copy is
/// made in a hidden partial folder beside it (partial_folders.hpp) and
/// renamed to its name only when whole. Fails with the manifest's error
/// text, "That project has no parent folder." or "could not copy the
/// project: {}" (the partial copy removed).
/// `at`, when given, is where the folder is on disk (held through its open
/// parent); `folder` is the path the library and the answer name.
core::Result<std::filesystem::path> duplicate_project_folder(const StorageRoots& roots,
                                                             const std::filesystem::path& folder,
                                                             const std::filesystem::path& at = {});

/// The body of add_to_project: the screenplay moved (or, with `copy`,
/// copied with a new document id) into the project under a free name;
/// answers its new path. Fails with "Only screenplay files can be added to
/// a project.", "That folder is not a Brevane project.", "That screenplay
/// is already in this project.", a document's error text or the system's.
/// Where add_to_project finds its two paths on disk when they are held
/// through open folders (commands/reached_path.hpp); empty for the paths
/// themselves. `files` reads the screenplay.
struct HeldPlaces {
  std::filesystem::path path;
  std::filesystem::path folder;
  const format::FileSystem* files = &format::default_file_system();
};

core::Result<std::filesystem::path> add_screenplay_to_project(const StorageRoots& roots,
                                                              const std::filesystem::path& path,
                                                              const std::filesystem::path& folder,
                                                              bool copy,
                                                              const HeldPlaces& held = {});

/// The body of create_screenplay_in_project: `document` written into the
/// project as the sanitised name ("Untitled Screenplay" when none) under a
/// free name, then recorded like a save. Fails with "That folder is not a
/// Brevane project.", the document's error text, or the library's message
/// (the file then stays).
/// `at`, when given, is the folder on disk (held open); `folder` is what
/// the library and the answer name.
core::Result<std::filesystem::path> create_project_screenplay(const StorageRoots& roots,
                                                              const std::filesystem::path& folder,
                                                              std::string_view name,
                                                              const core::BrevaneDocument& document,
                                                              const std::filesystem::path& at = {});

/// {"folderName","folder","exists","suggestion"}, or "path contains invalid
/// UTF-8 characters".
core::Result<std::string> project_name_check_to_json(const ProjectNameCheck& check);

/// {"folder","screenplay"}, or "path contains invalid UTF-8 characters".
core::Result<std::string> new_project_to_json(const NewProject& project);

}  // namespace brevane::host
