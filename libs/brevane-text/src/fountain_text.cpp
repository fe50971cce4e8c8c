/*
 * Supplies the building blocks of the Fountain export: cleaning and escaping text, turning
 * character styles into emphasis markers, and recognising lines that a reader would interpret by
 * their look. Styled text is cut into runs of equal emphasis by code point, and each run is
 * escaped before its markers are added, so typed asterisks and real markers stay distinct. The
 * functions keep no state between calls.
 */
#include "fountain_text.hpp"

#include <unicode/uchar.h>

#include <array>
#include <cstddef>

#include "brevane/core/character_styles.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::text {
namespace {

// The bytes of code points [from, to) of `text`, given the byte offset of
// every code point and one past the last.
std::string_view slice(std::string_view text, const std::vector<std::size_t>& offsets,
                       std::size_t from, std::size_t to) {
  // Needs from <= to, with both at most the number of code points; the extra last offset makes the
  // end of the text a valid "to".
  return text.substr(offsets[from], offsets[to] - offsets[from]);
}

// Maps code point positions to bytes: "héllo" gives 0, 1, 3, 4, 5, 6, since "é" takes two bytes.
// Empty text gives the single offset 0, which callers read as a count of zero.
std::vector<std::size_t> code_point_offsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  std::size_t pos = 0;
  while (pos < text.size()) {
    offsets.push_back(pos);
    core::next_code_point(text, pos);
  }
  offsets.push_back(text.size());
  return offsets;
}

// The opening marker of a run: "_" when underlined, then three, two or one
// asterisks for bold and italic, bold, italic.
std::string opening_marker(const core::CharacterStyle& style) {
  std::string marker = style.underline ? "_" : "";
  if (style.bold && style.italic) {
    marker += "***";
  } else if (style.bold) {
    marker += "**";
  } else if (style.italic) {
    marker += "*";
  }
  return marker;
}

// Compares only what Fountain can mark, so a change of any other style does not cut a run.
bool same_emphasis(const core::CharacterStyle& a, const core::CharacterStyle& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline;
}

void append_run(std::string& out, std::string_view run, const core::CharacterStyle& style) {
  const std::string_view trimmed = core::trim_white_space(run);
  if (!(style.bold || style.italic || style.underline) || trimmed.empty()) {
    out += escape_fountain_text(run);
    return;
  }
  // Works only because the trimmed view points into the run's own bytes. Markers must touch the
  // text they enclose, so outer spaces are written outside them: " big " in italics becomes "
  // *big* ".
  const std::size_t lead = static_cast<std::size_t>(trimmed.data() - run.data());
  const std::string open = opening_marker(style);
  out += run.substr(0, lead);
  out += open;
  out += escape_fountain_text(trimmed);
  // The closing marker is the opening one reversed, so the pairs nest: "_**" closes with "**_".
  out.append(open.rbegin(), open.rend());
  out += run.substr(lead + trimmed.size());
}

}  // namespace

std::string collapse_whitespace(std::string_view text) {
  std::string out;
  bool pending_space = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t c = core::next_code_point(text, pos);
    if (core::is_white_space(c)) {
      // The space is only remembered here and written before the next visible character. White
      // space at the start finds the output empty and leaves no space; at the end no character
      // follows to write it.
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out += ' ';
    pending_space = false;
    out += text.substr(start, pos - start);
  }
  return out;
}

std::string escape_fountain_text(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '*' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::vector<std::string> escaped_lines(std::string_view text) {
  std::vector<std::string> lines;
  while (true) {
    const std::size_t feed = text.find_first_of("\r\n");
    lines.push_back(escape_fountain_text(core::trim_white_space(text.substr(0, feed))));
    if (feed == std::string_view::npos) break;
    // A carriage return with a line feed counts as one break. If the break is the last byte, the
    // comparison sees one byte, fails and steps over that byte alone.
    const std::size_t next = text.compare(feed, 2, "\r\n") == 0 ? feed + 2 : feed + 1;
    if (next == text.size()) break;
    text.remove_prefix(next);
  }
  return lines;
}

std::string fountain_styled_text(const core::ScreenplayElement& element) {
  const std::string_view text = element.text;
  const std::vector<std::size_t> offsets = code_point_offsets(text);
  const std::size_t count = offsets.size() - 1;
  const std::vector<core::CharacterStyle> styles = core::character_styles(element.styles, count);
  std::string out;
  std::size_t start = 0;
  // The loop runs one step past the last code point to write the final run, and the bounds test
  // comes first so that the styles are not read there. Empty text skips the loop.
  for (std::size_t i = 1; i <= count; ++i) {
    if (i < count && same_emphasis(styles[i], styles[start])) continue;
    append_run(out, slice(text, offsets, start, i), styles[start]);
    start = i;
  }
  return out;
}

bool has_scene_heading_prefix(std::string_view text) {
  static constexpr std::array<std::string_view, 6> prefixes = {"INT./EXT", "INT/EXT", "I/E",
                                                               "INT",      "EXT",     "EST"};
  const std::string upper = core::upper_case(text);
  for (const std::string_view prefix : prefixes) {
    // Something must follow the prefix, so "INT" alone does not count, and neither does
    // "INTERIOR", where a letter follows.
    if (upper.size() > prefix.size() && upper.starts_with(prefix) &&
        (upper[prefix.size()] == ' ' || upper[prefix.size()] == '.')) {
      return true;
    }
  }
  return false;
}

bool looks_like_transition(std::string_view text) {
  return is_upper_case(text) && text.ends_with("TO:");
}

bool contains_alphabetic(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (u_hasBinaryProperty(static_cast<UChar32>(core::next_code_point(text, pos)),
                            UCHAR_ALPHABETIC)) {
      return true;
    }
  }
  return false;
}

bool is_upper_case(std::string_view text) {
  // Text without letters passes as well, so "..." is in capitals; callers that need a real
  // capitalised line also ask for an alphabetic character.
  return core::upper_case(text) == text;
}

std::string note_text(std::string_view collapsed) {
  std::string out;
  if (collapsed.starts_with('[')) out += ' ';
  for (const char c : collapsed) {
    // Compares with the last byte written, so a space just inserted breaks the pair. "[z]]]"
    // becomes " [z] ] ] ", which cannot close the surrounding brackets early.
    if ((c == '[' || c == ']') && !out.empty() && out.back() == c) out += ' ';
    out += c;
  }
  if (collapsed.ends_with(']')) out += ' ';
  return out;
}

std::string scene_number_text(std::string_view number) {
  std::string out;
  for (const char c : number) {
    if (c != '#') out += c;
  }
  return out;
}

}  // namespace brevane::text
