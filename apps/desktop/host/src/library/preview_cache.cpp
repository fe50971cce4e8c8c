/*
 * Summaries reach the cache by two routes. `summarize_screenplay_file` works on a cache its caller
 * has already read and tells it through `changed` that there is something to write;
 * `store_preview_summary` makes the whole round itself, reading the file, putting one entry and
 * writing it back. Both routes, and parsing too, store through `PreviewCache::put`, so `path_key`
 * alone decides which entries are the same file. A fault in the cache file ends as an empty cache,
 * a fault in a screenplay as the message in its entry.
 */
#include "library/preview_cache.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "brevane/format/document_error.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/utf8.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "library/text_records.hpp"
#include "library/user_file.hpp"
#include "recovery/recovery_paths.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using json::JsonTextReader;
using json::ReadResult;

// The three fields are marked required, unlike the two of the outer record. A failure here passes
// up through `read_entries` and `parse_preview_cache`, and `read_preview_cache` turns it into an
// empty cache.
ReadResult read_cached_summary(JsonTextReader& reader, CachedSummary& out) {
  const TextField fields[] = {
      value_field("modified_at", true, json::read_u64, out.stamp.modified_at),
      value_field("size", true, json::read_u64, out.stamp.size),
      TextField{"summary", true, [&](JsonTextReader& r) { return read_summary(r, out.summary); }},
  };
  return read_text_record(reader, "CachedSummary", fields);
}

// The entries map: any keys, each a path; a later key naming the same path
// replaces the earlier entry.
ReadResult read_entries(JsonTextReader& reader, PreviewCache& cache) {
  if (reader.peek() != '{') return json::refuse_text_value(reader, "a map");
  return json::read_members(reader, {}, [&cache](JsonTextReader& r, const std::string& key) {
    CachedSummary cached;
    if (ReadResult read = read_cached_summary(r, cached); !read) return read;
    cache.put(fs::path(key), std::move(cached));
    return ReadResult{};
  });
}

// Whole milliseconds, the remaining nanoseconds cut off: 12 s and 345,678,901 ns give 12 * 1000 +
// 345 = 12345. The sign is tested before the cast, because a negative second count would become a
// huge unsigned number.
std::uint64_t milliseconds(const struct ::timespec& time) {
  if (time.tv_sec < 0) return 0;
  return static_cast<std::uint64_t>(time.tv_sec) * 1000 +
         static_cast<std::uint64_t>(time.tv_nsec) / 1'000'000;
}

bool valid_text(std::string_view text) {
  return format::validate_utf8(text).ok();
}

template <class T>
void write_optional_u64(json::JsonWriter& writer, std::string_view key,
                        const std::optional<T>& value) {
  writer.key(key);
  if (value) {
    writer.u64(*value);
  } else {
    writer.null();
  }
}

}  // namespace

core::Result<FileStamp> file_stamp(const fs::path& path) {
  struct ::stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return core::fail(format::message(format::last_os_error()));
  return FileStamp{milliseconds(status.st_mtim), static_cast<std::uint64_t>(status.st_size)};
}

// Position n in `paths_` and element n of `opened_at_` belong to the same recent file. Both must
// grow in the same turn of the loop, since `find` uses the position from one as the index into the
// other.
RecentTimes::RecentTimes(const std::vector<RecentFile>& recent) {
  opened_at_.reserve(recent.size());
  for (const RecentFile& file : recent) {
    paths_.add(PathForms(file.path));
    opened_at_.push_back(file.opened_at);
  }
}

std::optional<std::uint64_t> RecentTimes::find(const PathForms& path) const {
  if (auto position = paths_.find(path)) return opened_at_[*position];
  return std::nullopt;
}

const CachedSummary* PreviewCache::find(const fs::path& path) const {
  auto found = entries.find(path_key(path));
  return found == entries.end() ? nullptr : &found->second.cached;
}

void PreviewCache::put(const fs::path& path, CachedSummary cached) {
  // The whole entry is replaced, path text included, so the latest caller's spelling is the one
  // that gets written to the file.
  entries.insert_or_assign(path_key(path), Entry{path, std::move(cached)});
}

core::Result<PreviewCache> parse_preview_cache(std::string_view bytes) {
  PreviewCache cache;
  std::uint32_t version = 0;
  JsonTextReader reader(bytes);
  const TextField fields[] = {
      value_field("version", false, json::read_u32, version),
      TextField{"entries", false, [&](JsonTextReader& r) { return read_entries(r, cache); }},
  };
  if (ReadResult read = read_text_record(reader, "PreviewCache", fields); !read)
    return core::fail(std::move(read).error());
  if (!reader.at_end()) return reader.fail("trailing characters");
  // Judged after the record has been read, so a file of another version may fail earlier with the
  // message of an entry it lays out differently.
  if (version != 1)
    return core::fail("unsupported preview cache version " + std::to_string(version));
  return cache;
}

