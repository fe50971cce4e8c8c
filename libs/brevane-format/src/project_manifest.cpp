/*
 * Reads, checks and writes the JSON manifest that marks a folder as a project, and lists the
 * screenplays in that folder. Reading parses the bytes, confirms the format marker, fills the
 * fields and then validates them. Writing runs the same validation before any JSON is produced,
 * then replaces the file atomically. Failures are carried as a kind with optional text or a
 * version, and become a sentence only when `message` is called.
 */
#include "brevane/format/project_manifest.hpp"

#include <brevane/format/utf8.hpp>
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/file_names.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_write.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <system_error>
#include <utility>

namespace brevane::format {
namespace {

namespace fs = std::filesystem;
using core::fail;
using core::Result;

// Indexed by the numeric value of ProjectErrorKind, so the entries must stand in the order of its
// enumerators. Those ending in a colon and a space get the error's text appended, and `{}` is
// replaced by a version.
constexpr std::array<std::string_view, 8> messages = {
    "could not read the project: ",
    "the project file is not valid JSON: ",
    "this is not a Brevane project file",
    "this project was made by a newer Brevane (project version {}); update Brevane to open it",
    // No Brevane ever wrote version 0, so "newer" would send the writer to
    // look for an update that cannot help.
    "project version 0 is invalid",
    "the project title is empty",
    "the project's last screenplay must be a file name inside the project folder",
    "could not save the project: ",
};

// Catches a kind added without its message, provided Save stays the last enumerator. It compares
// counts only, so the order has to be kept by hand.
static_assert(static_cast<std::size_t>(ProjectErrorKind::Save) + 1 == messages.size());

// The version keeps its default here; `newer_version` fills it in afterwards.
ProjectError carrying(ProjectErrorKind kind, std::string text) {
  ProjectError error;
  error.kind = kind;
  error.text = std::move(text);
  return error;
}

// Keeps just the numeric code, so the category of the original error is not carried along.
OsError os_error(const std::error_code& error) {
  return OsError{error.value()};
}

// Checks shape and types only; whether the values make sense is left to
// `validate_project_manifest`.
ReadResult read_manifest_fields(const JsonValue& json, ProjectManifest& out) {
  JsonObject extra_fields;
  ReadResult result = read_record(
      json, "ProjectManifest",
      {
          {"format", Field::required,
           [&](const JsonValue& v) { return read_string(v, out.format); }},
          {"format_version", Field::required,
           [&](const JsonValue& v) { return read_u32(v, out.format_version); }},
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"title", Field::required, [&](const JsonValue& v) { return read_string(v, out.title); }},
          {"created_at", Field::optional,
           [&](const JsonValue& v) { return read_optional(v, out.created_at, read_u64); }},
          {"last_screenplay", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.last_screenplay); }},
      },
      {.extra_fields = &extra_fields});
  // Extra keys are moved over only after a full read, so a failed one leaves `out.extra_fields`
  // alone.
  if (result) out.extra_fields = std::move(extra_fields);
  return result;
}

// Answers false for a value that is no object, has no `format`, or has one that is not the
// expected string. It looks at nothing else, so a damaged manifest with the right marker still
// counts as a project and gets a more exact error later.
bool is_project_marker(const JsonValue& json) {
  const JsonObject* object = json.as_object();
  if (object == nullptr) return false;
  const JsonValue* format = object->find("format");
  if (format == nullptr) return false;
  const auto* text = format->as_string();
  return text != nullptr && *text == project_format_name;
}

}  // namespace

ProjectError ProjectError::read(const OsError& error) {
  return carrying(ProjectErrorKind::Read, message(error));
}

ProjectError ProjectError::read(const ReadError& error) {
  return carrying(ProjectErrorKind::Read, message(error));
}

ProjectError ProjectError::json(std::string reader_message) {
  return carrying(ProjectErrorKind::Json, std::move(reader_message));
}

