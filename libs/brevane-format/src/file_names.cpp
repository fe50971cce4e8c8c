#include "brevane/format/file_names.hpp"

#include <brevane/core/unicode_text.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <unordered_set>

namespace brevane::format {
namespace {

namespace fs = std::filesystem;

// U+FFFD in UTF-8: what a malformed byte of a name turns into.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

constexpr std::array<std::string_view, 22> reserved_device_names = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
};

bool is_forbidden_character(char32_t c) {
  switch (c) {
    case '"':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
      return true;
    default:
      return core::is_control_character(c);
  }
}

// Appends the code point that `next_code_point` read from `text[from, to)`:
// its own bytes, or U+FFFD for a malformed byte (read as U+FFFD from a
// single byte, where a real U+FFFD takes three).
void append_read(std::string& out, std::string_view text, std::size_t from, std::size_t to,
                 char32_t c) {
  if (c == 0xFFFD && to - from == 1) {
    out.append(replacement);
  } else {
    out.append(text.substr(from, to - from));
  }
}

// `text` with each malformed byte replaced by U+FFFD.
std::string well_formed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t from = pos;
    const char32_t c = core::next_code_point(text, pos);
    append_read(out, text, from, pos, c);
  }
  return out;
}

// The comparison key of a name: well-formed, then lower-cased by the full
// Unicode rules.
std::string name_key(std::string_view name) {
  return core::lower_case(well_formed(name));
}

void trim_points_and_spaces_end(std::string& text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.pop_back();
}

// The first `max_sanitized_name_characters` code points of `text`, fewer when
// the next one would take the text past `max_sanitized_name_bytes`.
std::size_t capped_length(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < max_sanitized_name_characters; ++count) {
    std::size_t next = end;
    core::next_code_point(text, next);
    if (next > max_sanitized_name_bytes) break;
    end = next;
  }
  return end;
}

// True when something, even a dangling symbolic link, sits at `path`. A
// status that cannot be read counts as nothing there.
bool entry_exists(const fs::path& path) {
  struct ::stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

// The comparison keys of the folder's entries: none when it cannot be
// listed, and those read so far when the listing fails part way.
std::unordered_set<std::string> listed_name_keys(const fs::path& folder) {
  std::unordered_set<std::string> keys;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    keys.insert(name_key(it->path().filename().native()));
  }
  return keys;
}

}  // namespace

std::string sanitize_file_name(std::string_view title) {
  // Whitespace runs and dropped characters, in one pass.
  std::string kept;
  kept.reserve(title.size());
  bool after_white_space = false;
  for (std::size_t pos = 0; pos < title.size();) {
    const std::size_t from = pos;
    const char32_t c = core::next_code_point(title, pos);
    if (core::is_white_space(c)) {
      if (!after_white_space) kept.push_back(' ');
      after_white_space = true;
    } else if (!is_forbidden_character(c)) {
      append_read(kept, title, from, pos, c);
      after_white_space = false;
    }
  }

  // Leading and trailing points and spaces.
  std::size_t start = 0;
  while (start < kept.size() && (kept[start] == '.' || kept[start] == ' ')) ++start;
  std::string name = kept.substr(start);
  trim_points_and_spaces_end(name);

  name.resize(capped_length(name));
  trim_points_and_spaces_end(name);

  const std::size_t base_end = std::min(name.find('.'), name.size());
  const std::string_view base = std::string_view(name).substr(0, base_end);
  for (std::string_view reserved : reserved_device_names) {
    if (core::equals_ignoring_ascii_case(base, reserved)) {
      name.insert(base_end, 1, '_');
      break;
    }
  }
  return name;
}

fs::path unique_file_path(const fs::path& folder, std::string_view stem,
                          std::optional<std::string_view> extension) {
  const std::unordered_set<std::string> taken = listed_name_keys(folder);
  // Free names always exist (only finitely many entries can block one), so
  // the loop ends; a 64-bit counter cannot run out first.
  for (std::uint64_t n = 1;; ++n) {
    std::string candidate(stem);
    if (n > 1) {
      candidate += " (";
      candidate += std::to_string(n);
      candidate += ')';
    }
    if (extension) {
      candidate += '.';
      candidate += *extension;
    }
    fs::path path = folder / candidate;
    if (!taken.contains(name_key(candidate)) && !entry_exists(path)) return path;
  }
}

bool has_document_extension(const fs::path& path) {
  const std::string name = path.filename().native();
  if (name.empty() || name == "." || name == "..") return false;
  const std::size_t point = name.rfind('.');
  if (point == std::string::npos || point == 0) return false;
  return core::equals_ignoring_ascii_case(std::string_view(name).substr(point + 1),
                                          document_extension);
}

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
  const bool drive = name.size() >= 2 && name[1] == ':' &&
                     ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return !drive;
}

}  // namespace brevane::format
