/*
 * Turns the FDX title page into printed lines, then decides how the project keeps them. Paragraphs
 * become `TitleLine` values with indents, styles and the blank lines above. A copy split at tabs
 * is interpreted as title, authors and other fields, while the unsplit lines are placed on rows
 * counted from 0. If laying out the fields gives the same pieces as the placed lines, the project
 * gets the fields; otherwise it gets the lines themselves. Style offsets count code points, so
 * every cut of a text has to move them along.
 */
#include "import/import_title_page.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

// In inches, the width of a Letter page; it bounds indents on A4 too, where `place_title_lines`
// narrows them further to the page width.
constexpr double max_indent = 8.5;
// In lines, and applied to the whole gap above a line, blank paragraphs included.
constexpr std::uint32_t max_space_before = 60;
constexpr std::uint32_t max_count = std::numeric_limits<std::uint32_t>::max();

// In inches, the unit of the indents, so the two can be compared directly.
double page_width(core::PageSize size) {
  return size == core::PageSize::a4 ? 8.267777777777777 : 8.5;
}

std::optional<double> number_attribute(const XmlElement& element, std::string_view name) {
  const auto value = xml_attribute(element, name);
  return value ? read_fdx_number(*value) : std::nullopt;
}

// Halves move away from zero: 2.5 becomes 3 and -2.5 becomes -3.
double round_half_away(double value) {
  return std::round(value);
}

// A missing attribute compares unequal to both names, so it ends as left, like any other value.
core::Alignment alignment_of(const XmlElement& paragraph) {
  const auto value = xml_attribute(paragraph, "Alignment");
  if (value == "Center") return core::Alignment::center;
  if (value == "Right") return core::Alignment::right;
  return core::Alignment::left;
}

// Both indents or neither; a pair that rounding would bring under an inch
// apart is dropped as well, since no line may be narrower than that.
void set_indents(core::TitleLine& line, const XmlElement& paragraph) {
  const auto left = number_attribute(paragraph, "LeftIndent");
  const auto right = number_attribute(paragraph, "RightIndent");
  if (!left || !right) return;
  // Clamping comes before the width test, so a pair such as 8 and 12 is judged as 8 and 8.5, half
  // an inch apart, and dropped.
  const double l = std::clamp(*left, 0.0, max_indent);
  const double r = std::clamp(*right, 0.0, max_indent);
  // Written as a negated comparison so that a NaN would be turned away as well.
  if (!(r - l >= 1.0)) return;
  const double rounded_left = round_half_away(l * 100) / 100;
  const double rounded_right = round_half_away(r * 100) / 100;
  if (!(rounded_right - rounded_left >= 1.0)) return;
  line.left_indent = rounded_left;
  line.right_indent = rounded_right;
}

// Twelve points make one line: a SpaceBefore of 30 is 2.5 lines and gives 3, while 5 gives 0.
// Missing, negative and NaN values give 0, and huge ones stop at `max_count`, since converting an
// out-of-range double to an integer is undefined.
std::uint32_t lines_above(const XmlElement& paragraph) {
  const auto points = number_attribute(paragraph, "SpaceBefore");
  if (!points) return 0;
  const double lines = round_half_away(*points / 12);
  if (!(lines > 0)) return 0;
  return lines >= max_count ? max_count : static_cast<std::uint32_t>(lines);
}

// The sum is formed in 64 bits and cut to `max_count` before narrowing, so a long run of blank
// paragraphs cannot wrap round to a small gap.
std::uint32_t saturating_add(std::uint32_t a, std::uint64_t b) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(a + b, max_count));
}

// Cuts the styles to the stretch of `length` code points from `start` and counts them from its
// beginning. A style over 3 to 9, cut at start 5 with length 2, becomes 0 to 2. Ends are
// exclusive, so a style that merely touches the stretch is left out.
std::vector<core::TextStyle> styles_within(std::span<const core::TextStyle> styles,
                                           std::uint64_t start, std::uint64_t length) {
  std::vector<core::TextStyle> cut;
  for (const core::TextStyle& style : styles) {
    const std::uint64_t from = std::max(style.from, start);
    const std::uint64_t to = std::min(style.to, start + length);
    if (from >= to) continue;
    core::TextStyle moved = style;
    moved.from = from - start;
    moved.to = to - start;
    cut.push_back(std::move(moved));
  }
  return cut;
}

bool is_blank(std::string_view text) {
  return core::trim_white_space(text).empty();
}

std::string_view before_tab(std::string_view text) {
  return text.substr(0, text.find('\t'));
}

