/*
 * Finds the folders the library works in, from the environment, the user-dirs file and the stored
 * preferences, and creates or reports them. resolve_storage_roots asks documents_folder for the
 * Documents folder and appends "Brevane"; that result is the `documents_dir` from which
 * storage_folders derives the defaults. A user-dirs file that is missing or names no usable folder
 * is not an error: the search moves on to the home folder and fails only when that is not absolute
 * either.
 */
#include "library/storage_folders.hpp"

#include <cstdlib>

#include "app_paths.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/utf8.hpp"
#include "library/user_file.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view documents_key = "XDG_DOCUMENTS_DIR";
// A user-dirs file is a few lines; anything larger is not one.
constexpr std::uint64_t user_dirs_cap = 1 << 20;

// A variable set to nothing reads the same as an unset one. The text is copied because a later
// change to the environment may invalidate the pointer from getenv.
std::string env_text(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// One line of the file: `XDG_DOCUMENTS_DIR = "value"`, read the way the
// desktop's own reader does; none for any other line.
std::optional<fs::path> documents_line(std::string_view line, const std::string& home) {
  std::size_t pos = 0;
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  // This compares a prefix only. A longer key such as XDG_DOCUMENTS_DIRS passes here and is turned
  // away below, where "S" stands in place of "=".
  if (line.substr(pos, documents_key.size()) != documents_key) return std::nullopt;
  pos += documents_key.size();
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  ++pos;
  while (pos < line.size() && is_blank(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  ++pos;

  std::string value;
  const std::string_view home_word = "$HOME";
  if (line.substr(pos, home_word.size()) == home_word) {
    const std::size_t after = pos + home_word.size();
    // "$HOME" must be the whole first component: "$HOMEWORK/a" is refused, while "$HOME/a" and a
    // bare "$HOME" go on.
    if (after < line.size() && line[after] != '/' && line[after] != '"') return std::nullopt;
    // Without this check an empty home would turn "$HOME/Papers" into "/Papers", an absolute path
    // that later checks would accept.
    if (home.empty()) return std::nullopt;
    value = home;
    // The loop below continues right after "$HOME", so with home "/home/u" the value
    // "$HOME/Papers" becomes "/home/u" plus "/Papers".
    pos = after;
  } else if (pos >= line.size() || line[pos] != '/') {
    return std::nullopt;
  }
  for (; pos < line.size() && line[pos] != '"'; ++pos) {
    // Skipping the backslash here keeps an escaped quotation mark from ending the value: `/a\"b"`
    // gives `/a"b`. Text after the closing mark is ignored.
    if (line[pos] == '\\' && pos + 1 < line.size()) ++pos;
    value += line[pos];
  }
  if (pos >= line.size()) return std::nullopt;  // no closing quotation mark
  return fs::path(value);
}

}  // namespace

std::string_view storage_kind_word(StorageKind kind) {
  return kind == StorageKind::projects ? "projects" : "exports";
}

XdgEnvironment xdg_environment() {
  return XdgEnvironment{env_text("HOME"), env_text("XDG_CONFIG_HOME")};
}

std::optional<fs::path> documents_dir_from_user_dirs(std::string_view file,
                                                     const std::string& home) {
  std::optional<fs::path> found;
  while (!file.empty()) {
    const std::size_t end = file.find('\n');
    const std::string_view line = file.substr(0, end);
    // A line that gives no folder leaves an earlier find in place, so a malformed later entry does
    // not undo a good one.
    if (auto folder = documents_line(line, home)) found = std::move(folder);
    if (end == std::string_view::npos) break;
    file.remove_prefix(end + 1);
  }
  return found;
}

core::Result<fs::path> documents_folder(const XdgEnvironment& environment) {
  const bool home_usable = !environment.home.empty() && environment.home[0] == '/';
  fs::path config = environment.config_home;
  // A relative XDG_CONFIG_HOME counts as unset. With no usable home either, `config` stays empty
  // and the file is not looked for, rather than being sought in the working directory.
  if (!config.is_absolute()) config = home_usable ? fs::path(environment.home) / ".config" : "";
  if (!config.empty()) {
    if (auto file = read_user_file(config / "user-dirs.dirs", user_dirs_cap)) {
      // An unusable home is passed as empty, which makes "$HOME" lines yield nothing while
      // absolute values still count.
      auto named = documents_dir_from_user_dirs(*file, home_usable ? environment.home : "");
      if (named && named->is_absolute()) return *named;
    }
  }
  if (home_usable) return fs::path(environment.home) / "Documents";
  return core::fail("could not locate your Documents folder: unknown path");
}

core::Result<StorageRoots> resolve_storage_roots() {
  auto app_data = app_data_folder();
  if (!app_data) return core::fail(app_data_error(app_data.error()));
  auto documents = documents_folder(xdg_environment());
  if (!documents) return core::fail(std::move(documents).error());
  return StorageRoots{std::move(app_data).value(), std::move(documents).value() / "Brevane"};
}

StorageLocations storage_folders(const fs::path& documents_dir,
                                 const StoragePreferences& preferences) {
  StorageLocations locations;
  locations.default_projects_dir = documents_dir / "Projects";
  locations.default_exports_dir = documents_dir / "Exports";
  // Each folder falls back separately, so moving the projects folder leaves exports at its
  // default. A stored preference that is an empty path still counts as a choice.
  locations.projects_dir = preferences.projects_dir.value_or(locations.default_projects_dir);
  locations.exports_dir = preferences.exports_dir.value_or(locations.default_exports_dir);
  return locations;
}

core::Result<void> create_storage_folder(const fs::path& folder, std::string_view kind_word) {
  auto made = format::default_file_system().create_directories(folder);
  if (made) return {};
  return core::fail("could not create the " + std::string(kind_word) + " folder " +
                    folder.string() + ": " + format::message(made.error()));
}

bool write_storage_locations(json::JsonWriter& writer, const StorageLocations& locations) {
  const std::pair<std::string_view, const fs::path*> members[] = {
      {"projectsDir", &locations.projects_dir},
      {"exportsDir", &locations.exports_dir},
      {"defaultProjectsDir", &locations.default_projects_dir},
      {"defaultExportsDir", &locations.default_exports_dir},
  };
  writer.begin_object();
  for (const auto& [key, folder] : members) {
    // Checked before the key is written, but the object is already open and earlier members may be
    // in it, so after false the caller must discard the writer's text.
    if (!format::validate_utf8(folder->native())) return false;
    writer.key(key);
    writer.string(folder->native());
  }
  writer.end_object();
  return true;
}

}  // namespace brevane::host
