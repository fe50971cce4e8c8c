/*
 * Reduces path texts to comparable forms and decides from them whether two paths are one file.
 * `same_path` splits and compares text alone, while `same_file` settles look-alikes by asking the
 * disk. `PathForms` computes the forms once, `PathIndex` files them under three maps, and its
 * lookup runs `same_file` only on paths that share a form. The remaining functions turn a path
 * into text to show or to use as a key.
 */
#include "library/library_paths.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "brevane/core/unicode_text.hpp"

namespace brevane::host {
namespace {

bool is_separator(char c) {
  return c == '/' || c == '\\';
}

bool is_ascii_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Tokens that cannot be path components (they hold bytes no component text
// starts with) mark the prefix kinds, so they only match their own kind.
std::vector<std::string> portable_components(std::string_view text) {
  // The longest prefix is tested first, since "\\?\" also begins like a share, and a share begins
  // like a root. "C:\Docs\.\a" gives a drive token ending in "c", the root token, "Docs" and "a";
  // "C:Docs" gets no root token and so stays a different path.
  std::vector<std::string> parts;
  std::size_t pos = 0;
  if (text.size() >= 4 && is_separator(text[0]) && is_separator(text[1]) && text[2] == '?' &&
      is_separator(text[3])) {
    parts.emplace_back("\x01verbatim");
    pos = 4;
  } else if (text.size() >= 2 && is_separator(text[0]) && is_separator(text[1])) {
    parts.emplace_back("\x01share");
    pos = 2;
  } else if (!text.empty() && is_separator(text[0])) {
    parts.emplace_back("\x01root");
    pos = 1;
  } else if (text.size() >= 2 && is_ascii_letter(text[0]) && text[1] == ':') {
    // Setting bit 0x20 lower-cases an ASCII letter: 'C' (0x43) becomes 'c' (0x63).
    const char letter = static_cast<char>(text[0] | 0x20);
    std::string drive(2, '\x02');
    drive[1] = letter;
    parts.push_back(std::move(drive));
    pos = 2;
    if (pos < text.size() && is_separator(text[pos])) {
      parts.emplace_back("\x01root");
      ++pos;
    }
  }
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && !is_separator(text[end])) ++end;
    std::string_view part = text.substr(pos, end - pos);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    pos = end + 1;
  }
  return parts;
}

// Full Unicode lower-casing changes nothing of ASCII text but its capital
// letters, so ASCII text (most paths) is folded without ICU.
std::string folded_text(std::string_view text) {
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  return core::lower_case(lossy_text(text));
}

void note_position(std::unordered_map<std::string, std::vector<std::size_t>>& positions,
                   const std::string& form, std::size_t position) {
  positions[form].push_back(position);
}

// An inode number is unique only within its device, so both are compared. A path that cannot be
// looked up matches nothing.
bool same_inode(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct ::stat first {};
  struct ::stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

bool windows_style_path(std::string_view text) {
  return (text.size() >= 2 && is_ascii_letter(text[0]) && text[1] == ':') ||
         text.find('\\') != std::string_view::npos;
}

bool same_path(std::string_view a, std::string_view b) {
  const std::vector<std::string> first = portable_components(a);
  const std::vector<std::string> second = portable_components(b);
  if (first == second) return true;
  // Letter case is ignored only when both texts are Windows style: "C:\A" matches "c:/a", but
  // "/x/A" does not match "/x/a".
  if (first.size() != second.size() || !windows_style_path(a) || !windows_style_path(b))
    return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (first[i] != second[i] && folded_text(first[i]) != folded_text(second[i])) return false;
  }
  return true;
}

// The forms are made from the member `path`, which is initialised first because it is declared
// first; `named` has been moved from by then.
PathForms::PathForms(std::filesystem::path named)
    : path(std::move(named)), key(path_key(path)), folded(folded_text(path.native())) {
  // Components joined by NUL, which no component holds.
  for (const std::string& part : portable_components(path.native())) {
    portable += part;
    portable += '\0';
  }
}

// Equal keys are enough without a look at the disk, so a file that is gone still matches its own
// path. Any other likeness needs both files to exist.
bool same_file(const PathForms& a, const PathForms& b) {
  if (a.key == b.key) return true;
  return (a.portable == b.portable || a.folded == b.folded) && same_inode(a.path, b.path);
}

// The maps hold positions into `paths_`, so the position is taken before the push, and `forms` is
// moved only after its strings are noted.
void PathIndex::add(PathForms forms) {
  const std::size_t position = paths_.size();
  note_position(by_key_, forms.key, position);
  note_position(by_portable_, forms.portable, position);
  note_position(by_folded_, forms.folded, position);
  paths_.push_back(std::move(forms));
}

std::optional<std::size_t> PathIndex::find(const PathForms& path) const {
  // Every path that `same_file` can accept shares the key, the portable
  // form or the folded form with `path`; the candidates are tested in
  // order so that the first match wins, as in a plain scan.
  std::vector<std::size_t> candidates;
  for (const auto& [positions, form] :
       {std::pair{&by_key_, &path.key}, std::pair{&by_portable_, &path.portable},
        std::pair{&by_folded_, &path.folded}}) {
    auto found = positions->find(*form);
    if (found != positions->end())
      candidates.insert(candidates.end(), found->second.begin(), found->second.end());
  }
  // One path may share two or three forms and is then listed as often, so repeats are dropped to
  // avoid testing it again.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  for (std::size_t position : candidates) {
    if (same_file(paths_[position], path)) return position;
  }
  return std::nullopt;
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  return same_file(PathForms(a), PathForms(b));
}

// Works on the text alone: "/a//./b/" gives "/a/b", and an empty path gives "". ".." is kept,
// since with links on the way only the disk could tell where it leads.
std::string path_key(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::string key;
  if (!text.empty() && text[0] == '/') key = "/";
  std::size_t pos = 0;
  bool first = true;
  while (pos <= text.size()) {
    std::size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view part = std::string_view(text).substr(pos, end - pos);
    if (!part.empty() && part != ".") {
      if (!first) key += '/';
      key += part;
      first = false;
    }
    pos = end + 1;
  }
  return key;
}

std::string lossy_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();)
    core::append_utf8(out, core::next_code_point(text, pos));
  return out;
}

std::string file_name_text(const std::filesystem::path& path) {
  // A trailing separator leaves an empty file name; the component before it
  // is still the folder's name.
  std::filesystem::path name = path.filename();
  if (name.empty()) name = path.parent_path().filename();
  if (name == "." || name == ".." || name == "/") return {};
  return lossy_text(name.native());
}

std::string name_without_extension(const std::filesystem::path& path) {
  const std::string name = file_name_text(path);
  const std::size_t dot = name.rfind('.');
  // Only the last extension goes: "Pilot.v2.brevane" gives "Pilot.v2", while ".notes" stays whole.
  if (dot == std::string::npos || dot == 0) return name;
  return name.substr(0, dot);
}

}  // namespace brevane::host