// Compares the two lists whatever their order, duplicates counted. Both are taken by value because
// they are sorted here; the sort key takes in row, alignment, text and underline, so equal pieces
// end up at equal positions.
bool pieces_equal(std::vector<TitlePagePiece> a, std::vector<TitlePagePiece> b) {
  if (a.size() != b.size()) return false;
  const auto order = [](const TitlePagePiece& x, const TitlePagePiece& y) {
    return std::tie(x.row, x.alignment, x.text, x.underlined) <
           std::tie(y.row, y.alignment, y.text, y.underlined);
  };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  return a == b;
}

// The carriage return of a CR LF pair goes with the line feed. Without a line feed, `find` gives
// npos and the whole text is the line.
std::string first_line(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return std::string(core::trim_white_space(line));
}

}  // namespace

std::vector<core::TitleLine> read_title_page_lines(const XmlElement& content) {
  std::vector<core::TitleLine> lines;
  // Lines owed by blank paragraphs since the last one with text. What is still owed at the end is
  // simply not used.
  std::uint32_t pending = 0;
  for (const XmlNode& node : content.children) {
    if (!node.is_element() || node.element->name != "Paragraph") continue;
    const XmlElement& paragraph = *node.element;
    const std::uint32_t above = lines_above(paragraph);
    TextRuns runs = read_text_runs(paragraph.children, true);
    if (is_blank(runs.text)) {
      // A blank paragraph takes its own row besides the space above it: with two lines before it,
      // it adds 3. If the next paragraph has one line above, its text starts after 4.
      pending = saturating_add(pending, std::uint64_t{above} + 1);
      continue;
    }
    core::TitleLine shape;
    shape.alignment = alignment_of(paragraph);
    set_indents(shape, paragraph);
    std::uint64_t start = 0;
    std::size_t from = 0;
    // Runs at least once, so a paragraph without line feeds gives one line. For "AB\nCD" the
    // second piece starts at code point 3: two for "AB" and one for the line feed. `from` counts
    // bytes for the search, `start` code points for the styles.
    for (bool first = true;; first = false) {
      const std::size_t feed = runs.text.find('\n', from);
      const std::string_view piece = std::string_view(runs.text).substr(
          from, feed == std::string::npos ? std::string::npos : feed - from);
      const std::uint64_t length = core::code_point_count(piece);
      core::TitleLine line = shape;
      line.text = piece;
      line.styles = styles_within(runs.styles, start, length);
      // The gap belongs above the paragraph, so the lines after its first one follow directly.
      line.space_before = first ? std::min(saturating_add(pending, above), max_space_before) : 0;
      lines.push_back(std::move(line));
      if (feed == std::string::npos) break;
      start += length + 1;
      from = feed + 1;
    }
    pending = 0;
  }
  return lines;
}

std::vector<core::TitleLine> split_title_line_tabs(std::span<const core::TitleLine> lines) {
  std::vector<core::TitleLine> split;
  for (const core::TitleLine& line : lines) {
    const std::size_t tab = line.text.find('\t');
    if (tab == std::string::npos) {
      split.push_back(line);
      continue;
    }
    core::TitleLine left = line;
    left.text = line.text.substr(0, tab);
    // Offsets into the whole line no longer fit the halves. The split lines serve for reading
    // fields, so the styles are dropped rather than cut.
    left.styles.clear();
    core::TitleLine right = line;
    right.text = core::trim_white_space(std::string_view(line.text).substr(tab + 1));
    right.styles.clear();
    right.alignment = core::Alignment::right;
    // The left half already carries the gap; repeating it would count it twice.
    right.space_before = 0;
    split.push_back(std::move(left));
    split.push_back(std::move(right));
  }
  return split;
}

