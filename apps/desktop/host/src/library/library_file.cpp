/*
 * Converts between library.json and the in-memory `Library`. Reading goes through tables that bind
 * each JSON key to a field, one table per record, while the writer spells out the same keys by
 * hand, so a key added on one side must be added on the other. `read_library` turns failures into
 * an empty library with a flag, and `write_library` acts on that flag, so the object that was read
 * has to be the one that is changed and written. The library lock should be held from the read to
 * the write.
 */
#include "library/library_file.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>

#include "brevane/format/os_error.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_write.hpp"
#include "documents/earlier_versions.hpp"
#include "library/library_lock.hpp"
#include "library/text_records.hpp"
#include "library/user_file.hpp"
#include "recovery/recovery_paths.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using json::JsonTextReader;
using json::ReadResult;

// Serves both directions: `kind_rule` reads by it and `library_item_kind_word` writes by it.
// Changing a word here would make existing files fail to parse, and one failed item discards the
// whole library.
constexpr std::array<json::WireName<LibraryItemKind>, 2> kind_names{{
    {LibraryItemKind::project, "project"},
    {LibraryItemKind::screenplay, "screenplay"},
}};

// The text becomes the path as it stands; it is not normalized, made absolute or looked up on
// disk.
ReadResult path_rule(const json::JsonValue& value, fs::path& out) {
  std::string text;
  if (ReadResult read = json::field_rules::string(value, text); !read) return read;
  out = std::move(text);
  return {};
}

// Null and a missing key mean the same, no preference. The writer uses only the second form.
ReadResult optional_path_rule(const json::JsonValue& value, std::optional<fs::path>& out) {
  if (value.is_null()) {
    out.reset();
    return {};
  }
  fs::path path;
  if (ReadResult read = path_rule(value, path); !read) return read;
  out = std::move(path);
  return {};
}

ReadResult kind_rule(const json::JsonValue& value, LibraryItemKind& out) {
  return json::read_enum(value, kind_names, out);
}

constexpr json::FieldRule<fs::path, path_rule> read_path{};
constexpr json::FieldRule<std::optional<fs::path>, optional_path_rule> read_optional_path{};
constexpr json::FieldRule<LibraryItemKind, kind_rule> read_kind{};

// Neither key is required, so an empty object is valid and leaves both folders at their defaults.
ReadResult read_storage(JsonTextReader& reader, StoragePreferences& out) {
  const TextField fields[] = {
      value_field("projects_dir", false, read_optional_path, out.projects_dir),
      value_field("exports_dir", false, read_optional_path, out.exports_dir),
  };
  return read_text_record(reader, "StoragePreferences", fields);
}

// Only id, kind and path are required. Other missing keys keep the defaults of `LibraryItem`, so
// an item without "favorite" or "added_at" reads as not favorite and added at 0.
ReadResult read_item(JsonTextReader& reader, LibraryItem& out) {
  const TextField fields[] = {
      value_field("id", true, json::read_uuid, out.id),
      value_field("kind", true, read_kind, out.kind),
      value_field("path", true, read_path, out.path),
      value_field("project_id", false, json::read_optional_uuid, out.project_id),
      value_field("favorite", false, json::read_bool, out.favorite),
      value_field("removed", false, json::read_bool, out.removed),
      value_field("added_at", false, json::read_u64, out.added_at),
  };
  return read_text_record(reader, "LibraryItem", fields);
}

ReadResult read_recent(JsonTextReader& reader, RecentFile& out) {
  const TextField fields[] = {
      value_field("path", true, read_path, out.path),
      value_field("opened_at", true, json::read_u64, out.opened_at),
  };
  return read_text_record(reader, "RecentFile", fields);
}

// Linux file names may hold arbitrary bytes but JSON text must be UTF-8, so each path is tested
// before it reaches the writer.
bool valid_path(const fs::path& path) {
  return format::validate_utf8(path.native()).ok();
}

// The caller must have tested `path` with `valid_path` first.
void write_path(json::JsonWriter& writer, std::string_view key, const fs::path& path) {
  writer.key(key);
  writer.string(path.native());
}

std::string save_failure(const format::OsError& error) {
  return "could not save the Home Screen library: " + format::message(error);
}

// Moves a damaged library.json out of the way under a name that is free,
// never over another file. A file that is already gone is fine.
core::Result<void, format::OsError> keep_damaged_file(const fs::path& file) {
  const std::string base = file.native() + ".invalid-" + std::to_string(now_ms());
  // Tries the plain name first, then adds a counter: for a time of 5000 that is
  // "library.json.invalid-5000", then "library.json.invalid-5000-1", up to "-99".
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string aside = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    // `RENAME_NOREPLACE` makes the test for a free name and the move one step in the kernel.
    // Testing first and renaming afterwards would leave a gap in which another file could take the
    // name and be overwritten.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
      return {};
    if (errno == ENOENT) return {};
    // Only a taken name is worth another attempt; other errors would recur under the next name as
    // well.
    if (errno != EEXIST) return core::fail(format::last_os_error());
  }
  // With all 100 names taken the damaged file stays where it is, and the save that wanted to
  // replace it is given up.
  return core::fail(format::OsError{EEXIST});
}

}  // namespace

std::string_view library_item_kind_word(LibraryItemKind kind) {
  return json::wire_name(kind_names, kind);
}

