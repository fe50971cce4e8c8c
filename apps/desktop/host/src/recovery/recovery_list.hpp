#pragma once
/// The copies the Recover dialog offers: recovery copies left by other runs
/// of the program, and the earlier versions kept beside saved screenplays.
/// Nothing is cached: every listing looks at the folders afresh. A recovery
/// copy that cannot be read or loaded is listed as damaged, since it may be
/// the only trace of the writer's work; an earlier version that does not load
/// is left out (the save that keeps them also prunes them).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "recovery/recovery_paths.hpp"
#include "recovery/recovery_view.hpp"

namespace brevane::host {

/// Which kind of copy an entry offers.
enum class RecoveryKind { unsaved, saved };

/// One offer of the list.
struct RecoveryEntry {
  std::string key;  ///< "unsaved:{file}", "saved:{folder}/{file}" or "saved:{file}"
  RecoveryKind kind = RecoveryKind::unsaved;
  std::string screenplay_id;
  std::string title;
  std::uint64_t time = 0;  ///< milliseconds since 1970
  std::optional<std::string> path;
  std::optional<std::string> name;
  /// An unsaved copy's caret and scroll, when it holds them.
  std::optional<RecoveryView> view;
  /// Why an unsaved copy cannot be opened (not JSON, no screenplay, a
  /// document that does not load); none for a copy that opens.
  std::optional<std::string> damaged;

  friend bool operator==(const RecoveryEntry&, const RecoveryEntry&) = default;
};

/// Every offer in `folders`, newest first and equal times by key in
/// ascending byte order: the recovery copies whose run is not `run_id`
/// (damaged ones marked), every
/// earlier version of each screenplay folder whose newest version loads
/// (titled by that newest version, timed by their numbers), and each
/// ".brevane.bak" file directly in "backups" that loads. Never fails.
std::vector<RecoveryEntry> scan_recovery_folders(const RecoveryFolders& folders,
                                                 std::string_view run_id);

/// The entries as a compact JSON array of objects with the keys "key",
/// "kind", "screenplayId", "title", "time", "path" and "name", in that order,
/// then "view" and "damaged" for an entry that has them.
std::string recovery_entries_to_json(const std::vector<RecoveryEntry>& entries);

}  // namespace brevane::host
