/*
 * Reads a gzip-compressed tar from memory and turns each header into a `TreeEntry` for the
 * caller's callback. Names and link targets are checked as text before the callback sees them, and
 * file data is read in full first. The walk itself writes nothing, so placing an entry is wholly
 * the callback's work. The two path checks stand on their own and touch no file system.
 */
#include "downloads/archive_tree.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <string_view>

namespace brevane::host {
namespace {

const std::string prefix = "the update package";

std::string unreadable(archive* reader) {
  const char* why = archive_error_string(reader);
  return prefix + " could not be read: " + (why != nullptr ? why : "unknown error");
}

}  // namespace

// Compares whole parts between slashes: "a/../b" is refused, while "a/..b" passes because only an
// exact ".." counts.
bool is_safe_archive_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  while (!name.empty()) {
    std::size_t end = std::min(name.find('/'), name.size());
    if (name.substr(0, end) == "..") return false;
    // Steps over the slash too. For the last part `end` equals the size, so without the minimum
    // the prefix would be one longer than the text, which is undefined for a string view.
    name.remove_prefix(std::min(end + 1, name.size()));
  }
  return true;
}

// The slashes in `path` give the starting depth, so "a/b/link" starts at 2. The target "../../c"
// then goes 1, 0, 1 and stays inside, while "../../../c" reaches -1 and is refused. The test runs
// at each step, so a target that leaves the top and comes back is refused as well.
bool link_stays_inside(std::string_view path, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  // The depth of the link's folder below the top, then the target's steps.
  long depth = 0;
  for (char c : path) depth += c == '/' ? 1 : 0;
  while (!target.empty()) {
    std::size_t end = std::min(target.find('/'), target.size());
    std::string_view part = target.substr(0, end);
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    target.remove_prefix(std::min(end + 1, target.size()));
  }
  return true;
}

core::Result<void> walk_archive_tree(std::span<const std::uint8_t> bytes, std::uint64_t total_cap,
                                     const std::function<core::Result<void>(TreeEntry&)>& place) {
  std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(),
                                                                archive_read_free);
  if (!reader) return core::fail(prefix + " could not be read: out of memory");
  archive* a = reader.get();
  // Exactly the formats of a package, so no other parser sees downloaded data.
  archive_read_support_filter_gzip(a);
  archive_read_support_format_tar(a);
  if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return core::fail(unreadable(a));
  }
  // Sums the file data of the whole archive, so many small files can reach the cap together.
  std::uint64_t total = 0;
  archive_entry* header = nullptr;
  while (true) {
    int status = archive_read_next_header(a, &header);
    if (status == ARCHIVE_EOF) return {};
    if (status < ARCHIVE_WARN) return core::fail(unreadable(a));
    const char* raw = archive_entry_pathname(header);
    // Copied so that it can be trimmed at both ends: a folder stored as "./bin/" is handed on as
    // "bin".
    std::string name = raw != nullptr ? raw : "";
    while (name.starts_with("./")) name.erase(0, 2);
    while (name.ends_with('/')) name.pop_back();
    if (name.empty() || name == ".") continue;  // the top folder itself
    if (!is_safe_archive_name(name)) {
      return core::fail(prefix + " holds a member with an unsafe name: " + name);
    }
    TreeEntry entry;
    entry.path = name;
    const bool hard_link = archive_entry_hardlink(header) != nullptr;
    // Zero matches none of the file types below, so a hard link falls to the default branch and is
    // refused instead of passing as a regular file without data.
    switch (hard_link ? 0 : archive_entry_filetype(header)) {
      case AE_IFDIR:
        entry.kind = TreeEntryKind::folder;
        break;
      case AE_IFLNK: {
        const char* target = archive_entry_symlink(header);
        entry.kind = TreeEntryKind::link;
        // A missing target becomes empty text, which `link_stays_inside` refuses.
        entry.link_target = target != nullptr ? target : "";
        if (!link_stays_inside(name, entry.link_target)) {
          return core::fail(prefix + "'s link " + name + " points outside its folder");
        }
        break;
      }
      case AE_IFREG: {
        entry.kind = TreeEntryKind::file;
        // An execute bit for owner, group or others is enough: 0744 & 0111 leaves 0100, while 0644
        // & 0111 leaves 0.
        entry.executable = (archive_entry_perm(header) & 0111) != 0;
        std::uint8_t buffer[64 * 1024];
        while (true) {
          la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
          if (got < 0) return core::fail(unreadable(a));
          if (got == 0) break;
          total += static_cast<std::uint64_t>(got);
          // Checked before the chunk is stored; a total equal to the cap still passes.
          if (total > total_cap) {
            return core::fail(prefix + "'s files are larger than " + std::to_string(total_cap) +
                              " bytes");
          }
          entry.data.insert(entry.data.end(), buffer, buffer + got);
        }
        break;
      }
      default:
        return core::fail(prefix + "'s " + name + " is not a file, folder or link");
    }
    // The callback gets a mutable entry and may move its data out, since a fresh one is built for
    // each member.
    auto placed = place(entry);
    if (!placed) return placed;
  }
}

}  // namespace brevane::host
