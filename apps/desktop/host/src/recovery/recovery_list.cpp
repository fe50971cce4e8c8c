/*
 * Collects everything that can be offered for recovery into one list, newest first, and writes
 * that list as JSON. The recovery folder gives the copies of other runs, listed even when they do
 * not load. The backups folder gives earlier versions and backup files, listed only when a title
 * can be loaded for them. An offer's key is built from its file name behind "unsaved:" or
 * "saved:", and reading or deleting a copy later starts from that key.
 */
#include "recovery/recovery_list.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "brevane/format/document_file.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "documents/earlier_versions.hpp"
#include "recovery/recovery_copies.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// The endings that pick out files are also cut off by length to leave the ID, so they must match
// the names the files are written under.
constexpr std::string_view copy_suffix = ".json";
constexpr std::string_view backup_suffix = ".brevane.bak";

// The file name as UTF-8 text, or none when it is not valid UTF-8.
std::optional<std::string> utf8_name(const fs::path& path) {
  // A file name may hold any bytes, but this one becomes part of a key and of the JSON reply, so
  // callers skip a name that is not UTF-8.
  std::string name = path.filename().string();
  if (!format::validate_utf8(name)) return std::nullopt;
  return name;
}

// A missing key and a value that is not text both give none, so a malformed member does not cost
// the entry.
std::optional<std::string> string_member(const json::JsonObject& object, std::string_view key) {
  const json::JsonValue* value = object.find(key);
  const auto* text = value != nullptr ? value->as_string() : nullptr;
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

// The title of a screenplay file's bytes, or none when they do not load.
std::optional<std::string> loaded_title(const fs::path& path) {
  auto bytes = format::default_file_system().read_file(path);
  if (!bytes) return std::nullopt;
  auto document = format::load_document_json(*bytes);
  if (!document) return std::nullopt;
  return std::move(document->project.metadata.title);
}

// An offer of a saved file: it knows no path or name of its own.
RecoveryEntry saved_entry(std::string key, std::string id, std::string title, std::uint64_t time) {
  RecoveryEntry entry;
  entry.key = std::move(key);
  entry.kind = RecoveryKind::saved;
  entry.screenplay_id = std::move(id);
  entry.title = std::move(title);
  entry.time = time;
  return entry;
}

// The copy's own members: path, name, time (else the file's last-write
// time) and view; a copy that is not even a JSON object has only the time.
void read_copy_members(const fs::path& file, const json::JsonObject* copy, RecoveryEntry& entry) {
  const json::JsonValue* time = copy != nullptr ? copy->find("time") : nullptr;
  // A time that is missing, negative or not a number falls back to the file's own. If that cannot
  // be read either, 0 sorts the entry behind the others.
  if (time != nullptr && time->as_unsigned() != nullptr) {
    entry.time = *time->as_unsigned();
  } else {
    entry.time = last_write_ms(file).value_or(0);
  }
  if (copy == nullptr) return;
  entry.path = string_member(*copy, "path");
  entry.name = string_member(*copy, "name");
  if (const json::JsonValue* view = copy->find("view")) entry.view = read_recovery_view(*view);
}

void add_unsaved_copies(const RecoveryFolders& folders, std::string_view run_id,
                        std::vector<RecoveryEntry>& entries) {
  for (const fs::path& path : list_regular_files(folders.recovery_dir)) {
    std::optional<std::string> name = utf8_name(path);
    if (!name || !name->ends_with(copy_suffix)) continue;
    const std::string_view stem =
        std::string_view(*name).substr(0, name->size() - copy_suffix.size());
    // The name splits at the first underscore: "r1_ab.json" has the stem "r1_ab", giving run "r1"
    // and screenplay ID "ab". A run ID must therefore hold no underscore itself, or it would be
    // cut short and never match `run_id`.
    const std::size_t split = stem.find('_');
    if (split == std::string_view::npos || stem.substr(0, split) == run_id) continue;
    RecoveryEntry entry;
    // The key keeps the whole file name, ending included, while the ID below is only the part
    // after the underscore.
    entry.key = "unsaved:" + *name;
    entry.screenplay_id = std::string(stem.substr(split + 1));
    auto bytes = format::default_file_system().read_file(path);
    // Gone since the folder was read: nothing to offer.
    if (!bytes && bytes.error().kind == format::ReadError::Kind::System &&
        bytes.error().os.code == ENOENT) {
      continue;
    }
    // A copy that does not load is still the writer's: it is listed, marked
    // with why it cannot be opened, so that only the writer deletes it.
    auto value = bytes ? json::parse_json(*bytes)
                       : core::Result<json::JsonValue>(core::fail(format::message(bytes.error())));
    // The first step to fail, whether reading, parsing or loading, supplies the text of `damaged`,
    // and the title is then left unset.
    if (!value) {
      entry.damaged = std::move(value).error();
    } else if (auto document = document_from_recovery_file(*value); !document) {
      entry.damaged = std::move(document).error();
    } else {
      entry.title = std::move(document->project.metadata.title);
    }
    // Runs for damaged copies too: one whose document does not load can still give its path, name,
    // time and view. When reading or parsing failed, null is passed and only the time is filled
    // in.
    read_copy_members(path, value ? value->as_object() : nullptr, entry);
    entries.push_back(std::move(entry));
  }
}

// Every version of one screenplay's folder, all titled by the newest one;
// a folder whose newest version does not load offers nothing.
void add_earlier_versions(const fs::path& folder, const std::string& id,
                          std::vector<RecoveryEntry>& entries) {
  std::vector<SnapshotFile> versions = list_snapshots(folder);
  if (versions.empty()) return;
  // Only the first listed version is opened. The others borrow its title unread, so a damaged
  // older version is still offered and fails only when it is read.
  std::optional<std::string> title = loaded_title(versions.front().path);
  if (!title) return;
  for (const SnapshotFile& version : versions) {
    // The key names folder and file, as in "saved:" + ID + "/" + file name. The version's number
    // is used as its time, so it is sorted against the millisecond times of the other entries.
    entries.push_back(saved_entry("saved:" + id + "/" + version.path.filename().string(), id,
                                  *title, version.number));
  }
}

void add_saved_copies(const RecoveryFolders& folders, std::vector<RecoveryEntry>& entries) {
  std::error_code error;
  fs::directory_iterator it(folders.backups_dir, error);
  // A backups folder that cannot be opened, for instance because none exists yet, means no saved
  // offers instead of a failed list.
  if (error) return;
  for (const fs::directory_entry& item : it) {
    std::optional<std::string> name = utf8_name(item.path());
    std::error_code status_error;
    const fs::file_status status = item.status(status_error);
    // An entry whose name or status cannot be read is passed over, and the rest of the folder is
    // still listed.
    if (!name || status_error) continue;
    if (fs::is_directory(status)) {
      // Folders not named by a screenplay ID are ignored, since the folder's name becomes the ID
      // of its entries.
      if (is_screenplay_id(*name)) add_earlier_versions(item.path(), *name, entries);
    } else if (fs::is_regular_file(status) && name->ends_with(backup_suffix)) {
      std::optional<std::string> title = loaded_title(item.path());
      // Unlike a damaged recovery copy, a backup that does not load is left out without a mark.
      if (!title) continue;
      // The ID is the name without its ending: "ab.brevane.bak" has 14 characters, the ending 12,
      // so "ab" remains.
      entries.push_back(saved_entry("saved:" + *name,
                                    name->substr(0, name->size() - backup_suffix.size()),
                                    std::move(*title), last_write_ms(item.path()).value_or(0)));
    }
  }
}

// A key has already been written when this is called, so a value must follow even when there is no
// text.
void write_optional(json::JsonWriter& writer, const std::optional<std::string>& text) {
  if (text) {
    writer.string(*text);
  } else {
    writer.null();
  }
}

}  // namespace

