#include "brevane/format/safe_write.hpp"

#include <brevane/core/uuid.hpp>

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
  // The exclusive create is what keeps two writers (or a stray file) from
  // sharing a temporary. When it fails nothing was created by us, so there is
  // nothing to delete: removing the path then could only destroy a file that
  // belongs to someone else.
  auto created = fs.create_new(temporary);
  if (!created) return fail(created.error());
  const FileHandle file = *created;

  auto written = fs.write_all(file, bytes);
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

Result<void, OsError> write_file_atomically(const Path& target, std::string_view bytes,
                                            std::string_view purpose, const FileSystem& fs) {
  auto folder = fs.create_directories(parent_folder(target));
  if (!folder) return folder;

  const Path temporary = temporary_path(target, purpose);
  auto written = write_new_file(temporary, bytes, fs);
  if (!written) return written;

  auto replaced = replace_file(temporary, target, fs);
  if (!replaced) discard(fs, temporary);
  return replaced;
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
