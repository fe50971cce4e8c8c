/*
 * Keeps numbered copies of a file that is about to be replaced, and prunes old ones. Keeping a
 * copy lists the folder, asks whether one is due, writes it, and only then removes the surplus.
 * Two clocks are involved: the number in a name orders copies for pruning, while the copy's own
 * last-write time decides whether another is due. All file access in those steps goes through the
 * VersionStore passed in.
 */
#include "documents/earlier_versions.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <system_error>

#include "brevane/format/file_system.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/utf8.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view snapshot_suffix = ".brevane";

const VersionStore real_store{
    .list = list_snapshots,
    .modified_ms = last_write_ms,
    .write =
        [](const fs::path& file, std::string_view bytes) {
          return format::write_private_file_atomically(file, bytes);
        },
    .remove = [](const fs::path& file) { return format::default_file_system().remove(file); },
};

}  // namespace

std::optional<std::uint64_t> parse_snapshot_name(std::string_view name) {
  if (!name.ends_with(snapshot_suffix)) return std::nullopt;
  std::string_view digits = name.substr(0, name.size() - snapshot_suffix.size());
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  constexpr std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, so the value cannot wrap. At 1844674407370955161 a next digit of 5
    // gives exactly the 64-bit maximum and passes, while 6 is refused.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::vector<fs::path> list_regular_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return files;
  for (const fs::directory_entry& entry : it) {
    std::error_code status_error;
    // The status follows links, so a link to a regular file is listed and a dangling one is not.
    if (fs::is_regular_file(entry.status(status_error)) && !status_error) {
      files.push_back(entry.path());
    }
  }
  return files;
}

std::vector<SnapshotFile> list_snapshots(const fs::path& folder) {
  std::vector<SnapshotFile> snapshots;
  for (fs::path& file : list_regular_files(folder)) {
    const std::string name = file.filename().string();
    if (!format::validate_utf8(name)) continue;
    if (auto number = parse_snapshot_name(name)) snapshots.push_back({*number, std::move(file)});
  }
  // Different names can share a number, such as "5.brevane" and "+5.brevane"; a stable sort keeps
  // those in listing order.
  std::stable_sort(
      snapshots.begin(), snapshots.end(),
      [](const SnapshotFile& a, const SnapshotFile& b) { return a.number > b.number; });
  return snapshots;
}

std::optional<std::uint64_t> last_write_ms(const fs::path& path) {
  struct ::stat status {};
  // Negative seconds are refused here because the cast below would turn them into a huge unsigned
  // time.
  if (::stat(path.c_str(), &status) != 0 || status.st_mtim.tv_sec < 0) return std::nullopt;
  return static_cast<std::uint64_t>(status.st_mtim.tv_sec) * 1000 +
         static_cast<std::uint64_t>(status.st_mtim.tv_nsec) / 1'000'000;
}

std::uint64_t now_ms() {
  const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return since_epoch.count() < 0 ? 0 : static_cast<std::uint64_t>(since_epoch.count());
}

const VersionStore& real_version_store() {
  return real_store;
}

// With now at 1,000,000, a newest copy from 400,000 is due for a successor and one from 400,001 is
// not. A copy stamped 1,600,001 is ignored, being more than 600,000 ahead.
bool earlier_version_due(const std::vector<SnapshotFile>& kept, std::uint64_t now,
                         const VersionStore& store) {
  // Times more than one interval ahead are skipped, like unreadable ones.
  const std::uint64_t latest_usable =
      now > std::numeric_limits<std::uint64_t>::max() - earlier_version_interval_ms
          ? std::numeric_limits<std::uint64_t>::max()
          : now + earlier_version_interval_ms;
  std::optional<std::uint64_t> newest;
  for (const SnapshotFile& copy : kept) {
    std::optional<std::uint64_t> time = store.modified_ms(copy.path);
    if (!time || *time > latest_usable) continue;
    if (!newest || *time > *newest) newest = time;
  }
  if (!newest) return true;
  if (*newest >= now) return false;  // made at or after now: no time has passed
  // The subtraction cannot wrap, since the line above has already returned for times at or after
  // now.
  return now - *newest >= earlier_version_interval_ms;
}

core::Result<void> keep_earlier_version(const fs::path& folder, std::string_view bytes,
                                        std::optional<std::uint64_t> file_time, std::uint64_t now,
                                        const VersionStore& store) {
  std::vector<SnapshotFile> kept = store.list(folder);
  // Not being due is a success, so the save goes on without a new copy.
  if (!earlier_version_due(kept, now, store)) return {};

  const std::uint64_t number = file_time.value_or(now);
  const fs::path copy = folder / (std::to_string(number) + std::string(snapshot_suffix));
  // Writing comes before pruning, so a failed write leaves the existing copies as they were.
  if (auto written = store.write(copy, bytes); !written) {
    return core::fail(std::string(keep_earlier_version_failed) + format::message(written.error()));
  }

  // The copy just written replaces any listed file of the same path and is
  // kept whatever its number; the rest keep their greatest-first order.
  std::erase_if(kept, [&](const SnapshotFile& other) { return other.path == copy; });
  // Sorted here again, so pruning does not depend on the order in which the store lists its files.
  std::stable_sort(kept.begin(), kept.end(), [](const SnapshotFile& a, const SnapshotFile& b) {
    return a.number > b.number;
  });
  // The new copy is no longer in this list but takes one of the 20 places, so indexes 0 to 18 stay
  // and removal starts at 19.
  for (std::size_t i = earlier_versions_kept - 1; i < kept.size(); ++i) {
    (void)store.remove(kept[i].path);
  }
  return {};
}

}  // namespace brevane::host
