/*
 * Copies a tree by walking two open folders side by side, one in the source and one in the target.
 * Each level lists its names first, then looks at each entry without following links and makes a
 * folder, copies or links a file, or remakes a link; folders recurse with a fresh pair of
 * descriptors. Names are resolved against those descriptors, not against full paths, so renaming a
 * parent during the walk cannot redirect it. Errors travel up as the system's code.
 */
#include "folder_tree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using format::OsError;

// Far deeper than any folder a writer keeps; it bounds the descriptors and
// the stack a hostile tree can take.
constexpr int max_depth = 64;

// The default argument is evaluated at each call, so a bare failure() captures errno before the
// destructors of the caller's Descriptors run close, which could change it.
core::Result<void, OsError> failure(int code = errno) {
  return core::fail(OsError{code});
}

// Closes a descriptor on every way out.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int opened) : fd(opened) {}
  // A copy would close the same number twice, and by then the number could belong to another file.
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// `follow` is or-ed into the flags: O_NOFOLLOW makes a link fail, 0 lets it be followed.
// O_DIRECTORY refuses anything that is not a folder.
int open_folder(int at, const char* name, int follow = O_NOFOLLOW) {
  int fd;
  do {
    fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | follow);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The names in the open folder `fd`, "." and ".." left out.
core::Result<std::vector<std::string>, OsError> names_in(int fd) {
  // fdopendir takes over its descriptor and closedir closes it, while the caller still needs `fd`
  // for its openat calls. The duplicate shares the read position, so a second listing of the same
  // `fd` would not start at the beginning.
  const int listing_fd = ::dup(fd);
  if (listing_fd < 0) return core::fail(OsError{errno});
  DIR* listing = ::fdopendir(listing_fd);
  if (listing == nullptr) {
    const int code = errno;
    ::close(listing_fd);
    return core::fail(OsError{code});
  }
  std::vector<std::string> names;
  // readdir returns null both at the end and on an error; only an errno cleared before each call
  // tells them apart.
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  const int code = errno;
  ::closedir(listing);
  if (code != 0) return core::fail(OsError{code});
  return names;
}

core::Result<void, OsError> copy_content(int from_folder, int to_folder, const char* name,
                                         mode_t mode) {
  // O_NONBLOCK keeps the open from waiting for a writer if a FIFO took the name after the caller
  // looked at it; the type is then checked on the open descriptor, which can no longer change.
  Descriptor from(::openat(from_folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (from.fd < 0) return failure();
  struct ::stat status {};
  if (::fstat(from.fd, &status) != 0) return failure();
  if (!S_ISREG(status.st_mode)) return {};  // swapped for something else meanwhile
  Descriptor to(
      ::openat(to_folder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777));
  if (to.fd < 0) return failure();
  char block[1 << 16];
  for (;;) {
    const ssize_t got = ::read(from.fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure();
    if (got == 0) return {};
    // A write may take fewer bytes than offered: with 65536 read and 40000 written, the next round
    // offers the 25536 bytes from block + 40000. A write of 0 becomes EIO, so the loop cannot
    // spin.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to.fd, block + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return failure(put < 0 ? errno : EIO);
      done += put;
    }
  }
}

core::Result<void, OsError> copy_link(int from_folder, int to_folder, const char* name) {
  std::string text(4096, '\0');
  const ssize_t length = ::readlinkat(from_folder, name, text.data(), text.size());
  if (length < 0) return failure();
  // readlinkat cuts long text silently and adds no terminator, so a full buffer may be a cut one.
  // The longest text accepted is 4095 bytes.
  if (static_cast<size_t>(length) >= text.size()) return failure(ENAMETOOLONG);
  text.resize(static_cast<size_t>(length));
  if (::symlinkat(text.c_str(), to_folder, name) != 0) return failure();
  return {};
}

core::Result<void, OsError> copy_entries(int from, int to, const TreeCopy& how, int depth) {
  // Depth 0 is the source folder itself, so entries up to 64 folders below it are copied and a
  // folder one deeper ends the copy.
  if (depth > max_depth) return failure(ELOOP);
  auto names = names_in(from);
  if (!names) return core::fail(names.error());
  for (const std::string& name : *names) {
    if (depth == 0 && how.skip_top && how.skip_top(name)) continue;
    struct ::stat status {};
    if (::fstatat(from, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone since the listing
      return failure();
    }
    if (S_ISDIR(status.st_mode)) {
      // The owner's bits are added so the copy can write inside: a source folder of 0555 is
      // requested as 0755.
      if (::mkdirat(to, name.c_str(), (status.st_mode & 07777) | 0700) != 0) return failure();
      Descriptor sub_from(open_folder(from, name.c_str()));
      if (sub_from.fd < 0) {
        if (errno == ELOOP || errno == ENOTDIR) continue;  // swapped for a link or a file
        return failure();
      }
      Descriptor sub_to(open_folder(to, name.c_str()));
      if (sub_to.fd < 0) return failure();
      if (auto copied = copy_entries(sub_from.fd, sub_to.fd, how, depth + 1); !copied)
        return copied;
    } else if (S_ISREG(status.st_mode)) {
      bool linked = false;
      // linkat without AT_SYMLINK_FOLLOW links the entry itself, which the
      // walk found inside the tree.
      if (how.hard_links) linked = ::linkat(from, name.c_str(), to, name.c_str(), 0) == 0;
      // Any failed link falls back to copying. If the name is already taken in the target, the
      // exclusive create there fails too, so nothing is overwritten.
      if (!linked) {
        if (auto copied = copy_content(from, to, name.c_str(), status.st_mode); !copied)
          return copied;
      }
      if (how.after_file) how.after_file();
    } else if (S_ISLNK(status.st_mode) && how.keep_links) {
      if (auto copied = copy_link(from, to, name.c_str()); !copied) return copied;
    }
    // Reading a FIFO or a device could block for ever: neither is copied.
  }
  return {};
}

}  // namespace

core::Result<void, OsError> copy_tree_entries(const fs::path& source, const fs::path& target,
                                              const TreeCopy& how) {
  // The callers judged both paths; only what lies below them is walked here.
  Descriptor from(open_folder(AT_FDCWD, source.c_str(), how.follow_source ? 0 : O_NOFOLLOW));
  if (from.fd < 0) return failure();
  Descriptor to(open_folder(AT_FDCWD, target.c_str(), 0));
  if (to.fd < 0) return failure();
  return copy_entries(from.fd, to.fd, how, 0);
}

}  // namespace brevane::host
