#pragma once
/// How the library compares and names paths.
///
/// `same_path` is the one rule by which both sides of the program tell
/// whether two path texts name one file (tests/fixtures/shared/model/
/// same_paths.json holds it for the interface's `isSamePath` too): the same
/// components with "/" and "\" alike, letter case counting on Linux paths
/// and not on paths written the Windows way. Linux file names may hold a
/// backslash, so the rule alone would still merge distinct files
/// ("a\b" and "a/b"); every operation that merges, drops or overwrites
/// library records therefore uses `same_file`: equal as Linux paths, or
/// alike *and* one file on disk (a case-insensitive mount).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brevane::host {

/// True when `a` and `b` have the same components ("/" and "\" both
/// separate; repeated separators, a trailing one and "." components do not
/// count; ".." is a plain component; a drive letter matches in either case;
/// a leading "\\?\" or "\\server" prefix matches only its own kind),
/// compared exactly, or, when both are written the Windows way
/// (`windows_style_path`), after full Unicode lower-casing (invalid UTF-8
/// as U+FFFD). Touches no disk.
bool same_path(std::string_view a, std::string_view b);

/// Whether `text` is written the Windows way: a drive letter first, or a
/// backslash anywhere.
bool windows_style_path(std::string_view text);

/// A path with the forms that the comparisons below look at, made once, so
/// one path can be tested against many cheaply.
struct PathForms {
  explicit PathForms(std::filesystem::path path);

  std::filesystem::path path;
  std::string key;       ///< `path_key`
  std::string portable;  ///< the components of `same_path`'s first test
  std::string folded;    ///< the lower-cased text of its second test
};

/// True when `a` and `b` are the same Linux path (components split on "/",
/// repeated separators and "." ignored, bytes compared exactly), or when
/// they are alike (the same components with "/" and "\" alike, or equal
/// texts once lower-cased) and both name one existing file (same device
/// and inode, links followed): a look-alike name is one file only when the
/// disk says so.
bool same_file(const PathForms& a, const PathForms& b);

/// Many paths prepared for finding the first that is `same_file` as a
/// given path without testing each in turn: only those sharing one of the
/// compared forms are tested.
class PathIndex {
 public:
  /// Adds `forms` at the next position (0, 1, ...).
  void add(PathForms forms);
  /// The first position whose path is `same_file` as `path`, or none.
  std::optional<std::size_t> find(const PathForms& path) const;

 private:
  using Positions = std::unordered_map<std::string, std::vector<std::size_t>>;
  std::vector<PathForms> paths_;
  Positions by_key_;
  Positions by_portable_;
  Positions by_folded_;
};

/// `same_file` of two plain paths.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

/// The Linux path in a normal form for use as a map key: "/" for an
/// absolute path, then the components joined by "/", with repeated
/// separators and "." left out. Two paths have one key exactly when they
/// are the same Linux path.
std::string path_key(const std::filesystem::path& path);

/// `text` with every malformed UTF-8 sequence replaced by U+FFFD.
std::string lossy_text(std::string_view text);

/// The last component of `path` as text (lossy), "" when there is none.
std::string file_name_text(const std::filesystem::path& path);

/// The file's name without its last extension: the whole name when it has
/// no dot or its only dot is its first character; "" without a file name.
std::string name_without_extension(const std::filesystem::path& path);

}  // namespace brevane::host
