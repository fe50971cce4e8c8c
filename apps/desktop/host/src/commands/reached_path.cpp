#include "commands/reached_path.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "brevane/host/path_reach.hpp"
#include "commands/path_reach.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using format::OsError;

core::Result<ReachedPath> outside() {
  return core::fail(std::string(outside_reach_message));
}

const format::FileSystem& last_links_refused() {
  static const format::FileSystem files = format::without_last_links(format::default_file_system());
  return files;
}

// Every operation fails with `error`: a folder that could not be opened
// gives each command its own message with the system's reason, and nothing
// is tried again by name.
std::shared_ptr<const format::FileSystem> failing_file_system(OsError error) {
  auto files = std::make_shared<format::FileSystem>();
  const auto fails = [error](auto&&...) -> core::Result<void, OsError> {
    return core::fail(error);
  };
  files->create_directories = fails;
  files->create_new = [error](const fs::path&) -> core::Result<format::FileHandle, OsError> {
    return core::fail(error);
  };
  files->open_existing = files->create_new;
  files->write_all = fails;
  files->sync = fails;
  files->close = fails;
  files->rename = fails;
  files->exists = [](const fs::path&) { return false; };
  files->remove = fails;
  files->copy_file = fails;
  files->read_file = [error](const fs::path&) -> core::Result<std::string, format::ReadError> {
    return core::fail(format::ReadError{format::ReadError::Kind::System, error});
  };
  files->sync_directory = fails;
  files->resolve_links = [error](const fs::path&) -> core::Result<fs::path, OsError> {
    return core::fail(error);
  };
  files->file_mode = [error](const fs::path&) -> core::Result<std::uint32_t, OsError> {
    return core::fail(error);
  };
  files->set_mode = fails;
  files->list_names = [](const fs::path&) { return std::vector<std::string>{}; };
  files->remove_abandoned = [](const fs::path&) { return false; };
  return files;
}

fs::path descriptor_path(int fd) {
  return fs::path("/proc/self/fd") / std::to_string(fd);
}

// The real path of the open folder `fd`, from the kernel's own record;
// empty when /proc does not show this very folder.
fs::path real_path(int fd) {
  std::error_code error;
  const fs::path link = descriptor_path(fd);
  fs::path real = fs::read_symlink(link, error);
  struct ::stat held {};
  struct ::stat shown {};
  if (error || !real.is_absolute() || ::fstat(fd, &held) != 0 ||
      ::stat(link.c_str(), &shown) != 0 || held.st_dev != shown.st_dev ||
      held.st_ino != shown.st_ino) {
    return {};
  }
  return real;
}

int open_folder_at(int at, const char* name, int extra) {
  int fd;
  do {
    fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | extra);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

struct Opened {
  int fd = -1;
  int error = 0;         // the system's reason when nothing was opened
  bool refused = false;  // what was opened lies outside the reach
};

// Opens `folder`. For a command that writes, missing folders are made one
// by one below the nearest existing one, once that one's real path is
// known to lead where the reach allows, each opened without following a
// link put in its place.
Opened open_folder(std::string_view command, const fs::path& folder, const fs::path& name) {
  Opened out;
  out.fd = open_folder_at(AT_FDCWD, folder.c_str(), 0);
  if (out.fd >= 0 || errno != ENOENT || is_reading_command(command)) {
    if (out.fd < 0) out.error = errno;
    return out;
  }
  std::vector<fs::path> missing;
  fs::path existing = folder;
  while (out.fd < 0 && errno == ENOENT && existing.has_relative_path()) {
    missing.push_back(existing.filename());
    existing = existing.parent_path();
    out.fd = open_folder_at(AT_FDCWD, existing.c_str(), 0);
  }
  if (out.fd < 0) {
    out.error = errno;
    return out;
  }
  fs::path below = real_path(out.fd);
  for (auto part = missing.rbegin(); part != missing.rend(); ++part) below /= *part;
  if (below.empty() || !check_path_reach(command, (below / name).string())) {
    ::close(out.fd);
    return {-1, 0, true};
  }
  for (auto part = missing.rbegin(); part != missing.rend(); ++part) {
    int next = -1;
    if (::mkdirat(out.fd, part->c_str(), 0777) == 0 || errno == EEXIST)
      next = open_folder_at(out.fd, part->c_str(), O_NOFOLLOW);
    const int error = errno;
    ::close(out.fd);
    out.fd = next;
    if (next < 0) {
      out.error = error;
      return out;
    }
  }
  return out;
}

}  // namespace

