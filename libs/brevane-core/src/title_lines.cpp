/*
 * Sorts the loose lines of a title page into title, episode, credit, authors, source, contact and
 * date. A first pass groups centered lines into blocks and puts the others into a left or right
 * column. A second pass gives each block to the first field whose test it meets, so the order of
 * the tests matters, and blocks that meet none become the source. The left column becomes the
 * contact and the right column the date.
 */
#include "brevane/core/title_lines.hpp"

#include <algorithm>
#include <array>

#include "brevane/core/unicode_text.hpp"

namespace brevane::core {

namespace {

/// A run of centred lines read together.
using CentredBlock = std::vector<std::string>;

/// The left indent that decides a line's column, worked out as for element
/// formats: the right indent (default: one inch from the edge) kept on the
/// page, the left indent (default 1) kept at least an inch left of it.
double effective_left_indent(const TitleLine& line, double page_width) {
  // On a page 8.5 inches wide with no right indent, right is 7.5. A left indent of 9 is then cut
  // to 6.5, which is still past the middle at 4.25, so the line belongs to the right column.
  const double right = std::min(line.right_indent.value_or(page_width - 1), page_width);
  return std::max(std::min(line.left_indent.value_or(1), right - 1), 0.0);
}

std::string join_lines(std::span<const std::string> lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return joined;
}

bool starts_with_words(const std::vector<std::string>& words,
                       std::initializer_list<std::string_view> prefix) {
  // `std::equal` reads as many words as the prefix has, so a shorter line must be turned away
  // first.
  if (words.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), words.begin());
}

/// "Written by", "by", "Screen story by", "... by": a line naming writers.
bool is_credit_like(const std::vector<std::string>& words) {
  if (words.empty()) return false;
  static constexpr std::array<std::string_view, 6> credit_openers = {
      "written", "screenplay", "teleplay", "story", "created", "developed"};
  if (words.front() == "by" || words.back() == "by") return true;
  // Catches lines where the names follow directly, such as "Written by" and a name, which neither
  // begin nor end with "by".
  if (words.size() >= 2 && words[1] == "by" &&
      std::find(credit_openers.begin(), credit_openers.end(), words[0]) != credit_openers.end()) {
    return true;
  }
  return starts_with_words(words, {"screen", "story", "by"});
}

/// "Based on", "Story by", "Adapted from": a line naming the source material.
bool is_source_like(const std::vector<std::string>& words) {
  return starts_with_words(words, {"based", "on"}) || starts_with_words(words, {"based", "upon"}) ||
         starts_with_words(words, {"story", "by"}) ||
         starts_with_words(words, {"inspired", "by"}) ||
         starts_with_words(words, {"adapted", "from"});
}

bool starts_with_quote(std::string_view line) {
  // Looks at the line itself, since `lowercase_words` drops quotation marks.
  return line.starts_with('"') || line.starts_with('\'') || line.starts_with("\u201C");
}

}  // namespace

TitleBlocks interpret_title_lines(std::span<const TitleLine> lines, PageSize page_size) {
  const double page_width = page_width_inches(page_size);
  std::vector<CentredBlock> blocks;
  std::vector<std::string> left_column;
  std::vector<std::string> right_column;
  bool previous_centred = false;
  for (const TitleLine& line : lines) {
    std::string text(trim_white_space(line.text));
    if (text.empty()) {
      // A blank line ends the current block, whatever its own alignment.
      previous_centred = false;
      continue;
    }
    if (line.alignment == Alignment::center) {
      // `previous_centred` starts out false, so the first centered line opens a block and
      // `blocks.back()` exists. Later lines join that block until a blank line, a line of another
      // alignment or space before a line breaks it.
      if (!previous_centred || line.space_before != 0) blocks.emplace_back();
      blocks.back().push_back(std::move(text));
      previous_centred = true;
      continue;
    }
    previous_centred = false;
    const bool right = line.alignment == Alignment::right ||
                       effective_left_indent(line, page_width) >= page_width / 2;
    (right ? right_column : left_column).push_back(std::move(text));
  }

  TitleBlocks fields;
  std::vector<std::string> source_lines;
  bool authors_expected = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const CentredBlock& block = blocks[i];
    const std::vector<std::string> words = lowercase_words(block.front());
    // "Story by" passes both tests and is held to be source material. "Screen story by" starts
    // with another word and stays a credit.
    const bool author_credit = is_credit_like(words) && !is_source_like(words);
    // A page that opens with an author credit has no title, and that block goes on to the tests
    // below. Any other first block is the title, even one in quotation marks.
    if (i == 0 && !author_credit) {
      fields.title = join_lines(block);
    } else if (fields.episode.empty() && fields.credit.empty() &&
               starts_with_quote(block.front())) {
      fields.episode = join_lines(block);
    } else if (author_credit && fields.credit.empty()) {
      fields.credit = block.front();
      // "Written by" with two names below it fills credit and authors at once. When the credit
      // stands alone, the next block is taken as the authors, whatever it says.
      fields.authors.assign(block.begin() + 1, block.end());
      authors_expected = fields.authors.empty();
    } else if (authors_expected) {
      fields.authors = block;
      authors_expected = false;
    } else {
      // An empty entry between blocks becomes a blank line in the joined source text.
      if (!source_lines.empty()) source_lines.emplace_back();
      source_lines.insert(source_lines.end(), block.begin(), block.end());
      authors_expected = false;
    }
  }
  fields.source = join_lines(source_lines);
  fields.contact = join_lines(left_column);
  fields.date = join_lines(right_column);
  return fields;
}

std::vector<std::string> lowercase_words(std::string_view text) {
  const std::string lower = lower_case(text);
  const std::string_view view(lower);
  std::vector<std::string> words;
  std::size_t word_start = std::string_view::npos;
  for (std::size_t pos = 0; pos < view.size();) {
    const std::size_t at = pos;
    // `next_code_point` moves `pos` past the character, so `at` keeps where it began. "Written
    // by:" gives "written" and "by", and "Don't" gives "don" and "t".
    const bool inside = is_letter_or_digit(next_code_point(view, pos));
    if (inside && word_start == std::string_view::npos) word_start = at;
    if (!inside && word_start != std::string_view::npos) {
      words.emplace_back(view.substr(word_start, at - word_start));
      word_start = std::string_view::npos;
    }
  }
  // A word that runs to the end of the text meets no separator and is added here.
  if (word_start != std::string_view::npos) words.emplace_back(view.substr(word_start));
  return words;
}

bool title_page_has_text(const TitlePage& title_page) {
  const auto has_text = [](std::string_view text) { return !trim_white_space(text).empty(); };
  // When the lines as written are present they decide alone, and the separate fields are not
  // looked at.
  if (!title_page.as_written.empty()) {
    return std::any_of(title_page.as_written.begin(), title_page.as_written.end(),
                       [&](const TitleLine& line) { return has_text(line.text); });
  }
  return has_text(title_page.title) || has_text(title_page.episode) ||
         has_text(title_page.source) || has_text(title_page.contact) || has_text(title_page.date) ||
         std::any_of(title_page.authors.begin(), title_page.authors.end(), has_text);
}

}  // namespace brevane::core