// Walks down the page with `row` as the next free row. Blank lines use up rows but give no piece.
// A line is trimmed and wrapped to its width, giving one piece for each wrapped row.
std::optional<std::vector<TitlePagePiece>> place_title_lines(std::span<const core::TitleLine> lines,
                                                             double width) {
  std::vector<TitlePagePiece> pieces;
  std::uint64_t row = 0;
  for (const core::TitleLine& line : lines) {
    if (is_blank(line.text)) {
      row += std::uint64_t{line.space_before} + 1;
      continue;
    }
    const std::uint64_t top = row + line.space_before;
    const std::uint64_t length = core::code_point_count(line.text);
    for (const core::TextStyle& style : line.styles) {
      // A piece can record just one underline flag, so bold text or an underline of part of the
      // line cannot be expressed and ends the attempt. The length is that of the untrimmed text,
      // outer blanks and tab included.
      if (style.style != core::TextStyleKind::underline || style.from != 0 || style.to != length) {
        return std::nullopt;
      }
    }
    const bool underlined = !line.styles.empty();
    // Missing indents mean one inch from either edge. The steps keep the column on the page and at
    // least an inch wide: on A4, indents of 7.5 and 8.5 become about 7.27 and 8.27.
    double r = std::min(line.right_indent.value_or(width - 1.0), width);
    const double l = std::max(0.0, std::min(line.left_indent.value_or(1.0), r - 1.0));
    r = std::max(r, l + 1.0);
    // Ten characters fit an inch: 1.0 to 7.5 gives 65 columns. The small addend keeps a product
    // such as 59.9999999 from losing a column to floating-point error.
    const std::size_t columns =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(10 * (r - l) + 0.000001)));

    std::vector<std::pair<std::string_view, core::Alignment>> parts;
    const std::size_t tab = line.text.find('\t');
    if (tab != std::string::npos) {
      parts.emplace_back(core::trim_white_space(before_tab(line.text)), core::Alignment::left);
      parts.emplace_back(core::trim_white_space(std::string_view(line.text).substr(tab + 1)),
                         core::Alignment::right);
    } else {
      parts.emplace_back(core::trim_white_space(line.text), line.alignment);
    }
    std::uint64_t height = 1;
    for (const auto& [text, alignment] : parts) {
      std::vector<std::string> wrapped = wrap_title_line(text, columns);
      height = std::max<std::uint64_t>(height, wrapped.size());
      for (std::size_t i = 0; i < wrapped.size(); ++i) {
        const std::uint64_t piece_row = std::min<std::uint64_t>(top + i, max_count);
        pieces.push_back(
            {std::move(wrapped[i]), static_cast<std::uint32_t>(piece_row), underlined, alignment});
      }
    }
    // The taller half decides: if the left part wraps to two rows and the right takes one, the
    // next line starts two rows below `top`.
    row = top + height;
  }
  return pieces;
}

bool import_title_page(const XmlElement& root, core::Project& project) {
  const XmlElement* title_page = xml_child(root, "TitlePage");
  const XmlElement* content = title_page ? xml_child(*title_page, "Content") : nullptr;
  std::vector<core::TitleLine> lines;
  if (content) lines = read_title_page_lines(*content);
  // Also true for no lines at all, so a missing TitlePage or Content ends here, with the metadata
  // untouched.
  if (std::all_of(lines.begin(), lines.end(),
                  [](const core::TitleLine& line) { return is_blank(line.text); })) {
    project.title_page.title.clear();
    return false;
  }
  const core::PageSize size = project.settings.page_size;
  const bool a4 = size == core::PageSize::a4;
  const std::vector<core::TitleLine> split = split_title_line_tabs(lines);
  const core::TitleBlocks fields = core::interpret_title_lines(split, size);

  // Without a title there are no fields worth comparing, and the page stays as written.
  bool as_written = is_blank(fields.title);
  if (!as_written) {
    const auto placed = place_title_lines(lines, page_width(size));
    core::TitlePage candidate;
    candidate.title = fields.title;
    candidate.episode = fields.episode;
    candidate.credit = fields.credit;
    candidate.authors = fields.authors;
    candidate.source = fields.source;
    candidate.contact = fields.contact;
    candidate.date = fields.date;
    // The fields have one underline flag, for the title, so the first piece decides it. If other
    // pieces are underlined differently from the laid-out page, the comparison below fails.
    candidate.underline_title = placed && !placed->empty() && placed->front().underlined;
    if (placed && pieces_equal(*placed, layout_title_page_text(candidate, a4))) {
      project.metadata.title = core::trim_white_space(candidate.title);
      project.title_page = std::move(candidate);
    } else {
      as_written = true;
    }
  }
  if (as_written) {
    // Interpreted again without the tab split, to match the lines that are kept. The metadata
    // title is one line, so a title of several lines gives its first.
    const core::TitleBlocks unsplit = core::interpret_title_lines(lines, size);
    if (!is_blank(unsplit.title)) project.metadata.title = first_line(unsplit.title);
    // A line of the page is one line: a carriage return left in its text
    // prints as a blank.
    for (core::TitleLine& line : lines) std::replace(line.text.begin(), line.text.end(), '\r', ' ');
    project.title_page.title.clear();
    project.title_page.as_written = std::move(lines);
  }
  // Metadata follows the fields: two authors "A" and "B" give "A, B". With no authors, the
  // metadata author stays as it was.
  if (!project.title_page.authors.empty()) {
    std::string author;
    for (std::size_t i = 0; i < project.title_page.authors.size(); ++i) {
      if (i > 0) author += ", ";
      author += project.title_page.authors[i];
    }
    project.metadata.author = std::move(author);
  }
  return as_written;
}

}  // namespace brevane::fdx
