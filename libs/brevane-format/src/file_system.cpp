#include "brevane/format/file_system.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <system_error>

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
// A file's reported size only pre-sizes the buffer up to this much, so a
// bogus size (or a growing file) cannot make us reserve absurd amounts.
constexpr std::int64_t max_reserve = 64 * 1024 * 1024;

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
  return open_file(file, O_WRONLY | O_CREAT | O_EXCL);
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

Result<void, OsError> copy_file(const fs::path& from, const fs::path& to) {
  auto source = open_file(from, O_RDONLY);
  if (!source) return fail(source.error());
  struct ::stat status {};
  if (::fstat(*source, &status) != 0) {
    const OsError error = last_os_error();
    ::close(*source);
    return fail(error);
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

Result<std::string, OsError> read_file(const fs::path& file) {
  auto opened = open_file(file, O_RDONLY);
  if (!opened) return fail(opened.error());
  const FileHandle fd = *opened;
  std::string bytes;
  struct ::stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(std::min<std::int64_t>(status.st_size, max_reserve)));
  }
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + read_block);
    auto got = read_some(fd, bytes.data() + used, read_block);
    if (!got) {
      ::close(fd);
      return fail(got.error());
    }
    bytes.resize(used + *got);
    if (*got == 0) break;
  }
  ::close(fd);
  return bytes;
}

Result<void, OsError> sync_directory(const fs::path& folder) {
  auto opened = open_file(folder, O_RDONLY | O_DIRECTORY);
  if (!opened) return fail(opened.error());
  auto synced = sync(*opened);
  ::close(*opened);
  return synced;
}

}  // namespace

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
  };
  return real;
}

}  // namespace brevane::format
