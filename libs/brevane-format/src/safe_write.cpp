#include "brevane/format/safe_write.hpp"

#include <brevane/core/uuid.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace brevane::format {
namespace {

using Path = std::filesystem::path;
using core::fail;
using core::Result;

// Clean-up after a failure: the first error is what the caller reports, so
// an error of the deletion itself is deliberately dropped.
void discard(const FileSystem& fs, const Path& temporary) {
  (void)fs.remove(temporary);
}

bool is_lower_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A version-4 UUID as `core::append_uuid` writes it: 8-4-4-4-12 lower-case
// hex digits, version digit 4, variant digit 8, 9, a or b.
bool is_uuid_v4_text(std::string_view text) {
  if (text.size() != 36 || text[14] != '4') return false;
  if (text[19] != '8' && text[19] != '9' && text[19] != 'a' && text[19] != 'b') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? text[i] != '-' : !is_lower_hex(text[i])) return false;
  }
  return true;
}

constexpr std::uint32_t private_mode = 0600;

// The steps of `write_file_atomically`; `mode` is forced when given, else
// taken from the file being replaced.
Result<void, OsError> write_atomically(const Path& target, std::string_view bytes,
                                       std::string_view purpose, std::optional<std::uint32_t> mode,
                                       const FileSystem& fs) {
  // Replacing a link would turn it into a plain file and leave the file it
  // named stale; the file it names is what the user means to save.
  auto resolved = fs.resolve_links(target);
  if (!resolved) return fail(resolved.error());
  const Path& file = *resolved;

  auto folder = fs.create_directories(parent_folder(file));
  if (!folder) return folder;
  remove_stale_temporaries(file, fs);

  if (!mode) {
    if (auto existing = fs.file_mode(file)) mode = *existing;
  }
  const Path temporary = temporary_path(file, purpose);
  auto written = write_new_file(temporary, bytes, mode, fs);
  if (!written) return written;

  auto replaced = replace_file(temporary, file, fs);
  if (!replaced) discard(fs, temporary);
  return replaced;
}

}  // namespace

Path parent_folder(const Path& target) {
  Path folder = target.parent_path();
  if (folder.empty()) return Path(".");
  return folder;
}

Path temporary_path(const Path& target, std::string_view purpose) {
  std::string name = target.filename().string();
  name += '.';
  name += purpose;
  name += '.';
  core::append_uuid(name, core::new_uuid_v4());
  name += ".tmp";
  return target.parent_path() / name;
}

Path backup_path(const Path& path) {
  Path backup = path;
  backup += ".bak";
  return backup;
}

Result<void, OsError> write_new_file(const Path& temporary, std::string_view bytes,
                                     const FileSystem& fs) {
  return write_new_file(temporary, bytes, std::nullopt, fs);
}

Result<void, OsError> write_new_file(const Path& temporary, std::string_view bytes,
                                     std::optional<std::uint32_t> mode, const FileSystem& fs) {
  // The exclusive create is what keeps two writers (or a stray file) from
  // sharing a temporary. When it fails nothing was created by us, so there is
  // nothing to delete: removing the path then could only destroy a file that
  // belongs to someone else.
  auto created = fs.create_new(temporary);
  if (!created) return fail(created.error());
  const FileHandle file = *created;

  // The mode is set before any content is written, so a private file is
  // never readable by others, not even while it is being written.
  Result<void, OsError> written;
  if (mode) written = fs.set_mode(file, *mode);
  if (written) written = fs.write_all(file, bytes);
  if (written) written = fs.sync(file);
  if (!written) {
    (void)fs.close(file);
    discard(fs, temporary);
    return written;
  }
  // A close can still report a delayed write error; the content is then not
  // known to be whole, so it fails the write like any other step.
  auto closed = fs.close(file);
  if (!closed) {
    discard(fs, temporary);
    return closed;
  }
  return {};
}

Result<void, OsError> replace_file(const Path& temporary, const Path& target,
                                   const FileSystem& fs) {
  const bool replacing = fs.exists(target);
  // rename(2) swaps the directory entry in one step; a directory at the
  // target makes it fail (EISDIR) without touching the directory.
  auto renamed = fs.rename(temporary, target);
  if (!renamed) return renamed;
  // Replacing an existing file must be on the disk before we answer, so the
  // folder holding the new entry is flushed. A new target only gets the
  // ordinary rename's promise; its folder is still flushed for durability,
  // but a refusal there does not fail the write.
  auto synced = fs.sync_directory(parent_folder(target));
  if (replacing && !synced) return synced;
  return {};
}

bool is_temporary_of(std::string_view name, std::string_view target_name) {
  if (!name.starts_with(target_name) || !name.ends_with(".tmp")) return false;
  std::string_view rest = name.substr(target_name.size());
  rest.remove_suffix(4);
  // rest is ".<purpose>.<uuid>"
  if (rest.size() < 39 || rest[0] != '.' || rest[rest.size() - 37] != '.') return false;
  const std::string_view purpose = rest.substr(1, rest.size() - 38);
  for (char c : purpose) {
    if (c < 'a' || c > 'z') return false;
  }
  return is_uuid_v4_text(rest.substr(rest.size() - 36));
}

void remove_stale_temporaries(const Path& target, const FileSystem& fs) {
  // Safe because only names our own writers make for exactly this file are
  // candidates (a random version-4 UUID no other program picks by chance),
  // and a writer holds its temporary locked from its creation, so a write
  // in progress (another save of the same file) keeps its temporary; a
  // killed writer's lock went with its process. A temporary removed in the
  // instant between its creation and its lock only fails that other save,
  // never the file, which the rename alone replaces.
  const std::string name = target.filename().string();
  if (name.empty()) return;
  for (const std::string& entry : fs.list_names(parent_folder(target))) {
    if (is_temporary_of(entry, name)) (void)fs.remove_abandoned(parent_folder(target) / entry);
  }
}

Result<void, OsError> write_file_atomically(const Path& target, std::string_view bytes,
                                            std::string_view purpose, const FileSystem& fs) {
  return write_atomically(target, bytes, purpose, std::nullopt, fs);
}

Result<void, OsError> write_private_file_atomically(const Path& target, std::string_view bytes,
                                                    const FileSystem& fs) {
  return write_atomically(target, bytes, "write", private_mode, fs);
}

Result<void, OsError> copy_file_atomically(const Path& source, const Path& destination,
                                           const FileSystem& fs) {
  auto folder = fs.create_directories(parent_folder(destination));
  if (!folder) return folder;

  const Path temporary = temporary_path(destination, "backup");
  // The copy creates the temporary exclusively and removes its own partial
  // file on failure, for the same reason as `write_new_file`.
  auto copied = fs.copy_file(source, temporary);
  if (!copied) return copied;

  // The system copy does not flush; open the copy again (without truncating)
  // to push its data to the disk before it replaces anything.
  auto opened = fs.open_existing(temporary);
  if (!opened) {
    discard(fs, temporary);
    return fail(opened.error());
  }
  auto synced = fs.sync(*opened);
  auto closed = fs.close(*opened);
  if (!synced || !closed) {
    discard(fs, temporary);
    return synced ? closed : synced;
  }

  auto replaced = replace_file(temporary, destination, fs);
  if (!replaced) discard(fs, temporary);
  return replaced;
}

}  // namespace brevane::format