std::optional<std::string> preview_cache_to_json(const PreviewCache& cache) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("version");
  writer.u64(1);
  writer.key("entries");
  writer.begin_object();
  for (const auto& [key, entry] : cache.entries) {
    // One path that is not valid UTF-8 gives up the whole text, and `write_preview_cache` then
    // leaves the old file in place.
    if (!valid_text(entry.path.native())) return std::nullopt;
    // The path as named is written, not the map's key; reading derives the key from it again.
    writer.key(entry.path.native());
    writer.begin_object();
    writer.key("modified_at");
    writer.u64(entry.cached.stamp.modified_at);
    writer.key("size");
    writer.u64(entry.cached.stamp.size);
    writer.key("summary");
    write_summary_json(writer, entry.cached.summary);
    writer.end_object();
  }
  writer.end_object();
  writer.end_object();
  return std::move(writer).finish();
}

PreviewCache read_preview_cache(const fs::path& app_data_dir) {
  auto bytes = read_user_file(app_data_dir / preview_cache_file_name, preview_cache_cap);
  if (!bytes) return {};
  auto cache = parse_preview_cache(*bytes);
  if (!cache) return {};
  return std::move(cache).value();
}

void write_preview_cache(const fs::path& app_data_dir, const PreviewCache& cache) {
  // Nothing is written while the library lock reports a failure. The cost is small: the summaries
  // are made again next time.
  if (library_lock_failure() != 0) return;
  auto text = preview_cache_to_json(cache);
  if (!text) return;
  // The folder is made private here too: a save may write the cache before
  // anything else of the application exists.
  if (!create_app_data_folder(recovery_folders_in(app_data_dir))) return;
  (void)format::write_file_atomically(app_data_dir / preview_cache_file_name, *text);
}

ProjectScreenplayEntry summarize_screenplay_file(const fs::path& path, const RecentTimes& recent,
                                                 PreviewCache& cache, bool& changed) {
  ProjectScreenplayEntry entry;
  entry.path = path;
  entry.name = name_without_extension(path);
  // Looked up before the file is examined, so an entry that ends with an error still carries its
  // opening time.
  entry.opened_at = recent.find(PathForms(path));
  // The stamp is taken before the file is read. If the file changes in between, its summary is
  // filed under the old stamp and made again next time; the other order could file an old summary
  // under the new stamp.
  auto stamp = file_stamp(path);
  if (!stamp) {
    entry.error = std::move(stamp).error();
    return entry;
  }
  entry.modified_at = stamp->modified_at;
  // Any difference counts, not just a later time: a file put back with an older time, or one that
  // went from 812 to 813 bytes within the same millisecond, is summarised again.
  if (const CachedSummary* cached = cache.find(path); cached && cached->stamp == *stamp) {
    entry.summary = cached->summary;
    return entry;
  }
  auto bytes = read_user_file(path, screenplay_file_cap);
  if (!bytes) {
    entry.error = "could not read Brevane document: " + bytes.error();
    return entry;
  }
  auto document = format::load_document_json(*bytes);
  if (!document) {
    entry.error = format::message(document.error());
    return entry;
  }
  entry.summary = summarize_screenplay(*document);
  cache.put(path, CachedSummary{*stamp, *entry.summary});
  // Set to true here and not reset elsewhere in the function, so a caller can pass one flag
  // through many files.
  changed = true;
  return entry;
}

void store_preview_summary(const fs::path& app_data_dir, const fs::path& path,
                           const core::BrevaneDocument& document) {
  auto stamp = file_stamp(path);
  if (!stamp) return;
  PreviewCache cache = read_preview_cache(app_data_dir);
  // The summary comes from the document in memory, so the file just written is not loaded again.
  cache.put(path, CachedSummary{*stamp, summarize_screenplay(document)});
  write_preview_cache(app_data_dir, cache);
}

bool write_screenplay_entry_json(json::JsonWriter& writer, const ProjectScreenplayEntry& entry) {
  // Tested before the object is begun, so a false answer leaves nothing of the entry in the
  // writer.
  if (!valid_text(entry.path.native())) return false;
  writer.begin_object();
  writer.key("path");
  writer.string(entry.path.native());
  writer.key("name");
  writer.string(entry.name);
  write_optional_u64(writer, "modifiedAt", entry.modified_at);
  write_optional_u64(writer, "openedAt", entry.opened_at);
  writer.key("summary");
  if (entry.summary) {
    write_summary_json(writer, *entry.summary);
  } else {
    writer.null();
  }
  writer.key("error");
  if (entry.error) {
    writer.string(*entry.error);
  } else {
    writer.null();
  }
  writer.end_object();
  return true;
}

}  // namespace brevane::host
