#pragma once
/// "preview-cache.json": the summary of every screenplay the library lists,
/// with the file's last-write time and size when it was made, so that a
/// file that has not changed is neither read nor paginated again.
///
/// The cache is a pure optimisation and reads as empty whenever anything in
/// it is off (another version, one damaged entry, a file that is not a
/// regular file or is too large); the next write replaces it whole. Its
/// users hold the library lock from reading it to writing it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "library/library_file.hpp"
#include "library/library_paths.hpp"
#include "library/summaries.hpp"

namespace brevane::host {

/// The cache file's name in the application-data folder.
inline constexpr std::string_view preview_cache_file_name = "preview-cache.json";

/// A file's last-write time (milliseconds since 1970, 0 before) and size.
struct FileStamp {
  std::uint64_t modified_at = 0;
  std::uint64_t size = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// The stamp of `path`, links followed, or the system's error text.
core::Result<FileStamp> file_stamp(const std::filesystem::path& path);

/// One cache entry: the summary and the stamp of the file it was made from.
struct CachedSummary {
  FileStamp stamp;
  ScreenplaySummary summary;
};

/// The whole cache. Entries are keyed by `path_key`, so two texts of one
/// Linux path share an entry; each keeps the path as its caller named it.
struct PreviewCache {
  struct Entry {
    std::filesystem::path path;
    CachedSummary cached;
  };
  std::map<std::string, Entry> entries;

  /// The entry for `path`, or nullptr.
  const CachedSummary* find(const std::filesystem::path& path) const;
  /// Puts `cached` under `path`, replacing any entry for the same path.
  void put(const std::filesystem::path& path, CachedSummary cached);
};

/// The cache in `bytes`, or the first fault's message; a version other than
/// 1 (a missing one counts as 0) is a fault.
core::Result<PreviewCache> parse_preview_cache(std::string_view bytes);

/// The compact JSON text of the cache, or none when a path is not valid
/// UTF-8.
std::optional<std::string> preview_cache_to_json(const PreviewCache& cache);

/// The cache of `app_data_dir`; empty when missing or unusable.
PreviewCache read_preview_cache(const std::filesystem::path& app_data_dir);

/// Writes the cache through the safe-write protocol; failures are dropped
/// and the old file stays.
void write_preview_cache(const std::filesystem::path& app_data_dir, const PreviewCache& cache);

/// One screenplay file as the library snapshot lists it: exactly one of
/// `summary` and `error` is set.
struct ProjectScreenplayEntry {
  std::filesystem::path path;
  /// The file name without its last extension.
  std::string name;
  std::optional<std::uint64_t> modified_at;
  std::optional<std::uint64_t> opened_at;
  std::optional<ScreenplaySummary> summary;
  std::optional<std::string> error;
};

/// The recent list prepared for looking up the opening time of many files.
class RecentTimes {
 public:
  explicit RecentTimes(const std::vector<RecentFile>& recent);
  /// `opened_at` of the first recent entry that is the same file as `path`
  /// (`same_file`); none when there is none.
  std::optional<std::uint64_t> find(const PathForms& path) const;

 private:
  PathIndex paths_;
  std::vector<std::uint64_t> opened_at_;
};

/// The entry of the screenplay at `path`: its opening time from `recent`,
/// its stamp, and the cached summary when the stamp is unchanged, else a
/// summary made from the file, which then goes into `cache` and sets
/// `changed`. Never fails: a file that cannot be examined, read or loaded
/// gives its message in `error`, and the cache is not touched.
ProjectScreenplayEntry summarize_screenplay_file(const std::filesystem::path& path,
                                                 const RecentTimes& recent, PreviewCache& cache,
                                                 bool& changed);

/// After `document` was written to `path`: puts its summary with the file's
/// present stamp into the cache file. Does nothing when the file cannot be
/// examined; reports nothing.
void store_preview_summary(const std::filesystem::path& app_data_dir,
                           const std::filesystem::path& path,
                           const core::BrevaneDocument& document);

/// Writes the entry as a compact object {path, name, modifiedAt, openedAt,
/// summary, error}, absent values as null; false when the path is not valid
/// UTF-8.
bool write_screenplay_entry_json(json::JsonWriter& writer, const ProjectScreenplayEntry& entry);

}  // namespace brevane::host
