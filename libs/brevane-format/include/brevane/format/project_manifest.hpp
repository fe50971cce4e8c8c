#pragma once
/// Project folders and their manifest "project.bvproject".
///
/// A project is a folder holding the manifest and the project's screenplay
/// files. The manifest gives the project its identity (id, title, creation
/// time) and remembers the screenplay opened last. This module reads,
/// checks and writes the manifest, tells a project folder from any other,
/// and lists a project's screenplays. The library decides what a failure
/// means for the writer; these functions only report it, as a
/// `ProjectError` whose message is shown as it is.

#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/json/json_value.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::format {

/// The manifest's file name inside a project folder.
inline constexpr std::string_view project_manifest_file_name = "project.bvproject";

/// The marker every manifest holds in "format".
inline constexpr std::string_view project_format_name = "Brevane Project";

/// The only manifest version read, and the one written.
inline constexpr std::uint32_t project_format_version = 1;

/// The variants of `ProjectError`, in their fixed order.
enum class ProjectErrorKind : std::uint8_t {
  Read,               ///< the system's error of reading the manifest
  Json,               ///< the JSON reader's message
  NotAProject,        ///< nothing
  NewerVersion,       ///< the version found, above the supported one
  ZeroVersion,        ///< nothing: version 0, which no Brevane ever wrote
  EmptyTitle,         ///< nothing
  BadLastScreenplay,  ///< nothing
  Save,               ///< the system's error of the failed write step
};

/// Why a manifest could not be read, checked or written. Build it with the
/// named constructors so each variant gets what it carries.
struct ProjectError {
  ProjectErrorKind kind = ProjectErrorKind::Read;
  /// The system's error text (`Read`, `Save`) or the reader's message
  /// (`Json`); empty for the other variants.
  std::string text;
  /// `NewerVersion` only: the version found in the manifest.
  std::uint32_t version = 0;

  /// `Read` with the system's error.
  static ProjectError read(const OsError& error);
  /// `Read` with the reason the manifest was not read.
  static ProjectError read(const ReadError& error);
  /// `Json` with the reader's message.
  static ProjectError json(std::string reader_message);
  /// `NewerVersion` with the version found.
  static ProjectError newer_version(std::uint32_t found);
  /// `Save` with the system's error.
  static ProjectError save(const OsError& error);
  /// A variant that carries nothing (`NotAProject`, `ZeroVersion`,
  /// `EmptyTitle`, `BadLastScreenplay`).
  static ProjectError plain(ProjectErrorKind kind);

  friend bool operator==(const ProjectError&, const ProjectError&) = default;
};

/// The display text, e.g. "the project title is empty" or "this project was
/// made by a newer Brevane (project version 2); update Brevane to open it".
/// Never fails.
std::string message(const ProjectError& error);

/// The manifest record. Defaults are those of a new project, except `id`,
/// which the creator draws with `core::new_uuid_v4()`.
struct ProjectManifest {
  /// The format marker; valid only as `project_format_name`.
  std::string format = std::string(project_format_name);
  /// The manifest version; valid only as `project_format_version`.
  std::uint32_t format_version = project_format_version;
  /// The project's identity.
  core::Uuid id;
  /// The project's title; not blank.
  std::string title;
  /// When the project was made, in milliseconds since 1970-01-01 00:00 UTC.
  std::optional<std::uint64_t> created_at;
  /// The file name (never a path) of the screenplay opened last.
  std::optional<std::string> last_screenplay;
  /// Undeclared keys with their values, written back after the declared ones.
  JsonObject extra_fields;

  friend bool operator==(const ProjectManifest&, const ProjectManifest&) = default;
};

/// Checks a manifest, first failing rule wins: `format` exactly
/// "Brevane Project" (else `NotAProject`); `format_version` 1 (a larger one
/// gives `NewerVersion`, 0 gives `ZeroVersion`); `title` not empty once
/// Unicode white space is trimmed (`EmptyTitle`); `last_screenplay`, when
/// present, one plain file name (`is_plain_file_name`, else
/// `BadLastScreenplay`).
core::Result<void, ProjectError> validate_project_manifest(const ProjectManifest& manifest);

/// Reads a manifest from its bytes and checks it. Not JSON, or a typed field
/// of the wrong kind or missing: `Json` with the reader's message (missing
/// keys reported in the order format, format_version, id, title). A top
/// level that is not an object, or whose "format" is not the string
/// "Brevane Project", is `NotAProject` before anything else is looked at, so
/// another kind of JSON file is reported as not being a project. null in
/// "created_at" or "last_screenplay" counts as absent; other keys are kept.
core::Result<ProjectManifest, ProjectError> parse_project_manifest(std::string_view bytes);

/// Reads "project.bvproject" in `folder` whole (failure: `Read`, a folder
/// without a manifest giving the system's file-not-found error) and parses
/// it with `parse_project_manifest`.
core::Result<ProjectManifest, ProjectError> read_project_manifest(
    const std::filesystem::path& folder, const FileSystem& fs = default_file_system());

/// The manifest file's bytes: validates first (its error comes back and
/// nothing is encoded), then pretty JSON with two-space indentation of
/// "format", "format_version", "id" (lower-case hyphenated), "title",
/// "created_at" and "last_screenplay" when present, then the kept keys in
/// ascending byte order, and one final line feed.
core::Result<std::string, ProjectError> project_manifest_to_json(const ProjectManifest& manifest);

/// Encodes the manifest and writes "project.bvproject" in `folder` (created
/// with its missing parents) through a temporary named with the purpose
/// "write" that replaces the old manifest. A validation error comes back
/// unchanged and nothing is written; every system failure is `Save`, with
/// the old manifest left as it was and no temporary behind.
core::Result<void, ProjectError> write_project_manifest(
    const std::filesystem::path& folder, const ProjectManifest& manifest,
    const FileSystem& fs = default_file_system());

/// True when "project.bvproject" in `folder` is a regular file, following
/// symbolic links; a folder of that name, or a status that cannot be read,
/// gives false.
bool is_project_folder(const std::filesystem::path& folder);

/// `folder` joined with the manifest's `last_screenplay` when that is
/// present and one plain file name; none otherwise.
std::optional<std::filesystem::path> last_screenplay_path(const ProjectManifest& manifest,
                                                          const std::filesystem::path& folder);

/// The screenplay files of a project folder: the entries that are regular
/// files themselves (folders and symbolic links are left out), whose names
/// are valid UTF-8, do not begin with "." and have the document extension.
/// Sorted by name lower-cased by the full Unicode rules and compared code
/// point by code point, equal names keeping the listing's order; no natural
/// number order ("10" before "2"). A folder that cannot be listed, or an
/// entry that cannot be read, fails the whole listing with the system's
/// error; an entry removed while the folder is being listed is skipped.
core::Result<std::vector<std::filesystem::path>, OsError> list_project_screenplays(
    const std::filesystem::path& folder);

}  // namespace brevane::format