ReachedPath::ReachedPath(int folder, std::string given, fs::path at,
                         const format::FileSystem& files, bool whole_folder)
    : folder_(folder),
      given_(std::move(given)),
      at_(std::move(at)),
      files_(&files),
      whole_folder_(whole_folder) {}

ReachedPath::ReachedPath(ReachedPath&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      given_(std::move(other.given_)),
      at_(std::move(other.at_)),
      files_(other.files_),
      failing_(std::move(other.failing_)),
      whole_folder_(other.whole_folder_) {}

ReachedPath::~ReachedPath() {
  if (folder_ >= 0) ::close(folder_);
}

core::Result<ReachedPath> ReachedPath::hold(std::string_view command, const std::string& path) {
  if (!path_reach_bounded()) return ReachedPath(-1, path, path, format::default_file_system());
  fs::path normal = fs::path(path).lexically_normal();
  // "/x/Issue/" names the folder Issue.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  const fs::path name = normal.filename();
  if (name.empty() || name == "." || name == ".." || !normal.is_absolute()) return outside();

  Opened folder = open_folder(command, normal.parent_path(), name);
  if (folder.refused) return outside();
  if (folder.fd < 0) {
    // Nothing is ever at a descriptor that is never open, so a body that
    // goes by `at()` alone fails too and never uses the path by name.
    ReachedPath failed(-1, path, descriptor_path(-1) / name, format::default_file_system());
    failed.failing_ = failing_file_system(OsError{folder.error});
    failed.files_ = failed.failing_.get();
    return failed;
  }
  ReachedPath held(folder.fd, path, descriptor_path(folder.fd) / name, last_links_refused());
  const fs::path real = real_path(folder.fd);
  if (real.empty()) return outside();
  struct ::stat entry {};
  if (::fstatat(folder.fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(entry.st_mode)) {
    return outside();
  }
  if (!check_path_reach(command, (real / name).string())) return outside();
  return held;
}

core::Result<ReachedPath> ReachedPath::hold_folder(std::string_view command,
                                                   const std::string& path) {
  if (!path_reach_bounded())
    return ReachedPath(-1, path, path, format::default_file_system(), true);
  fs::path normal = fs::path(path).lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  if (!normal.is_absolute()) return outside();
  const int fd = open_folder_at(AT_FDCWD, normal.c_str(), O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ELOOP) return outside();
    // Nothing is ever at a descriptor that is never open.
    return ReachedPath(-1, path, descriptor_path(-1), last_links_refused(), true);
  }
  ReachedPath held(fd, path, descriptor_path(fd), last_links_refused(), true);
  const fs::path real = real_path(fd);
  if (real.empty() || !check_path_reach(command, real.string())) return outside();
  return held;
}

fs::path ReachedPath::named(const fs::path& beside) const {
  fs::path folder = fs::path(given_).lexically_normal();
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  if (!whole_folder_) folder = folder.parent_path();
  return folder / beside.filename();
}

core::Result<ReachedPath> reached_folder_argument(const Invocation& call, std::string_view key) {
  auto path = path_argument(call, key);
  if (!path) return core::fail(std::move(path).error());
  return ReachedPath::hold_folder(call.name, *path);
}

core::Result<ReachedPath> reached_path_argument(const Invocation& call, std::string_view key) {
  auto path = path_argument(call, key);
  if (!path) return core::fail(std::move(path).error());
  return ReachedPath::hold(call.name, *path);
}

}  // namespace brevane::host
