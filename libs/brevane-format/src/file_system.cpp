#include "brevane/format/file_system.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace brevane::format {
namespace {

namespace fs = std::filesystem;
using core::fail;
using core::Result;

Result<void, OsError> failure() {
  return fail(last_os_error());
}

// Reads are done in blocks this large; whole files are still read in one
// pass, this only bounds a single system call.
constexpr std::size_t read_block = 64 * 1024;
// Links followed before giving up, as the kernel does for a path.
constexpr int max_links = 40;

Result<void, OsError> create_directories(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return fail(OsError{error.value()});
  return {};
}

Result<FileHandle, OsError> open_file(const fs::path& file, int flags) {
  int fd;
  do {
    fd = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(last_os_error());
  return fd;
}

Result<FileHandle, OsError> create_new(const fs::path& file) {
  auto created = open_file(file, O_WRONLY | O_CREAT | O_EXCL);
  // The file is new and ours, so the lock is free; it cannot fail but for
  // lack of kernel memory, and then the file merely looks abandoned sooner.
  if (created) (void)::flock(*created, LOCK_EX | LOCK_NB);
  return created;
}

Result<FileHandle, OsError> open_existing(const fs::path& file) {
  return open_file(file, O_WRONLY);
}

Result<void, OsError> write_all(FileHandle file, std::string_view bytes) {
  // Linux moves at most about 2 GiB per call; larger buffers just take
  // more rounds of the loop.
  constexpr std::size_t max_chunk = std::size_t{1} << 30;
  while (!bytes.empty()) {
    const ::ssize_t written = ::write(file, bytes.data(), std::min(bytes.size(), max_chunk));
    if (written < 0) {
      if (errno == EINTR) continue;
      return failure();
    }
    // A regular file never takes zero of a non-empty write; treat it as an
    // I/O error rather than spin.
    if (written == 0) return fail(OsError{EIO});
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

Result<void, OsError> sync(FileHandle file) {
  int rc;
  do {
    rc = ::fsync(file);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) return failure();
  return {};
}

Result<void, OsError> close(FileHandle file) {
  // On Linux the descriptor is released even when close reports EINTR, so
  // retrying could close someone else's descriptor.
  if (::close(file) != 0 && errno != EINTR) return failure();
  return {};
}

Result<void, OsError> rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return failure();
  return {};
}

bool exists(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

Result<void, OsError> remove(const fs::path& file) {
  if (::unlink(file.c_str()) != 0) return failure();
  return {};
}

// Reads one block, retrying interrupted reads. Returns the byte count, 0 at
// the end of the file.
Result<std::size_t, OsError> read_some(FileHandle file, char* buffer, std::size_t size) {
  for (;;) {
    const ::ssize_t got = ::read(file, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return fail(last_os_error());
  }
}

// `source_flags` are added to the source's open.
Result<void, OsError> copy_opened_file(const fs::path& from, const fs::path& to, int source_flags) {
  auto source = open_file(from, O_RDONLY | source_flags);
  if (!source) return fail(source.error());
  struct ::stat status {};
  if (::fstat(*source, &status) != 0) {
    const OsError error = last_os_error();
    ::close(*source);
    return fail(error);
  }
  if ((source_flags & O_NOFOLLOW) != 0 && !S_ISREG(status.st_mode)) {
    ::close(*source);
    return fail(OsError{EINVAL});
  }
  int target;
  do {
    target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, status.st_mode & 0777);
  } while (target < 0 && errno == EINTR);
  if (target < 0) {
    const OsError error = last_os_error();
    ::close(*source);
    return fail(error);
  }
  Result<void, OsError> result;
  std::string buffer(read_block, '\0');
  for (;;) {
    auto got = read_some(*source, buffer.data(), buffer.size());
    if (!got) {
      result = fail(got.error());
      break;
    }
    if (*got == 0) break;
    result = write_all(target, std::string_view(buffer.data(), *got));
    if (!result) break;
  }
  ::close(*source);
  auto closed = close(target);
  if (result && !closed) result = closed;
  // We created `to`, so a partial copy is ours to remove.
  if (!result) ::unlink(to.c_str());
  return result;
}

Result<void, OsError> copy_file(const fs::path& from, const fs::path& to) {
  return copy_opened_file(from, to, 0);
}

Result<std::string, ReadError> refuse(ReadError::Kind kind) {
  return fail(ReadError{kind, {}});
}

Result<std::string, ReadError> system_failure(OsError error) {
  return fail(ReadError{ReadError::Kind::System, error});
}

// Judges a file's status before anything is read from it.
std::optional<ReadError> unreadable(const struct ::stat& status) {
  if (S_ISDIR(status.st_mode)) return ReadError{ReadError::Kind::System, OsError{EISDIR}};
  if (!S_ISREG(status.st_mode)) return ReadError{ReadError::Kind::NotRegular, {}};
  if (static_cast<std::uint64_t>(status.st_size) > max_user_file_bytes) {
    return ReadError{ReadError::Kind::TooLarge, {}};
  }
  return std::nullopt;
}

// `follow` false: a link as the last component is not followed; the open
// fails with ELOOP.
Result<std::string, ReadError> read_user_file(const fs::path& file, bool follow) {
  // The status is judged before the open, so a device is never opened, and
  // again on the open file, which may have been swapped in between. The
  // open does not wait: opening a FIFO for reading would otherwise block
  // until some writer appeared.
  struct ::stat status {};
  const int looked = follow ? ::stat(file.c_str(), &status) : ::lstat(file.c_str(), &status);
  if (looked != 0) return system_failure(last_os_error());
  if (!follow && S_ISLNK(status.st_mode)) return system_failure(OsError{ELOOP});
  if (auto refused = unreadable(status)) return fail(*refused);
  auto opened = open_file(file, O_RDONLY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
  if (!opened) return system_failure(opened.error());
  const FileHandle fd = *opened;
  if (::fstat(fd, &status) != 0) {
    const OsError error = last_os_error();
    ::close(fd);
    return system_failure(error);
  }
  if (auto refused = unreadable(status)) {
    ::close(fd);
    return fail(*refused);
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  for (;;) {
    const std::size_t used = bytes.size();
    // A file growing while it is read still stops one block past the cap.
    if (used > max_user_file_bytes) {
      ::close(fd);
      return refuse(ReadError::Kind::TooLarge);
    }
    bytes.resize(used + read_block);
    auto got = read_some(fd, bytes.data() + used, read_block);
    if (!got) {
      ::close(fd);
      return system_failure(got.error());
    }
    bytes.resize(used + *got);
    if (*got == 0) break;
  }
  ::close(fd);
  return bytes;
}

Result<std::string, ReadError> read_file(const fs::path& file) {
  return read_user_file(file, true);
}

Result<void, OsError> sync_directory(const fs::path& folder) {
  auto opened = open_file(folder, O_RDONLY | O_DIRECTORY);
  if (!opened) return fail(opened.error());
  auto synced = sync(*opened);
  ::close(*opened);
  return synced;
}

Result<fs::path, OsError> resolve_links(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop <= max_links; ++hop) {
    struct ::stat status {};
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
    const ::ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
    if (length < 0) return fail(last_os_error());
    // A link that changed length between the two calls is read again.
    if (static_cast<std::size_t>(length) >= link.size()) continue;
    link.resize(static_cast<std::size_t>(length));
    const fs::path destination(link);
    current = destination.is_absolute() ? destination : current.parent_path() / destination;
  }
  return fail(OsError{ELOOP});
}

Result<std::uint32_t, OsError> file_mode(const fs::path& file) {
  struct ::stat status {};
  if (::stat(file.c_str(), &status) != 0) return fail(last_os_error());
  return static_cast<std::uint32_t>(status.st_mode & 07777);
}

Result<void, OsError> set_mode(FileHandle file, std::uint32_t mode) {
  if (::fchmod(file, static_cast<::mode_t>(mode)) != 0) return failure();
  return {};
}

std::vector<std::string> list_names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

bool remove_abandoned(const fs::path& file) {
  auto opened = open_file(file, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (!opened) return false;
  struct ::stat status {};
  // The lock is held while unlinking, so a writer cannot take the file up
  // between the test and the removal.
  const bool removable = ::fstat(*opened, &status) == 0 && S_ISREG(status.st_mode) &&
                         ::flock(*opened, LOCK_EX | LOCK_NB) == 0;
  const bool removed = removable && ::unlink(file.c_str()) == 0;
  ::close(*opened);
  return removed;
}

}  // namespace

std::string message(const ReadError& error) {
  static_assert(max_user_file_bytes == 256 * 1024 * 1024, "the message names the cap");
  switch (error.kind) {
    case ReadError::Kind::NotRegular:
      return "not a regular file";
    case ReadError::Kind::TooLarge:
      return "file is larger than 256 MiB";
    case ReadError::Kind::System:
      break;
  }
  return message(error.os);
}

// The steps of `without_last_links`.
Result<std::string, ReadError> read_file_here(const fs::path& file) {
  return read_user_file(file, false);
}

bool exists_here(const fs::path& path) {
  struct ::stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

Result<std::uint32_t, OsError> file_mode_here(const fs::path& file) {
  struct ::stat status {};
  if (::lstat(file.c_str(), &status) != 0) return fail(last_os_error());
  // A link's own bits say nothing; the new file gets the default mode.
  if (S_ISLNK(status.st_mode)) return fail(OsError{ELOOP});
  return static_cast<std::uint32_t>(status.st_mode & 07777);
}

Result<fs::path, OsError> resolve_no_links(const fs::path& path) {
  return path;
}

Result<void, OsError> copy_file_here(const fs::path& from, const fs::path& to) {
  // Only a regular file is copied: a FIFO's open does not wait, and its
  // status refuses it before a read.
  return copy_opened_file(from, to, O_NOFOLLOW | O_NONBLOCK);
}

const FileSystem& default_file_system() {
  static const FileSystem real{
      .create_directories = create_directories,
      .create_new = create_new,
      .open_existing = open_existing,
      .write_all = write_all,
      .sync = sync,
      .close = close,
      .rename = rename,
      .exists = exists,
      .remove = remove,
      .copy_file = copy_file,
      .read_file = read_file,
      .sync_directory = sync_directory,
      .resolve_links = resolve_links,
      .file_mode = file_mode,
      .set_mode = set_mode,
      .list_names = list_names,
      .remove_abandoned = remove_abandoned,
  };
  return real;
}

FileSystem without_last_links(FileSystem base) {
  base.read_file = read_file_here;
  base.exists = exists_here;
  base.file_mode = file_mode_here;
  base.resolve_links = resolve_no_links;
  base.copy_file = copy_file_here;
  return base;
}

}  // namespace brevane::format
