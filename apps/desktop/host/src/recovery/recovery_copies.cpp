/*
 * Writes, reads and removes the files behind recovery. A store wraps the screenplay's own JSON in
 * an object with its path, name, time and view, and writes it under a name built from the run and
 * the screenplay ID; clear rebuilds that name to remove it. Read and delete start from a recovery
 * key instead, which `recovery_key_path` must first turn into a path. Errors from the file system
 * and the loader become message text here.
 */
#include "recovery/recovery_copies.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include "brevane/core/uuid.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// The key is written either way, with null standing for no text.
json::JsonValue optional_text(const std::optional<std::string>& text) {
  return text ? json::JsonValue(*text) : json::JsonValue();
}

// Replaces the loader's typed error with its message, so both kinds of copy fail with the same
// result type.
core::Result<core::BrevaneDocument> load_message(
    core::Result<core::BrevaneDocument, format::DocumentError> loaded) {
  if (!loaded) return core::fail(format::message(loaded.error()));
  return std::move(loaded).value();
}

}  // namespace

core::Result<json::JsonValue> read_json_file(const fs::path& path) {
  auto bytes = format::default_file_system().read_file(path);
  if (!bytes) return core::fail(format::message(bytes.error()));
  return json::parse_json(*bytes);
}

core::Result<core::BrevaneDocument> document_from_recovery_file(const json::JsonValue& value) {
  // A value that is not an object and an object without the member both leave `document` null and
  // share one message.
  const json::JsonObject* copy = value.as_object();
  const json::JsonValue* document = copy != nullptr ? copy->find("document") : nullptr;
  if (document == nullptr) return core::fail("The recovery copy holds no screenplay.");
  // The loader takes text, so the member is written out again; this way it passes the same checks
  // as a screenplay file.
  return load_message(format::load_document_json(json::write_json(*document)));
}

core::Result<std::string> encode_recovery_copy(const core::BrevaneDocument& document,
                                               const std::optional<std::string>& path,
                                               const std::optional<std::string>& name,
                                               std::uint64_t time,
                                               const std::optional<RecoveryView>& view) {
  // A copy is a screenplay file in all but name: kept FDX paragraphs are
  // written whole, as a save writes them.
  const auto written_out = fdx::with_plain_kept_paragraphs_written_out(document);
  auto file = format::save_document_json(written_out ? *written_out : document);
  if (!file) return core::fail(format::message(file.error()));
  // Read back as a value, the document's objects come with their keys in
  // ascending byte order, which is the order the copy is written in.
  auto value = json::parse_json(*file);
  if (!value) return core::fail(std::move(value).error());
  // The inserts follow ascending byte order, from "document" to "view", as the copy's format
  // requires; a new key belongs at its sorted place.
  json::JsonObject copy;
  copy.insert_or_assign("document", std::move(value).value());
  copy.insert_or_assign("format", 1);
  copy.insert_or_assign("name", optional_text(name));
  copy.insert_or_assign("path", optional_text(path));
  copy.insert_or_assign("time", time);
  if (view) copy.insert_or_assign("view", recovery_view_value(*view));
  return json::write_json(json::JsonValue(std::move(copy)));
}

core::Result<void> store_recovery_copy(const RecoveryFolders& folders, std::string_view run_id,
                                       const core::BrevaneDocument& document,
                                       const std::optional<std::string>& path,
                                       const std::optional<std::string>& name, std::uint64_t time,
                                       const std::optional<RecoveryView>& view) {
  // The name depends only on the run and the project ID, so a later store in the same run replaces
  // the earlier copy and other runs' copies are left alone.
  auto target =
      recovery_copy_path(folders.recovery_dir, run_id, core::format_uuid(document.project.id));
  if (!target) return core::fail("bad screenplay ID");
  // Encoding comes before any folder is created or file written, so a document that breaks a rule
  // changes nothing on disk.
  auto text = encode_recovery_copy(document, path, name, time, view);
  if (!text) return core::fail(std::move(text).error());
  if (auto folder = create_app_data_folder(folders); !folder) {
    return core::fail(format::message(folder.error()));
  }
  if (auto written = format::write_private_file_atomically(*target, *text); !written) {
    return core::fail(format::message(written.error()));
  }
  return {};
}

core::Result<void> clear_recovery_copy(const RecoveryFolders& folders, std::string_view run_id,
                                       std::string_view screenplay_id) {
  auto target = recovery_copy_path(folders.recovery_dir, run_id, screenplay_id);
  // The store refuses the same IDs through the same function, so no copy can exist under this one
  // and there is nothing to clear.
  if (!target) return {};
  auto removed = format::default_file_system().remove(*target);
  // A missing file counts as cleared, so clearing twice, or before any store, succeeds.
  if (!removed && removed.error().code != ENOENT) {
    return core::fail(format::message(removed.error()));
  }
  return {};
}

core::Result<core::BrevaneDocument> read_recovery_copy(const RecoveryFolders& folders,
                                                       std::string_view key) {
  auto path = recovery_key_path(folders, key);
  if (!path) return core::fail(std::string(unknown_copy_message));
  // The prefix decides the file's shape: a "saved:" file is itself a screenplay and is loaded
  // directly, while an "unsaved:" file holds the screenplay inside a wrapper object.
  if (!key.starts_with("unsaved:")) return load_message(format::load_document_file(*path));
  auto value = read_json_file(*path);
  if (!value) return core::fail(std::move(value).error());
  return document_from_recovery_file(*value);
}

core::Result<void> delete_recovery_copy(const RecoveryFolders& folders, std::string_view key) {
  auto path = recovery_key_path(folders, key);
  if (!path) return core::fail(std::string(unknown_copy_message));
  // Unlike clear, a file that is already gone is an error here.
  if (auto removed = format::default_file_system().remove(*path); !removed) {
    return core::fail(format::message(removed.error()));
  }
  // Deleting a screenplay's last earlier version removes its folder too;
  // removing a folder that still holds files fails, which is fine.
  const fs::path folder = path->parent_path();
  // Copies and backup files directly in the two main folders must not take those folders with
  // them, even when the last file goes; only a folder further down is tried.
  if (folder != folders.recovery_dir && folder != folders.backups_dir) {
    // The overload with an error code keeps a folder that still has files from raising an
    // exception.
    std::error_code ignored;
    fs::remove(folder, ignored);
  }
  return {};
}

}  // namespace brevane::host
