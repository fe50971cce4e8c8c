/*
 * Lays a document out as lines of spaces and text in memory, then trims and joins them. The title
 * page comes first, wrapped to the width of action; after it, each element that is not blank
 * passes through its resolved format, which sets its capitals, width, alignment and the empty
 * lines around it. Lengths are counted in code points throughout, so letters of several bytes do
 * not shift the columns. Both parts share the greedy wrapping function, which is also open to
 * callers.
 */
#include "brevane/text/plain_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/cues.hpp"
#include "brevane/core/element_format.hpp"
#include "brevane/core/scene_numbers.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/text/title_blocks.hpp"

namespace brevane::text {
namespace {

using core::ElementType;
using core::ResolvedElementFormat;

// The column the action margin sits at, in inches from the page's edge.
constexpr double action_margin_inches = 1.5;

// Spaces before a format's lines: its left indent measured from the action
// margin at ten characters per inch, halves away from zero, never negative.
std::size_t indent_of(const ResolvedElementFormat& format) {
  // A left indent of 2.5 inches gives (2.5 - 1.5) * 10 = 10 spaces. The result stays signed until
  // it is tested, since an indent left of the action margin would wrap round to a huge count.
  const long indent = std::lround((format.left_indent - action_margin_inches) * 10);
  return indent > 0 ? static_cast<std::size_t>(indent) : 0;
}

// The first `count` code points of `text` and the rest.
std::pair<std::string_view, std::string_view> split_at(std::string_view text, std::size_t count) {
  const std::size_t offset = core::code_point_offset(text, count);
  return {text.substr(0, offset), text.substr(offset)};
}

// The pieces of `text` between line feeds; a final line feed starts no
// further piece, and with `drop_returns` a carriage return before a line
// feed is dropped.
std::vector<std::string_view> text_lines(std::string_view text, bool drop_returns) {
  // Empty text still gives one empty piece, and an empty line in the middle is kept: "a\n\nb"
  // gives three pieces.
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t feed = text.find('\n');
    std::string_view line = text.substr(0, feed);
    if (drop_returns && feed != std::string_view::npos && line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (feed == std::string_view::npos || feed + 1 == text.size()) break;
    text.remove_prefix(feed + 1);
  }
  return lines;
}

std::string spaces_then(std::size_t count, std::string_view text) {
  return std::string(count, ' ') + std::string(text);
}

void write_title_page(std::vector<std::string>& out, const core::Project& project) {
  if (!core::title_page_has_text(project.title_page)) return;
  const core::TitleBlocks blocks = title_blocks(project.title_page, project.settings.page_size);
  // Action's column count serves as the line width of the whole title page.
  const std::uint32_t width = core::format_columns(core::resolve_element_format(
      project.settings.page_size, project.settings.element_formats, ElementType::action));

  // Joins parts with line feeds and skips empty ones, so a missing episode or a blank author
  // leaves no gap inside a block.
  auto joined = [](std::initializer_list<std::string> parts) {
    std::string block;
    for (const std::string& part : parts) {
      if (part.empty()) continue;
      if (!block.empty()) block += '\n';
      block += part;
    }
    return block;
  };
  // Only the title is put in capitals; the other blocks keep their case.
  const std::string title = core::upper_case(core::trim_white_space(blocks.title));
  const std::string episode(core::trim_white_space(blocks.episode));
  std::string credits(core::trim_white_space(blocks.credit));
  for (const std::string& author : blocks.authors) {
    credits = joined({credits, std::string(core::trim_white_space(author))});
  }
  const std::string centred[] = {joined({title, episode}), credits,
                                 std::string(core::trim_white_space(blocks.source))};

  // Tracks whether a block has been printed, so that empty lines stand between blocks that exist
  // and not in front of the first.
  bool first = true;
  for (const std::string& block : centred) {
    if (block.empty()) continue;
    if (!first) out.emplace_back();
    first = false;
    for (const std::string_view line : text_lines(block, true)) {
      for (const std::string& piece : wrap_plain_line(core::trim_white_space(line), width)) {
        const std::size_t length = core::code_point_count(piece);
        // An odd remainder puts the extra space on the right: 5 characters in 60 columns get 55 /
        // 2 = 27 spaces. The length test guards the unsigned subtraction when the width is 0, as
        // wrapping then still gives pieces of one character.
        out.push_back(spaces_then(length > width ? 0 : (width - length) / 2, piece));
      }
    }
  }
  for (const std::string& side : {blocks.contact, blocks.date}) {
    const std::string_view block = core::trim_white_space(side);
    if (block.empty()) continue;
    // Contact and date are set flush left, one below the other, each with two empty lines in
    // front.
    out.insert(out.end(), 2, std::string());
    for (const std::string_view line : text_lines(block, true)) {
      for (std::string& piece : wrap_plain_line(core::trim_white_space(line), width)) {
        out.push_back(std::move(piece));
      }
    }
  }
  // Sets the title page apart from the script.
  out.insert(out.end(), 4, std::string());
}

// The text an element prints: a cue with its extensions and, for a
// returning speaker, "(CONT'D)"; capitals where the format asks; the scene
// number in front.
std::string element_text(const core::ScreenplayElement& element,
                         const ResolvedElementFormat& format, bool contd,
                         const std::optional<std::string>& number) {
  std::string text =
      element.type == ElementType::character ? core::character_cue_text(element) : element.text;
  // The order of these steps matters: "(CONT'D)" is added before the capitals and treated with the
  // cue, while the scene number goes in afterwards and keeps its own case.
  if (element.type == ElementType::character && contd) text += " (CONT'D)";
  if (format.uppercase) text = core::upper_case(text);
  if (number) text = *number + "  " + text;
  return text;
}

void write_element(std::vector<std::string>& out, std::string_view text,
                   const ResolvedElementFormat& format) {
  const std::uint32_t columns = core::format_columns(format);
  const std::size_t indent = indent_of(format);
  for (const std::string_view piece : text_lines(text, false)) {
    // The wrap limit is computed separately from the format's columns, so a line may come out
    // longer than the columns. Such a line gets no shift, which also keeps the unsigned
    // subtractions below from wrapping round.
    for (const std::string& line : wrap_plain_line(piece, core::wrap_limit(columns))) {
      const std::size_t length = core::code_point_count(line);
      std::size_t shift = 0;
      if (length <= columns && format.alignment == core::Alignment::center) {
        shift = (columns - length) / 2;
      } else if (length <= columns && format.alignment == core::Alignment::right) {
        shift = columns - length;
      }
      out.push_back(spaces_then(indent + shift, line));
    }
  }
}

}  // namespace

std::vector<std::string> wrap_plain_line(std::string_view line, std::size_t width) {
  // A width of 0 would never shorten the word in the cutting loop below, and the loop would not
  // end.
  width = std::max<std::size_t>(width, 1);
  std::vector<std::string> lines;
  std::string current;
  std::size_t current_length = 0;
  while (true) {
    const std::size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    std::size_t length = core::code_point_count(word);
    // The length the line would have with this word, counting one joining space. At width 5, "aa
    // bb cc" needs 2, then 5, then 8, so "cc" starts a new line. An empty word on an empty line
    // needs 0 and adds nothing, which is how leading spaces vanish; inside a line it adds one
    // space.
    const std::size_t needed = length + (current_length > 0 ? current_length + 1 : 0);
    if (needed <= width) {
      if (current_length > 0) current += ' ';
      current += word;
      current_length = needed;
    } else {
      if (current_length > 0) lines.push_back(std::move(current));
      // Cuts full pieces off an overlong word and leaves a rest that fits and is not empty. At
      // width 3, "abcdefg" gives "abc" and "def", and "g" begins the current line, where the next
      // word may join it.
      while (length > width) {
        const auto [head, tail] = split_at(word, width);
        lines.emplace_back(head);
        word = tail;
        length -= width;
      }
      current = std::string(word);
      current_length = length;
    }
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  if (current_length > 0) lines.push_back(std::move(current));
  // Covers an empty line and one of spaces alone, so callers get at least one line back.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::string export_plain_text(const core::BrevaneDocument& document) {
  const core::Project& project = document.project;
  const core::DocumentSettings& settings = project.settings;
  std::vector<std::string> out;
  write_title_page(out, project);

  const auto numbers = core::scene_numbers(project.elements, settings.auto_scene_numbers);
  const auto returning = core::returning_speakers(project.elements);
  // The format of the last printed element. Skipped elements do not set it, so blank ones add no
  // spacing.
  std::optional<ResolvedElementFormat> previous;
  for (std::size_t i = 0; i < project.elements.size(); ++i) {
    const core::ScreenplayElement& element = project.elements[i];
    if (core::trim_white_space(element.text).empty() && element.character_extensions.empty()) {
      continue;
    }
    const ResolvedElementFormat format =
        core::resolve_element_format(settings.page_size, settings.element_formats, element.type);
    if (previous) {
      // The two spacings are not added up; the larger one wins. A space of 1 after and 2 before
      // gives two empty lines, and the first printed element gets none.
      out.insert(out.end(), std::max(format.space_before, previous->space_after), std::string());
    }
    const bool contd = returning[i] && settings.continuations.returning_speaker;
    write_element(out, element_text(element, format, contd, numbers[i]), format);
    previous = format;
  }

  std::string text;
  for (const std::string& line : out) {
    text += core::trim_white_space_end(line);
    text += '\n';
  }
  // An empty document still yields one line feed.
  return out.empty() ? "\n" : text;
}

}  // namespace brevane::text
