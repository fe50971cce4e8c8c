#pragma once
/// Recovery copies of unsaved work, and reading or deleting any kept copy by
/// its recovery key.
///
/// A recovery copy is "{run}_{screenplay id}.json" in the recovery folder:
/// one compact JSON object with the keys "document" (the screenplay file's
/// content as a JSON value), "format" (1), "name", "path" (text or null),
/// "time" (milliseconds since 1970) and, when the page sent one, "view" (the
/// caret and scroll, recovery_view.hpp), the keys of every object in ascending
/// byte order. Each store replaces the run's copy of that screenplay whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"
#include "recovery/recovery_paths.hpp"
#include "recovery/recovery_view.hpp"

namespace brevane::host {

/// The whole file at `path` as JSON: the system's error text when it cannot
/// be read, the parser's "{} at line {} column {}" when it is not JSON.
core::Result<json::JsonValue> read_json_file(const std::filesystem::path& path);

/// The document of a recovery copy's JSON value: its "document" member,
/// loaded as a screenplay file is (marker, version, reading, validation;
/// the `DocumentError` text on failure). Without an object holding such a
/// member: "The recovery copy holds no screenplay.".
core::Result<core::BrevaneDocument> document_from_recovery_file(const json::JsonValue& value);

/// The text of a recovery copy of `document` written at `time`.
/// Fails with the document's first failed rule.
core::Result<std::string> encode_recovery_copy(const core::BrevaneDocument& document,
                                               const std::optional<std::string>& path,
                                               const std::optional<std::string>& name,
                                               std::uint64_t time,
                                               const std::optional<RecoveryView>& view = {});

/// Writes run `run_id`'s copy of `document` (validated first: its failed
/// rule, nothing written) into the recovery folder as a file only its owner
/// may read (0600), creating the folders as needed; "bad screenplay ID" when the id cannot name a
/// file; the system's error text when writing fails (the earlier copy then stays).
core::Result<void> store_recovery_copy(const RecoveryFolders& folders, std::string_view run_id,
                                       const core::BrevaneDocument& document,
                                       const std::optional<std::string>& path,
                                       const std::optional<std::string>& name, std::uint64_t time,
                                       const std::optional<RecoveryView>& view = {});

/// Removes run `run_id`'s copy of a screenplay. An id that cannot name a
/// copy, or a copy that is not there, is success; another failure is the
/// system's error text.
core::Result<void> clear_recovery_copy(const RecoveryFolders& folders, std::string_view run_id,
                                       std::string_view screenplay_id);

/// The document a recovery key names: a recovery copy ("unsaved:") or an
/// earlier version or backup file ("saved:"), loaded and validated.
/// "That copy is not one Recover keeps." for a key the allow-list refuses.
core::Result<core::BrevaneDocument> read_recovery_copy(const RecoveryFolders& folders,
                                                       std::string_view key);

/// Deletes the file a recovery key names (a missing file is the system's
/// error text), then tries to remove its folder when that is a screenplay's
/// folder below "backups" and is now empty.
core::Result<void> delete_recovery_copy(const RecoveryFolders& folders, std::string_view key);

}  // namespace brevane::host