std::vector<RecoveryEntry> scan_recovery_folders(const RecoveryFolders& folders,
                                                 std::string_view run_id) {
  std::vector<RecoveryEntry> entries;
  add_unsaved_copies(folders, run_id, entries);
  add_saved_copies(folders, entries);
  // Equal times are ordered by key, so the list does not depend on the order in which the system
  // returns files: times 50 "b", 70 "c" and 50 "a" come out as "c", "a", "b".
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RecoveryEntry& a, const RecoveryEntry& b) {
                     if (a.time != b.time) return a.time > b.time;
                     return a.key < b.key;
                   });
  return entries;
}

std::string recovery_entries_to_json(const std::vector<RecoveryEntry>& entries) {
  json::JsonWriter writer;
  writer.begin_array();
  for (const RecoveryEntry& entry : entries) {
    writer.begin_object();
    writer.key("key");
    writer.string(entry.key);
    writer.key("kind");
    writer.string(entry.kind == RecoveryKind::unsaved ? "unsaved" : "saved");
    writer.key("screenplayId");
    writer.string(entry.screenplay_id);
    writer.key("title");
    writer.string(entry.title);
    writer.key("time");
    writer.u64(entry.time);
    writer.key("path");
    write_optional(writer, entry.path);
    writer.key("name");
    write_optional(writer, entry.name);
    // "view" and "damaged" are left out entirely when unset, whereas "path" and "name" are written
    // as null; a reader can take the presence of "damaged" as the mark.
    if (entry.view) {
      writer.key("view");
      writer.value(recovery_view_value(*entry.view));
    }
    if (entry.damaged) {
      writer.key("damaged");
      writer.string(*entry.damaged);
    }
    writer.end_object();
  }
  writer.end_array();
  return std::move(writer).finish();
}

}  // namespace brevane::host
