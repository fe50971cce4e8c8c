/*
 * Takes a requested set of files out of an archive that is already in memory. A Debian package
 * needs two passes: the first pulls its inner tar out of the ar container, and the second walks
 * that tar just as a plain compressed tar is walked. The walk fills one optional slot per
 * requested name. Once the walk has succeeded, an empty slot means the member was not there, and
 * the filled ones are moved into the result.
 */
#include "downloads/archive_members.hpp"

#include "downloads/archive_tree.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>
#include <string_view>

namespace brevane::host {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Members = std::vector<std::optional<Bytes>>;

const std::string prefix = "the downloaded archive";

// The text belongs to the reader, so the message must be built while the reader is still alive.
// libarchive gives null when no error text was set, hence the fallback.
std::string unreadable(archive* reader) {
  const char* why = archive_error_string(reader);
  return prefix + " could not be read: " + (why != nullptr ? why : "unknown error");
}

std::string too_large(std::string_view name, std::uint64_t cap) {
  return prefix + "'s " + std::string(name) + " is larger than " + std::to_string(cap) + " bytes";
}

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

// A reader over `bytes` for exactly the formats the kind needs, so no other
// parser of libarchive ever sees downloaded data.
core::Result<Reader> open_reader(std::span<const std::uint8_t> bytes, bool ar_format) {
  // The deleter runs on each return path, so the early failures below need no cleanup. libarchive
  // reads straight from the caller's memory without copying it, so `bytes` must outlive the
  // returned reader.
  Reader reader(archive_read_new(), archive_read_free);
  if (!reader) return core::fail(prefix + " could not be read: out of memory");
  archive* a = reader.get();
  // The ar container itself is not compressed, so it gets no filter. The tar inside it stays
  // compressed as member data until a second reader opens it with the filters below.
  if (ar_format) {
    archive_read_support_format_ar(a);
  } else {
    archive_read_support_filter_gzip(a);
    archive_read_support_filter_xz(a);
    archive_read_support_format_tar(a);
  }
  if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) {
    return core::fail(unreadable(a));
  }
  return reader;
}

// The current entry's data, refused past `cap` whatever its header claims.
core::Result<Bytes> read_data(archive* a, std::string_view name, std::uint64_t cap) {
  Bytes data;
  std::uint8_t buffer[64 * 1024];
  while (true) {
    la_ssize_t got = archive_read_data(a, buffer, sizeof buffer);
    // Any negative count ends the read, even one that libarchive ranks as a warning, because the
    // bytes could then be incomplete.
    if (got < 0) return core::fail(unreadable(a));
    if (got == 0) return data;
    // Tested before the append, so `data` never grows past the cap, while a member of exactly
    // `cap` bytes passes. With a cap of 100000, a member of 105536 bytes adds 65536 in the first
    // round and is refused in the second, when 40000 more arrive.
    if (data.size() + static_cast<std::uint64_t>(got) > cap)
      return core::fail(too_large(name, cap));
    data.insert(data.end(), buffer, buffer + got);
  }
}

// `found` must hold one slot for each of `names`, at the same index. Names that never turn up are
// not an error here; the caller looks for empty slots afterwards.
core::Result<void> walk_tar(std::span<const std::uint8_t> bytes, std::span<const std::string> names,
                            std::uint64_t cap, Members& found) {
  auto reader = open_reader(bytes, false);
  if (!reader) return core::fail(std::move(reader).error());
  archive* a = reader->get();
  archive_entry* entry = nullptr;
  while (true) {
    int status = archive_read_next_header(a, &entry);
    if (status == ARCHIVE_EOF) return {};
    // A warning still leaves a usable entry, so only statuses below ARCHIVE_WARN stop the walk.
    // Data of members that were not read is skipped by the next header call.
    if (status < ARCHIVE_WARN) return core::fail(unreadable(a));
    const char* raw = archive_entry_pathname(entry);
    std::string_view name = raw != nullptr ? raw : "";
    // Tar tools often write "./" before each path, so "./package/a.js" has to match the requested
    // "package/a.js".
    if (name.starts_with("./")) name.remove_prefix(2);
    if (name.empty() || name == ".") continue;  // the root folder of a package's files
    // Comes before the name lookup, so an unrequested member can fail the whole archive too.
    if (!is_safe_archive_name(name))
      return core::fail(prefix + " holds a member with an unsafe name");
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != name) continue;
      // A slot counts as filled even when its member was empty, because the optional then holds an
      // empty vector. A second copy of an empty file is therefore still noticed.
      if (found[i]) return core::fail(prefix + " holds " + names[i] + " twice");
      // A hard link entry can carry the type of a regular file, so the type alone does not rule it
      // out.
      if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) != nullptr) {
        return core::fail(prefix + "'s " + names[i] + " is not a regular file");
      }
      // Refuses early when the header already admits to too much. The size is signed, so it is
      // tested for a negative value before the cast, and `read_data` still counts the real bytes.
      if (archive_entry_size_is_set(entry) && archive_entry_size(entry) >= 0 &&
          static_cast<std::uint64_t>(archive_entry_size(entry)) > cap) {
        return core::fail(too_large(names[i], cap));
      }
      auto data = read_data(a, names[i], cap);
      if (!data) return core::fail(std::move(data).error());
      found[i] = std::move(data).value();
    }
  }
}

// The data archive of a Debian package: its one member named data.tar.*.
core::Result<Bytes> debian_data(std::span<const std::uint8_t> bytes, std::uint64_t cap) {
  // The cap measures the inner tar in its compressed form here. Its members are measured against
  // the same cap again, unpacked, during the tar walk.
  auto reader = open_reader(bytes, true);
  if (!reader) return core::fail(std::move(reader).error());
  archive* a = reader->get();
  archive_entry* entry = nullptr;
  while (true) {
    int status = archive_read_next_header(a, &entry);
    if (status == ARCHIVE_EOF) return core::fail(prefix + " lacks data.tar.xz");
    if (status < ARCHIVE_WARN) return core::fail(unreadable(a));
    const char* raw = archive_entry_pathname(entry);
    std::string_view name = raw != nullptr ? raw : "";
    // An ar archive holds nothing but file data, whatever mode bits a
    // member's header carries, so there is no link or device to refuse.
    if (name != "data.tar.xz" && name != "data.tar.gz") continue;
    // `name` points into the entry, which the reader owns. Both stay valid through this call
    // because no further header is read.
    return read_data(a, name, cap);
  }
}

}  // namespace

core::Result<std::vector<Bytes>> read_archive_members(std::span<const std::uint8_t> archive,
                                                      ArchiveKind kind,
                                                      std::span<const std::string> names,
                                                      std::uint64_t cap) {
  // The slots follow the order of `names`, not the order of the archive, which is what gives the
  // result its promised order.
  Members found(names.size());
  core::Result<void> walked;
  if (kind == ArchiveKind::debian_package) {
    // The second reader works directly on this buffer, so it has to live until the walk returns.
    // What lands in `found` is a copy and does not depend on it.
    auto data = debian_data(archive, cap);
    if (!data) return core::fail(std::move(data).error());
    walked = walk_tar(*data, names, cap, found);
  } else {
    walked = walk_tar(archive, names, cap, found);
  }
  if (!walked) return core::fail(std::move(walked).error());
  std::vector<Bytes> members;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!found[i]) return core::fail(prefix + " lacks " + names[i]);
    members.push_back(std::move(*found[i]));
  }
  return members;
}

}  // namespace brevane::host