// Stores the number found in the file, which `message` later puts into the sentence.
ProjectError ProjectError::newer_version(std::uint32_t found) {
  ProjectError error = carrying(ProjectErrorKind::NewerVersion, {});
  error.version = found;
  return error;
}

ProjectError ProjectError::save(const OsError& error) {
  return carrying(ProjectErrorKind::Save, message(error));
}

ProjectError ProjectError::plain(ProjectErrorKind kind) {
  return carrying(kind, {});
}

std::string message(const ProjectError& error) {
  const std::string_view pattern = messages[static_cast<std::size_t>(error.kind)];
  switch (error.kind) {
    case ProjectErrorKind::Read:
    case ProjectErrorKind::Json:
    case ProjectErrorKind::Save:
      return std::string(pattern) + error.text;
    // The pattern is split around `{}`: for version 7 the text before it, then "7", then the rest
    // starting two characters further on.
    case ProjectErrorKind::NewerVersion: {
      const std::size_t at = pattern.find("{}");
      return std::string(pattern.substr(0, at)) + std::to_string(error.version) +
             std::string(pattern.substr(at + 2));
    }
    // The remaining kinds have complete sentences and ignore any text the error holds.
    default:
      return std::string(pattern);
  }
}

// The first broken rule decides the error. Format and version come first, so a file from a newer
// version is reported as such before its other values are judged.
Result<void, ProjectError> validate_project_manifest(const ProjectManifest& manifest) {
  if (manifest.format != project_format_name) {
    return fail(ProjectError::plain(ProjectErrorKind::NotAProject));
  }
  if (manifest.format_version > project_format_version) {
    return fail(ProjectError::newer_version(manifest.format_version));
  }
  // Greater versions have already returned, so only those below the current one get here.
  if (manifest.format_version != project_format_version) {
    return fail(ProjectError::plain(ProjectErrorKind::ZeroVersion));
  }
  // A title of nothing but spaces counts as empty. Trimming serves the test alone; the stored
  // title keeps its spaces.
  if (core::trim_white_space(manifest.title).empty()) {
    return fail(ProjectError::plain(ProjectErrorKind::EmptyTitle));
  }
  // Having no last screenplay is valid. One that is present must be a bare file name, because it
  // is later joined to the project folder.
  if (manifest.last_screenplay && !is_plain_file_name(*manifest.last_screenplay)) {
    return fail(ProjectError::plain(ProjectErrorKind::BadLastScreenplay));
  }
  return {};
}

Result<ProjectManifest, ProjectError> parse_project_manifest(std::string_view bytes) {
  Result<JsonValue> json = parse_json(bytes);
  if (!json) return fail(ProjectError::json(std::move(json).error()));
  // Must come before the fields are read. A foreign file such as `{"name": "x"}` is then reported
  // as not being a project, not as a manifest with missing keys.
  if (!is_project_marker(*json)) return fail(ProjectError::plain(ProjectErrorKind::NotAProject));

  ProjectManifest manifest;
  if (ReadResult read = read_manifest_fields(*json, manifest); !read) {
    return fail(ProjectError::json(std::move(read).error()));
  }
  if (auto valid = validate_project_manifest(manifest); !valid) {
    return fail(std::move(valid).error());
  }
  return manifest;
}

Result<ProjectManifest, ProjectError> read_project_manifest(const fs::path& folder,
                                                            const FileSystem& fs) {
  // File access goes through the FileSystem passed in, unlike the folder check and the listing
  // below, which use the standard library directly.
  auto bytes = fs.read_file(folder / project_manifest_file_name);
  if (!bytes) return fail(ProjectError::read(bytes.error()));
  return parse_project_manifest(*bytes);
}

