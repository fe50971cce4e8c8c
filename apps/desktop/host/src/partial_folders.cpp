/*
 * Creates work folders tagged with the process id, renames finished ones into place and clears
 * those whose process is gone. The id in the name is the only link between creation and cleanup,
 * so the format written and the one parsed must stay in step.
 */
#include "partial_folders.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// The pid in a partial folder's name, or 0 when the name is no such folder's.
pid_t partial_folder_pid(std::string_view name) {
  if (!name.starts_with(partial_folder_prefix)) return 0;
  name.remove_prefix(partial_folder_prefix.size());
  pid_t pid = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // Digits must be followed by a dash: ".brevane-partial-412-0a1b2c3d" gives 412, while a name
  // ending after 412 gives 0. A minus sign also parses, so the result can be negative.
  if (error != std::errc{} || end == name.data() || end == name.data() + name.size() ||
      *end != '-') {
    return 0;
  }
  return pid;
}

bool process_runs(pid_t pid) {
  // Signal 0 only tests for existence; EPERM means that the process exists but may not be
  // signalled.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

void sync_folder(const fs::path& folder) {
  // Syncing the folder makes a rename inside it durable. This is best effort: the rename has
  // already happened, so a failure is not reported.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

core::Result<fs::path, format::OsError> make_partial_folder(const fs::path& parent) {
  std::random_device device;
  for (int attempt = 0; attempt < 8; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "%ld-%08x", static_cast<long>(::getpid()), device());
    fs::path folder = parent / (std::string(partial_folder_prefix) + suffix);
    // mkdir fails on an existing name, so success proves the folder is new; only a name clash is
    // worth another random suffix.
    if (::mkdir(folder.c_str(), 0777) == 0) return folder;
    if (errno != EEXIST) return core::fail(format::OsError{errno});
  }
  return core::fail(format::OsError{EEXIST});
}

void remove_abandoned_partial_folders(const fs::path& parent) {
  std::error_code error;
  fs::directory_iterator listing(parent, error);
  if (error) return;
  for (fs::directory_iterator end; listing != end; listing.increment(error)) {
    if (error) return;
    const pid_t pid = partial_folder_pid(listing->path().filename().native());
    // Zero and negative ids must not reach kill, where they address process groups.
    if (pid <= 0 || pid == ::getpid() || process_runs(pid)) continue;
    std::error_code ignored;
    fs::remove_all(listing->path(), ignored);
  }
}

core::Result<void, format::OsError> move_folder_into_place(const fs::path& from, const fs::path& to,
                                                           bool exchange) {
  // Without RENAME_NOREPLACE, a rename could silently replace an empty folder at the target.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                  exchange ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0) {
    return core::fail(format::OsError{errno});
  }
  sync_folder(to.parent_path());
  return {};
}

}  // namespace brevane::host
