#include "updates/install_tree.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "downloads/archive_tree.hpp"
#include "file_lock.hpp"
#include "kill_points.hpp"
#include "updates/release_manifest.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

struct Fd {
  int fd = -1;
  explicit Fd(int opened) : fd(opened) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::string system_error(int code) {
  return std::generic_category().message(code);
}

// What a failed write of the install says: a full disk (or quota) in words
// of its own, since freeing space and trying again helps; else `what` and
// the system's reason.
std::string write_failure(std::string_view what, int code) {
  if (code == ENOSPC || code == EDQUOT) return std::string(disk_space_message);
  return std::string(what) + ": " + system_error(code);
}

std::string unpack_failure(int code) {
  return write_failure("could not unpack the update", code);
}

std::string random_suffix() {
  std::random_device device;
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", device(), device());
  return text;
}

// Opens the folder that holds `path`'s last part below `top`, making missing
// folders on the way. No part may be a link, so every member lands where its
// name says, inside the tree.
core::Result<int> open_parent(int top, std::string_view path, std::string& leaf) {
  int dir = ::dup(top);
  if (dir < 0) return core::fail(unpack_failure(errno));
  while (true) {
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
      leaf = std::string(path);
      return dir;
    }
    std::string part(path.substr(0, slash));
    path.remove_prefix(slash + 1);
    if (part.empty() || part == ".") continue;
    if (::mkdirat(dir, part.c_str(), 0755) != 0 && errno != EEXIST) {
      int error = errno;
      ::close(dir);
      return core::fail(unpack_failure(error));
    }
    int next = ::openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int error = errno;
    ::close(dir);
    if (next < 0) {
      if (error == ELOOP || error == ENOTDIR) {
        return core::fail("the update package places a member through a link or a file");
      }
      return core::fail(unpack_failure(error));
    }
    dir = next;
  }
}

core::Result<void> write_all(int fd, const std::vector<std::uint8_t>& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return core::fail(unpack_failure(errno));
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(fd) != 0) return core::fail(unpack_failure(errno));
  return {};
}