Result<std::string, ProjectError> project_manifest_to_json(const ProjectManifest& manifest) {
  // Refuses to serialise what the reader would reject, so a manifest that fails the rules never
  // reaches the disk.
  if (auto valid = validate_project_manifest(manifest); !valid) {
    return fail(std::move(valid).error());
  }
  JsonWriter writer(JsonStyle::pretty);
  writer.begin_object();
  writer.key("format");
  writer.string(manifest.format);
  writer.key("format_version");
  writer.u64(manifest.format_version);
  writer.key("id");
  writer.string(core::format_uuid(manifest.id));
  writer.key("title");
  writer.string(manifest.title);
  // Absent optional values are left out altogether, not written as null.
  if (manifest.created_at) {
    writer.key("created_at");
    writer.u64(*manifest.created_at);
  }
  if (manifest.last_screenplay) {
    writer.key("last_screenplay");
    writer.string(*manifest.last_screenplay);
  }
  // Extra keys follow the declared ones in the order they are held, which keeps data from the file
  // that this code has no field for.
  for (const JsonMember& member : manifest.extra_fields) {
    writer.key(member.key);
    writer.value(member.value);
  }
  writer.end_object();
  std::string bytes = std::move(writer).finish();
  bytes += '\n';
  return bytes;
}

Result<void, ProjectError> write_project_manifest(const fs::path& folder,
                                                  const ProjectManifest& manifest,
                                                  const FileSystem& fs) {
  // The full text is ready before the file is touched, so a validation error leaves the existing
  // manifest unchanged.
  auto bytes = project_manifest_to_json(manifest);
  if (!bytes) return fail(std::move(bytes).error());
  auto written = write_file_atomically(folder / project_manifest_file_name, *bytes, "write", fs);
  if (!written) return fail(ProjectError::save(written.error()));
  return {};
}

bool is_project_folder(const fs::path& folder) {
  std::error_code error;
  // The overload taking an error code does not throw for a missing or unreadable path but yields
  // false. It follows links, so a link to a regular file is accepted here.
  return fs::is_regular_file(folder / project_manifest_file_name, error);
}

std::optional<fs::path> last_screenplay_path(const ProjectManifest& manifest,
                                             const fs::path& folder) {
  // The name is tested again because a manifest can be changed in memory after it was validated.
  // The returned path is not checked for existence.
  if (!manifest.last_screenplay || !is_plain_file_name(*manifest.last_screenplay)) {
    return std::nullopt;
  }
  return folder / *manifest.last_screenplay;
}

Result<std::vector<fs::path>, OsError> list_project_screenplays(const fs::path& folder) {
  struct Listed {
    std::string key;  // the name lower-cased: the sort key
    fs::path path;
  };
  std::vector<Listed> kept;
  std::error_code error;
  // If the folder cannot be opened, `error` is set, the loop does not run, and the check after it
  // returns the failure.
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().native();
    // Passes over names starting with a dot, names that are not valid UTF-8 and other extensions,
    // before asking for the entry's type.
    if (name.empty() || name.front() == '.' || !validate_utf8(name) ||
        !has_document_extension(name)) {
      continue;
    }
    // Judged from the entry itself: a link to a screenplay elsewhere is not
    // one of the project's files.
    const fs::file_type type = it->symlink_status(error).type();
    if (error) {
      // Removed since the folder was read: not a file of the project now.
      if (error.value() == ENOENT) {
        // The loop condition tests this same variable, so leaving it set would end the listing and
        // turn one vanished file into a failure for the whole folder.
        error.clear();
        continue;
      }
      // Other errors stay set and are returned after the loop, so the caller never gets a partial
      // list.
      break;
    }
    if (type != fs::file_type::regular) continue;
    // With a lower-cased key "alpha" sorts before "Beta". Names differing only in case have equal
    // keys, and the stable sort keeps them in the order the folder gave them.
    kept.push_back({core::lower_case(name), it->path()});
  }
  if (error) return fail(os_error(error));

  // UTF-8 byte order is code point order, and std::string compares bytes as
  // unsigned, so this is the code point comparison with prefixes first.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const Listed& a, const Listed& b) { return a.key < b.key; });
  std::vector<fs::path> paths;
  paths.reserve(kept.size());
  for (Listed& listed : kept) paths.push_back(std::move(listed.path));
  return paths;
}

}  // namespace brevane::format
