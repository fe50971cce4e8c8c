#pragma once
/// File names: turning a writer's title into a name the file system takes,
/// finding a free name for a new file or folder, and recognising screenplay
/// files by their extension.
///
/// Names made here stay valid on Windows as well (no reserved device names,
/// none of its forbidden characters), so projects can travel between
/// machines. On Linux they are also kept short enough in UTF-8 bytes for the
/// longest name our writers derive from them to fit the 255-byte limit.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace brevane::format {

/// The extension of screenplay files, without its point.
inline constexpr std::string_view document_extension = "brevane";

/// The longest file name Linux file systems take, in bytes.
inline constexpr std::size_t max_file_name_bytes = 255;

/// The most a name made from a title may have, in code points.
inline constexpr std::size_t max_sanitized_name_characters = 80;

/// The longest tail our writers put after a sanitised name: a counter from
/// `unique_file_path` (" (" + up to 20 digits + ")"), the document extension
/// with the backup suffix (".brevane.bak"), and the backup copy's temporary
/// suffix (".backup." + 36-character UUID + ".tmp"). Every other writer's
/// tail (".save." or ".write." temporaries, export extensions) is shorter.
inline constexpr std::size_t longest_name_tail = 23 + 12 + 8 + 36 + 4;

/// The most a sanitised name may have in UTF-8 bytes, before the "_" that
/// marks a reserved device name (counted here too), so that the name with
/// any tail still fits `max_file_name_bytes`: a long title in a script of
/// three-byte characters still saves, with fewer than 80 characters.
inline constexpr std::size_t max_sanitized_name_bytes = max_file_name_bytes - longest_name_tail - 1;

/// A file or folder name made from `title`: every run of Unicode white space
/// becomes one space; control characters, '"' and * / : < > ? \ | are dropped
/// (a dropped character does not end a run of spaces); points and spaces are
/// trimmed from both ends; at most 80 code points and
/// `max_sanitized_name_bytes` bytes are kept, never cutting a character, and
/// trailing points and spaces are trimmed again; when the part before the
/// first point is a reserved device name (CON, PRN, AUX, NUL, COM1-COM9,
/// LPT1-LPT9, ASCII case ignored) "_" is inserted after it ("CON" -> "CON_",
/// "com1.draft" -> "com1_.draft"). Malformed UTF-8 bytes become U+FFFD.
/// Never fails; empty when the title holds nothing usable, which callers
/// refuse with their own message.
std::string sanitize_file_name(std::string_view title);

/// The first free path in `folder` for `stem`: the stem itself, then
/// "stem (2)", "stem (3)", ..., each followed by "." and `extension` when
/// one is given. A candidate is taken when an entry of the folder bears the
/// same name compared in lower case (full Unicode case mapping, so
/// "pilot.brevane" is taken by "Pilot.brevane"), or when anything, a
/// dangling symbolic link included, exists at the path. The folder is listed
/// once; when it cannot be listed only the existence check applies. Never
/// fails. It only proposes a name: another writer may take it before the
/// caller creates the file.
std::filesystem::path unique_file_path(const std::filesystem::path& folder, std::string_view stem,
                                       std::optional<std::string_view> extension);

/// True when the last component of `path` has a stem before its last point
/// and the text after that point is "brevane", ASCII case ignored
/// ("a.BREVANE", "x.y.brevane"). False for ".brevane", "brevane",
/// "a.brevane.bak", ".", ".." and a path that ends in a separator.
bool has_document_extension(const std::filesystem::path& path);

/// True when `name` is one plain file name that stays inside the folder it
/// is joined to: not empty, not "." or "..", no "/" or "\", no drive prefix
/// ("C:") and no NUL byte.
bool is_plain_file_name(std::string_view name);

}  // namespace brevane::format