core::Result<void> place_entry(int top, TreeEntry& entry) {
  std::string leaf;
  auto parent = open_parent(top, entry.path, leaf);
  if (!parent) return core::fail(std::move(parent).error());
  Fd dir(*parent);
  const std::string twice = "the update package holds " + entry.path + " twice";
  switch (entry.kind) {
    case TreeEntryKind::folder: {
      if (::mkdirat(dir.fd, leaf.c_str(), 0755) == 0) return {};
      struct stat status {};
      if (errno == EEXIST && ::fstatat(dir.fd, leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISDIR(status.st_mode)) {
        return {};  // made earlier as the folder of a member
      }
      return core::fail(errno == EEXIST ? twice : unpack_failure(errno));
    }
    case TreeEntryKind::link:
      if (::symlinkat(entry.link_target.c_str(), dir.fd, leaf.c_str()) == 0) return {};
      return core::fail(errno == EEXIST ? twice : unpack_failure(errno));
    case TreeEntryKind::file: {
      Fd file(::openat(dir.fd, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       entry.executable ? 0755 : 0644));
      if (file.fd < 0) {
        return core::fail(errno == EEXIST ? twice : unpack_failure(errno));
      }
      return write_all(file.fd, entry.data);
    }
  }
  return {};
}

// The leftovers of an install that was cut off: its staging folders under
// `versions/` and a link that never replaced `current`.
void remove_leftovers(const fs::path& root) {
  for (const auto& [folder, prefix] :
       {std::pair{root / "versions", ".staging-"}, std::pair{root, ".current-"}}) {
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    if (error) continue;
    for (fs::directory_iterator end; listing != end; listing.increment(error)) {
      if (error) break;
      if (!listing->path().filename().native().starts_with(prefix)) continue;
      std::error_code ignored;
      fs::remove_all(listing->path(), ignored);
    }
  }
}

// The member's place inside the release: make-package puts the whole tree
// into one folder "brevane-VERSION/", which goes; a tree at the archive's top
// stays as it is. A folder of another release is the wrong package.
core::Result<bool> strip_release_folder(TreeEntry& entry, const std::string& version) {
  const std::string folder = "brevane-" + version;
  if (entry.path == folder) return false;  // the folder itself
  if (entry.path.starts_with(folder + "/")) {
    entry.path.erase(0, folder.size() + 1);
    return true;
  }
  const std::string_view first = std::string_view(entry.path).substr(0, entry.path.find('/'));
  if (first.starts_with("brevane-") && parse_release_version(first.substr(8))) {
    return core::fail(wrong_version_message(first.substr(8), version));
  }
  return true;
}

// The version the tree's share/brevane/version names, when it has one.
std::optional<std::string> tree_version(int top) {
  Fd file(::openat(top, "share/brevane/version", O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (file.fd < 0) return std::nullopt;
  char text[64];
  const ssize_t got = ::read(file.fd, text, sizeof text - 1);
  if (got <= 0) return std::string();
  std::string version(text, static_cast<std::size_t>(got));
  version.erase(std::min(version.find('\n'), version.size()));
  return version;
}

core::Result<void> unpack(const fs::path& staging, const std::string& version,
                          std::span<const std::uint8_t> package) {
  if (::mkdir(staging.c_str(), 0755) != 0) return core::fail(unpack_failure(errno));
  Fd top(::open(staging.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (top.fd < 0) return core::fail(unpack_failure(errno));
  auto walked = walk_archive_tree(package, max_unpacked_bytes, [&](TreeEntry& entry) {
    progress_step();
    auto placed = strip_release_folder(entry, version);
    if (!placed) return core::Result<void>(core::fail(std::move(placed).error()));
    if (!*placed) return core::Result<void>();
    return place_entry(top.fd, entry);
  });
  if (!walked) return walked;
  struct stat program {};
  if (::fstatat(top.fd, "bin/brevane", &program, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(program.st_mode) || (program.st_mode & S_IXUSR) == 0) {
    return core::fail("the update package lacks the program bin/brevane");
  }
  if (auto named = tree_version(top.fd); named && *named != version) {
    return core::fail(wrong_version_message(*named, version));
  }
  return {};
}

// Moves the finished tree to its version's name. A folder of that name left
// by an earlier install of the same release is swapped out and removed.
core::Result<void> settle_version(const fs::path& staging, const fs::path& target) {
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
    return {};
  }
  if (errno != EEXIST) return core::fail(write_failure("could not install the update", errno));
  if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
    return core::fail(write_failure("could not install the update", errno));
  }
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  return {};
}

core::Result<void> point_current(const fs::path& root, const std::string& version) {
  fs::path fresh = root / (".current-" + random_suffix());
  std::string target = "versions/" + version;
  if (::symlink(target.c_str(), fresh.c_str()) != 0) {
    return core::fail(write_failure("could not switch to the update", errno));
  }
  progress_step();
  if (::rename(fresh.c_str(), (root / "current").c_str()) != 0) {
    int error = errno;
    ::unlink(fresh.c_str());
    return core::fail(write_failure("could not switch to the update", error));
  }
  Fd folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.fd >= 0) ::fsync(folder.fd);
  return {};
}

// Only the new release and the one that was running stay: the one running
// may still be needed by this process, and going back needs the one before.
void remove_older_versions(const fs::path& versions, const std::vector<std::string>& kept) {
  std::error_code error;
  fs::directory_iterator listing(versions, error);
  if (error) return;
  for (fs::directory_iterator end; listing != end; listing.increment(error)) {
    if (error) break;
    const std::string name = listing->path().filename();
    if (!parse_release_version(name) || std::find(kept.begin(), kept.end(), name) != kept.end()) {
      continue;
    }
    std::error_code ignored;
    fs::remove_all(listing->path(), ignored);
  }
}

bool is_link(const fs::path& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

core::Result<void> check_release_package(const std::string& version,
                                         std::span<const std::uint8_t> package) {
  bool program = false;
  std::optional<std::string> named;
  // Files and links, which no later member may lie below (the install refuses that too).
  std::set<std::string> leaves;
  auto walked = walk_archive_tree(package, max_unpacked_bytes, [&](TreeEntry& entry) {
    auto inside = strip_release_folder(entry, version);
    if (!inside) return core::Result<void>(core::fail(std::move(inside).error()));
    for (std::size_t slash = entry.path.find('/'); slash != std::string::npos;
         slash = entry.path.find('/', slash + 1)) {
      if (leaves.contains(entry.path.substr(0, slash))) {
        return core::Result<void>(
            core::fail("the update package places a member through a link or a file"));
      }
    }
    if (entry.kind != TreeEntryKind::folder) leaves.insert(entry.path);
    if (entry.kind == TreeEntryKind::file && entry.path == "bin/brevane") {
      program = entry.executable;
    } else if (entry.kind == TreeEntryKind::file && entry.path == "share/brevane/version") {
      named = std::string(entry.data.begin(), entry.data.end());
      named->erase(std::min(named->find('\n'), named->size()));
    }
    return core::Result<void>();
  });
  if (!walked) return walked;
  if (!program) return core::fail("the update package lacks the program bin/brevane");
  if (named && *named != version) return core::fail(wrong_version_message(*named, version));
  return {};
}

core::Result<fs::path> find_install_root(const std::optional<fs::path>& override_root) {
  if (override_root) return *override_root;
  std::error_code error;
  fs::path program = fs::canonical("/proc/self/exe", error);
  if (error) return core::fail(system_package_message);
  fs::path bin = program.parent_path();
  fs::path release = bin.parent_path();
  fs::path versions = release.parent_path();
  fs::path root = versions.parent_path();
  if (bin.filename() != "bin" || versions.filename() != "versions" || !is_link(root / "current") ||
      ::access(root.c_str(), W_OK) != 0 || ::access(versions.c_str(), W_OK) != 0) {
    return core::fail(system_package_message);
  }
  return root;
}

void remove_interrupted_installs(const fs::path& root) {
  // A running install holds the lock; its staging folder is not a leftover.
  const FileLock hold = FileLock::try_lock(root / "versions");
  if (hold.held()) remove_leftovers(root);
}

core::Result<fs::path> install_release_tree(const fs::path& root, const std::string& version,
                                            std::span<const std::uint8_t> package,
                                            const std::optional<std::string>& running) {
  fs::path versions = root / "versions";
  if (::mkdir(versions.c_str(), 0755) != 0 && errno != EEXIST) {
    return core::fail(write_failure("could not install the update", errno));
  }
  // One install at a time per root, also across processes; what an earlier
  // install left when it was cut off goes first.
  const FileLock hold(versions);
  remove_leftovers(root);
  fs::path staging = versions / (".staging-" + random_suffix());
  auto done = unpack(staging, version, package);
  if (done) {
    progress_step();
    done = settle_version(staging, versions / version);
  }
  if (!done) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return core::fail(std::move(done).error());
  }
  progress_step();
  auto switched = point_current(root, version);
  if (!switched) return core::fail(std::move(switched).error());
  if (running) remove_older_versions(versions, {version, *running});
  return root / "current" / "bin" / "brevane";
}

}  // namespace brevane::host
