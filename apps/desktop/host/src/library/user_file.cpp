/*
 * Opens a file, checks its kind and size on the open descriptor, then copies it block by block
 * into a string. Checking the descriptor rather than the path means the file judged is the one
 * read, even if the path is replaced meanwhile.
 */
#include "library/user_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "brevane/format/os_error.hpp"

namespace brevane::host {
namespace {

std::string system_error(int code) {
  return format::message(format::OsError{code});
}

std::string too_large(std::uint64_t cap) {
  return "the file is larger than " + std::to_string(cap) + " bytes";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

}  // namespace

core::Result<std::string> read_user_file(const std::filesystem::path& path, std::uint64_t cap) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait; a regular
  // file ignores the flag.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return core::fail(system_error(errno));
  Descriptor open_file{fd};
  struct ::stat status {};
  // The message is built from errno before the returning scope closes the descriptor, which could
  // change errno.
  if (::fstat(fd, &status) != 0) return core::fail(system_error(errno));
  if (S_ISDIR(status.st_mode)) return core::fail(system_error(EISDIR));
  if (!S_ISREG(status.st_mode)) return core::fail("not a regular file");
  if (static_cast<std::uint64_t>(status.st_size) > cap) return core::fail(too_large(cap));

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char block[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0) {
      // A signal interrupted the read before it delivered data, so it is repeated.
      if (errno == EINTR) continue;
      return core::fail(system_error(errno));
    }
    if (got == 0) break;
    // Tested before appending, so bytes never exceeds cap; a file of exactly cap bytes is
    // accepted.
    if (bytes.size() + static_cast<std::size_t>(got) > cap) return core::fail(too_large(cap));
    bytes.append(block, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace brevane::host
