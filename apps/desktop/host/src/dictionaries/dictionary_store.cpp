/*
 * Decides which folder names count as dictionary or thesaurus packages, and lists, reads and
 * removes those packages. The name checks come before an id is joined to the dictionaries folder,
 * so a refused id never becomes part of a path. Listing tests each folder entry for a valid name
 * and the files its kind needs, while the two readers fetch fixed file names directly. Removal
 * also takes the package's lock, which the readers and the listing do not.
 */
#include "dictionaries/dictionary_store.hpp"

#include <algorithm>
#include <system_error>

#include "app_paths.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/format/utf8.hpp"
#include "dictionaries/package_locks.hpp"

namespace brevane::host {
namespace {

constexpr std::string_view dictionary_prefix = "dictionary-";
constexpr std::string_view thesaurus_prefix = "thesaurus-";

// The length is tested before the characters are scanned. Dots and slashes are refused, so an
// accepted id is a single path component directly inside the dictionaries folder.
bool is_language_part(std::string_view part) {
  return !part.empty() && part.size() <= 32 && std::all_of(part.begin(), part.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || c == '-';
  });
}

// A status error counts as "not a file", so a package with an unreadable part is treated as
// incomplete. Links are followed.
bool is_file(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

core::Result<std::vector<std::uint8_t>> read_whole(const std::filesystem::path& path) {
  auto text = format::default_file_system().read_file(path);
  if (!text) return core::fail(format::message(text.error()));
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::string not_installed_message(const std::string& name) {
  return name + " is not installed";
}

}  // namespace

bool is_dictionary_id(std::string_view id) {
  return id.starts_with(dictionary_prefix) && is_language_part(id.substr(dictionary_prefix.size()));
}

bool is_thesaurus_id(std::string_view id) {
  return id.starts_with(thesaurus_prefix) && is_language_part(id.substr(thesaurus_prefix.size()));
}

bool is_valid_package_id(std::string_view id) {
  return is_dictionary_id(id) || is_thesaurus_id(id);
}

core::Result<std::filesystem::path> dictionaries_folder() {
  auto data = app_data_folder();
  if (!data) return core::fail(app_data_error(data.error()));
  return *data / "dictionaries";
}

std::string installed_package_id(const std::filesystem::directory_entry& entry) {
  std::string name = entry.path().filename().string();
  // The id prefix picks the required files below, so the name must pass first.
  if (!format::validate_utf8(name) || !is_valid_package_id(name)) return {};
  const std::filesystem::path& folder = entry.path();
  bool complete = is_dictionary_id(name)
                      ? is_file(folder / "index.aff") && is_file(folder / "index.dic")
                      : is_file(folder / "thesaurus.dat");
  return complete ? name : std::string{};
}

core::Result<std::vector<std::string>> list_installed_dictionaries() {
  auto folder = dictionaries_folder();
  if (!folder) return core::fail(std::move(folder).error());
  std::vector<std::string> ids;
  std::error_code error;
  std::filesystem::directory_iterator it(*folder, error);
  // A folder that cannot be opened means nothing is installed yet, not a failure; only failing to
  // locate it is an error.
  if (error) return ids;
  for (const auto& entry : it) {
    std::string id = installed_package_id(entry);
    if (!id.empty()) ids.push_back(std::move(id));
  }
  // Directory iteration has no specified order, so sorting keeps the answer stable between calls.
  std::sort(ids.begin(), ids.end());
  return ids;
}

core::Result<std::vector<std::uint8_t>> read_dictionary_file(const std::string& package,
                                                             const std::string& file) {
  // Both arguments end up in the path: "aff" becomes "index.aff", and any other value stops here.
  if (!is_dictionary_id(package) || (file != "aff" && file != "dic")) {
    return core::fail("that is not a dictionary file");
  }
  auto folder = dictionaries_folder();
  if (!folder) return core::fail(std::move(folder).error());
  auto bytes = read_whole(*folder / package / ("index." + file));
  // Every read failure is reported as not installed; the system's own message is dropped.
  if (!bytes) return core::fail(not_installed_message(package));
  return bytes;
}

core::Result<std::vector<std::uint8_t>> read_thesaurus_file(const std::string& id) {
  if (!is_thesaurus_id(id)) return core::fail("that is not a thesaurus");
  auto folder = dictionaries_folder();
  if (!folder) return core::fail(std::move(folder).error());
  auto bytes = read_whole(*folder / id / "thesaurus.dat");
  if (!bytes) return core::fail(not_installed_message(id));
  return bytes;
}

core::Result<void> uninstall_dictionary_folder(const std::string& package) {
  if (!is_valid_package_id(package)) return core::fail(package + " is not a dictionary package");
  auto folder = dictionaries_folder();
  if (!folder) return core::fail(std::move(folder).error());
  std::filesystem::path target = *folder / package;
  auto lock = lock_package(*folder, package);  // never while an install swaps this id
  std::error_code error;
  // The link itself is examined, not its target, so a dangling link still counts as present and is
  // removed. An absent package is a success.
  if (!std::filesystem::exists(std::filesystem::symlink_status(target, error))) return {};
  std::filesystem::remove_all(target, error);
  if (error) {
    return core::fail("could not remove the dictionary: " +
                      format::message(format::OsError{error.value()}));
  }
  return {};
}

}  // namespace brevane::host
