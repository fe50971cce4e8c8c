/*
 * Lays out the title page as text pieces on numbered rows. `layout_title_page_text` cuts the
 * fields into lines and stacks the non-empty blocks from row 18 down, with `place_block` carrying
 * the row along. Contact and date go through `place_bottom_block`, which counts its rows back from
 * a bottom limit. Both wrap with `wrap_title_line`, whose widths are in code points.
 */
#include "title_layout.hpp"

#include <algorithm>
#include <optional>

#include "brevane/core/unicode_text.hpp"

namespace brevane::fdx {
namespace {

std::string_view trim_start(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!core::is_white_space(core::next_code_point(text, pos))) return text.substr(start);
  }
  return {};
}

// `word_start` is npos between words. A word still open when the text ends is added after the
// loop.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_start = std::string_view::npos;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const bool blank = core::is_white_space(core::next_code_point(text, pos));
    if (blank && word_start != std::string_view::npos) {
      words.push_back(text.substr(word_start, start - word_start));
      word_start = std::string_view::npos;
    } else if (!blank && word_start == std::string_view::npos) {
      word_start = start;
    }
  }
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

// Leaves `row` at the first row after the block, from which the caller adds its gap. A blank line
// inside the block still wraps to one empty piece and so uses up a row.
void place_block(std::vector<TitlePagePiece>& pieces, const std::vector<std::string_view>& lines,
                 std::size_t width, std::uint32_t& row, bool underlined) {
  for (std::string_view line : lines) {
    for (std::string& piece : wrap_title_line(trim_start(line), width)) {
      // Worked out before the next line moves the piece away; blank pieces are not underlined.
      const bool underline = underlined && !core::trim_white_space(piece).empty();
      pieces.push_back({std::move(piece), row++, underline, core::Alignment::center});
    }
  }
}

// All lines are wrapped before any is placed, because the starting row depends on their number.
// With a bottom of 54, three lines take rows 51, 52 and 53; the bottom row itself stays free.
void place_bottom_block(std::vector<TitlePagePiece>& pieces, std::string_view text,
                        std::size_t width, std::uint32_t bottom, core::Alignment alignment) {
  std::vector<std::string> wrapped;
  for (std::string_view line : title_text_lines(text)) {
    for (std::string& piece : wrap_title_line(trim_start(line), width)) {
      wrapped.push_back(std::move(piece));
    }
  }
  // The test keeps the unsigned subtraction from wrapping round: a block as tall as the limit or
  // taller starts at row 0.
  std::uint32_t row =
      wrapped.size() >= bottom ? 0 : bottom - static_cast<std::uint32_t>(wrapped.size());
  for (std::string& piece : wrapped) pieces.push_back({std::move(piece), row++, false, alignment});
}

}  // namespace

std::vector<std::string> wrap_title_line(std::string_view text, std::size_t width) {
  // A width of 0 is raised to 1, since the loop that cuts long words would otherwise never shorten
  // them.
  const std::size_t w = std::max<std::size_t>(width, 1);
  std::vector<std::string> lines;
  std::string current;
  std::size_t current_length = 0;
  for (std::string_view word : words_of(text)) {
    std::size_t length = core::code_point_count(word);
    // The 1 is the joining space. At width 10, "hello" and "big" take 5 + 1 + 3 = 9 and share a
    // line, while a further "cat" would need 13 and starts a new one.
    if (current_length > 0 && current_length + 1 + length <= w) {
      current += ' ';
      current += word;
      current_length += 1 + length;
      continue;
    }
    if (current_length > 0) {
      lines.push_back(std::move(current));
      // A moved-from string has no certain content, so it is cleared before it is used again.
      current.clear();
      current_length = 0;
    }
    // A word of 130 code points at width 60 gives two full lines, and the last 10 stay open for
    // the next words. A word of exactly the width isn't cut, so the remainder is never empty.
    while (length > w) {
      const std::size_t cut = core::code_point_offset(word, w);
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
      length -= w;
    }
    current = word;
    current_length = length;
  }
  if (current_length > 0) lines.push_back(std::move(current));
  // Blank text gives one empty line, so that it keeps its row.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// Only blank lines at the start and end are dropped; those between texts stay as spacing. Line
// ends are trimmed first, so a line of spaces counts as blank. The lines are views into `text`,
// which must outlive them.
std::vector<std::string_view> title_text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t feed = text.find('\n', from);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    lines.push_back(core::trim_white_space_end(text.substr(from, end - from)));
    if (feed == std::string_view::npos) break;
    from = feed + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  const auto first =
      std::find_if(lines.begin(), lines.end(), [](std::string_view line) { return !line.empty(); });
  lines.erase(lines.begin(), first);
  return lines;
}

std::vector<TitlePagePiece> layout_title_page_text(const core::TitlePage& title_page, bool a4) {
  const std::size_t width = a4 ? 57 : 60;
  const std::uint32_t bottom = a4 ? 58 : 54;
  // Kept in a local because the blocks below hold views into the upper-cased text.
  const std::string title = core::upper_case(title_page.title);

  // Each author is one line, with blank entries dropped only at the start and end of the list, as
  // for the other blocks.
  std::vector<std::string_view> authors;
  for (const std::string& author : title_page.authors) {
    authors.push_back(core::trim_white_space_end(author));
  }
  while (!authors.empty() && authors.back().empty()) authors.pop_back();
  authors.erase(authors.begin(), std::find_if(authors.begin(), authors.end(),
                                              [](std::string_view a) { return !a.empty(); }));

  enum class Block { title_block, episode, credit, author_block, source };
  // The order of this array is the order on the page.
  const std::pair<Block, std::vector<std::string_view>> blocks[] = {
      {Block::title_block, title_text_lines(title)},
      {Block::episode, title_text_lines(title_page.episode)},
      {Block::credit, title_text_lines(title_page.credit)},
      {Block::author_block, authors},
      {Block::source, title_text_lines(title_page.source)},
  };
  std::vector<TitlePagePiece> pieces;
  std::uint32_t row = 18;
  std::optional<Block> previous;
  for (const auto& [block, lines] : blocks) {
    if (lines.empty()) continue;
    if (previous) {
      // `row` is already the next free row, so the number added is the count of blank rows. A
      // one-line title on row 18 puts a following credit on row 22, and authors after that
      // one-line credit on row 24. Authors without a credit before them get the wide gap.
      const bool close =
          block == Block::episode || (block == Block::author_block && previous == Block::credit);
      row += close ? 1 : 3;
    }
    place_block(pieces, lines, width, row,
                block == Block::title_block && title_page.underline_title);
    // Set only for blocks that were placed, so an empty field neither adds a gap nor counts as the
    // block before.
    previous = block;
  }
  // Both blocks count back from the same limit, so when they fit above it their last lines share a
  // row: 57 on A4, otherwise 53.
  place_bottom_block(pieces, title_page.contact, 35, bottom, core::Alignment::left);
  place_bottom_block(pieces, title_page.date, 25, bottom, core::Alignment::right);
  return pieces;
}

}  // namespace brevane::fdx
