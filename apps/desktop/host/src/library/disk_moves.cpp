#include "library/disk_moves.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

#include "brevane/core/uuid.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/file_names.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/safe_write.hpp"
#include "folder_tree.hpp"
#include "kill_points.hpp"
#include "library/library_paths.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using format::OsError;

// Whether anything, a dangling link included, has this name.
bool something_at(const fs::path& path) {
  struct ::stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

}  // namespace

std::string already_exists_message(const fs::path& path) {
  return "\"" + file_name_text(path) + "\" already exists there.";
}

core::Result<fs::path> sibling_path_for_name(const fs::path& path, std::string_view name,
                                             std::optional<std::string_view> extension) {
  const std::string stem = format::sanitize_file_name(name);
  if (stem.empty()) return core::fail(std::string("Type a name with letters or numbers."));
  const fs::path parent = path.parent_path();
  if (parent.empty() || !path.has_filename())
    return core::fail(std::string("That item has no parent folder."));
  std::string file = stem;
  if (extension) {
    file += '.';
    file += *extension;
  }
  return parent / file;
}

core::Result<void, OsError> rename_no_replace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
    return core::fail(format::last_os_error());
  return {};
}

core::Result<void> rename_on_disk(const fs::path& from, const fs::path& to) {
  // Only a second spelling of the very same file goes through a temporary
  // name. Two files whose names differ only in letter case are two files on
  // Linux: the one at `to` is "already there", never replaced.
  if (path_key(from) != path_key(to) && same_file(from, to)) {
    const fs::path temporary =
        to.parent_path() / (".brevane-rename-" + core::format_uuid(core::new_uuid_v4()));
    if (auto first = rename_no_replace(from, temporary); !first)
      return core::fail(format::message(first.error()));
    if (auto second = rename_no_replace(temporary, to); !second) {
      // Two names of one file that both stay (hard links): put it back.
      (void)rename_no_replace(temporary, from);
      return core::fail(format::message(second.error()));
    }
    return {};
  }
  if (something_at(to)) return core::fail(already_exists_message(to));
  if (auto renamed = rename_no_replace(from, to); !renamed)
    return core::fail(format::message(renamed.error()));
  return {};
}

core::Result<void, OsError> move_file(const fs::path& from, const fs::path& to) {
  auto renamed = rename_no_replace(from, to);
  if (renamed || renamed.error().code != EXDEV) return renamed;
  // Another file system: copy first; the source goes only once the copy is
  // whole.
  const format::FileSystem& files = format::default_file_system();
  if (auto copied = files.copy_file(from, to); !copied) return copied;
  if (::unlink(from.c_str()) != 0) return core::fail(format::last_os_error());
  return {};
}

core::Result<void, OsError> make_folder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0777) != 0) return core::fail(format::last_os_error());
  return {};
}

core::Result<void, OsError> copy_folder_entries(const fs::path& source, const fs::path& target) {
  // Links could lead out of the project: none is followed or copied.
  return copy_tree_entries(source, target, {.after_file = progress_step});
}

core::Result<void, OsError> copy_folder_tree(const fs::path& source, const fs::path& target) {
  if (auto made = make_folder(target); !made) return made;
  return copy_folder_entries(source, target);
}

void remove_tree(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

core::Result<void, format::DocumentError> write_new_screenplay(
    const fs::path& path, const core::BrevaneDocument& document) {
  // Kept FDX paragraphs go into the file whole, as with every save.
  const auto whole = fdx::with_plain_kept_paragraphs_written_out(document);
  auto bytes = format::save_document_json(whole ? *whole : document);
  if (!bytes) return core::fail(std::move(bytes).error());
  const fs::path temporary = format::temporary_path(path, "save");
  if (auto written = format::write_new_file(temporary, *bytes); !written)
    return core::fail(format::DocumentError::save(written.error()));
  if (auto placed = rename_no_replace(temporary, path); !placed) {
    ::unlink(temporary.c_str());
    return core::fail(format::DocumentError::save(placed.error()));
  }
  return {};
}

}  // namespace brevane::host