core::Result<Library> parse_library(std::string_view bytes) {
  Library library;
  JsonTextReader reader(bytes);
  // The lambdas fill `library` by reference while the record is read. No key is required at this
  // level, so an empty object parses as an empty library and does not count as damage.
  const TextField fields[] = {
      value_field("version", false, json::read_u32, library.version),
      TextField{"storage", false,
                [&](JsonTextReader& r) { return read_storage(r, library.storage); }},
      TextField{
          "items", false,
          [&](JsonTextReader& r) { return json::read_text_list(r, library.items, read_item); }},
      TextField{
          "recent", false,
          [&](JsonTextReader& r) { return json::read_text_list(r, library.recent, read_recent); }},
  };
  if (ReadResult read = read_text_record(reader, "Library", fields); !read)
    return core::fail(std::move(read).error());
  // A complete object followed by more text, as two files run together would give, is invalid as a
  // whole.
  if (!reader.at_end()) return reader.fail("trailing characters");
  // Whatever version number the file carried is accepted and replaced: a file with 3 reads as 1,
  // which is also what the writer puts out.
  library.version = 1;
  return library;
}

// The first path that is not valid UTF-8 fails the whole text. `write_library` calls this before
// it touches the disk, so such a path cannot leave a partial file behind.
core::Result<std::string> library_to_json(const Library& library) {
  json::JsonWriter writer(json::JsonStyle::pretty);
  writer.begin_object();
  writer.key("version");
  writer.u64(1);
  writer.key("storage");
  writer.begin_object();
  // Holds pointers to the two preferences, so the loop reads them in place. An unset one is left
  // out instead of being written as null.
  for (const auto& [key, folder] : {std::pair{"projects_dir", &library.storage.projects_dir},
                                    std::pair{"exports_dir", &library.storage.exports_dir}}) {
    if (!*folder) continue;
    if (!valid_path(**folder)) return core::fail(std::string(invalid_path_message));
    write_path(writer, key, **folder);
  }
  writer.end_object();
  writer.key("items");
  writer.begin_array();
  for (const LibraryItem& item : library.items) {
    if (!valid_path(item.path)) return core::fail(std::string(invalid_path_message));
    writer.begin_object();
    writer.key("id");
    writer.string(core::format_uuid(item.id));
    writer.key("kind");
    writer.string(library_item_kind_word(item.kind));
    write_path(writer, "path", item.path);
    // Left out when there is none, which the reader accepts as no project id.
    if (item.project_id) {
      writer.key("project_id");
      writer.string(core::format_uuid(*item.project_id));
    }
    writer.key("favorite");
    writer.boolean(item.favorite);
    writer.key("removed");
    writer.boolean(item.removed);
    writer.key("added_at");
    writer.u64(item.added_at);
    writer.end_object();
  }
  writer.end_array();
  writer.key("recent");
  writer.begin_array();
  for (const RecentFile& recent : library.recent) {
    if (!valid_path(recent.path)) return core::fail(std::string(invalid_path_message));
    writer.begin_object();
    write_path(writer, "path", recent.path);
    writer.key("opened_at");
    writer.u64(recent.opened_at);
    writer.end_object();
  }
  writer.end_array();
  writer.end_object();
  return std::move(writer).finish();
}

Library read_library(const fs::path& app_data_dir) {
  auto bytes = read_user_file(app_data_dir / library_file_name, library_file_cap);
  if (!bytes) {
    Library empty;
    // The overload with an error code keeps this from throwing. The link itself is examined, not
    // its target, so a dangling link counts as a file that is there; a status that cannot be
    // determined is not "not found" either and is flagged as damaged.
    std::error_code ignored;
    // Only a file that is really there counts as damaged; a missing one is a
    // library that has not been written yet.
    empty.replaces_damaged_file =
        fs::symlink_status(app_data_dir / library_file_name, ignored).type() !=
        fs::file_type::not_found;
    return empty;
  }
  auto parsed = parse_library(*bytes);
  // The parser's message is dropped here. The caller learns of the fault only through the flag,
  // and the file stays in place until the next write.
  if (!parsed) {
    Library empty;
    empty.replaces_damaged_file = true;
    return empty;
  }
  return std::move(parsed).value();
}

core::Result<void> write_library(const fs::path& app_data_dir, const Library& library) {
  // Written without the lock, it could undo another process's change.
  if (const int failure = library_lock_failure(); failure != 0)
    return core::fail(save_failure(format::OsError{failure}));
  // The text is complete before any disk step, so a path that cannot be written leaves the
  // existing file alone, damaged or not.
  auto text = library_to_json(library);
  if (!text) return core::fail(std::move(text).error());
  if (auto made = create_app_data_folder(recovery_folders_in(app_data_dir)); !made)
    return core::fail(save_failure(made.error()));
  const fs::path file = app_data_dir / library_file_name;
  // Must come before the write, which would otherwise replace the damaged file and lose its
  // contents. If it cannot be moved aside, nothing is written.
  if (library.replaces_damaged_file) {
    if (auto kept = keep_damaged_file(file); !kept) return core::fail(save_failure(kept.error()));
  }
  if (auto written = format::write_file_atomically(file, *text); !written)
    return core::fail(save_failure(written.error()));
  return {};
}

}  // namespace brevane::host
