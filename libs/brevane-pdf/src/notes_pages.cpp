/*
 * Lays out the unresolved notes of a project as rows of text on their own pages, and draws such a
 * page. layout_notes_pages finds the script text each note is anchored to, sorts the notes by that
 * place, and gives each a block of label, quoted text and wrapped note. Its lines carry a row and
 * an x position, which draw_notes_page turns into page coordinates, so the same geometry has to be
 * passed to both.
 */
#include "brevane/pdf/notes_pages.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/scene_numbers.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

// Counted in code points, without the quotation marks and the dots.
constexpr std::uint32_t longest_quote = 160;

// `element` and `offset` are the sort key: the element in the script, then the place within it.
struct PlacedNote {
  std::size_t element = 0;
  std::uint64_t offset = 0;
  std::string quote;
  std::string text;
};

/// Page (from 1) of each element's first own text line.
std::unordered_map<std::size_t, std::uint64_t> element_pages(
    const pagination::PaginatedScript& script) {
  std::unordered_map<std::size_t, std::uint64_t> pages;
  for (std::size_t page = 0; page < script.pages.size(); ++page) {
    for (const pagination::PageLine& line : script.pages[page]) {
      // try_emplace keeps the first page seen, so an element that runs over a page break counts
      // for the page it starts on.
      if (line.kind == pagination::PageLineKind::text) pages.try_emplace(line.element, page + 1);
    }
  }
  return pages;
}

// Builds a label such as "Page 4, scene 12". An element with no text line in the paginated script
// gets "Script", and one with no scene heading at or before it gets the page alone.
std::string note_label(const core::BrevaneDocument& document, std::size_t element,
                       const std::unordered_map<std::size_t, std::uint64_t>& pages,
                       const std::vector<std::optional<std::string>>& numbers) {
  const std::vector<core::ScreenplayElement>& elements = document.project.elements;
  const auto page = pages.find(element);
  if (page == pages.end()) return "Script";
  std::optional<std::size_t> heading;
  // Walks back from the element itself down to index 0; testing before the decrement keeps the
  // unsigned index from wrapping.
  for (std::size_t i = element + 1; i-- > 0;) {
    if (elements[i].type == core::ElementType::scene_heading) {
      heading = i;
      break;
    }
  }
  const std::string page_text = "Page " + std::to_string(page->second);
  if (!heading) return page_text;
  std::string scene;
  if (*heading < numbers.size() && numbers[*heading]) {
    scene = *numbers[*heading];
  } else {
    // A heading without a number of its own is counted instead: the third heading in the script
    // becomes scene 3.
    std::size_t ordinal = 0;
    for (std::size_t i = 0; i <= *heading; ++i) {
      if (elements[i].type == core::ElementType::scene_heading) ++ordinal;
    }
    scene = std::to_string(ordinal);
  }
  return page_text + ", scene " + scene;
}

/// The note's text, trimmed, in its lines (a CR before an LF dropped);
/// nothing for a blank note.
std::vector<std::string_view> note_paragraphs(std::string_view text) {
  std::vector<std::string_view> parts;
  text = core::trim_white_space(text);
  if (text.empty()) return parts;
  // "a\r\nb" gives "a" and "b"; two feeds in a row give an empty part between them.
  while (true) {
    const std::size_t feed = text.find('\n');
    std::string_view part = text.substr(0, feed);
    if (feed != std::string_view::npos && part.ends_with('\r')) part.remove_suffix(1);
    parts.push_back(part);
    if (feed == std::string_view::npos) break;
    text.remove_prefix(feed + 1);
  }
  return parts;
}

}  // namespace

std::vector<std::vector<NotesPageLine>> layout_notes_pages(
    const core::BrevaneDocument& document, const pagination::PaginatedScript& script,
    const PageGeometry& geometry) {
  const core::Project& project = document.project;
  std::vector<PlacedNote> notes;
  for (const core::TovikNote& note : project.notes) {
    if (note.resolved) continue;
    std::optional<core::AnchoredText> anchored = core::anchored_text(project.elements, note.anchor);
    // A note whose anchor no longer leads to any text is left out.
    if (!anchored) continue;
    notes.push_back(
        {anchored->element_index, note.anchor.from.offset, std::move(anchored->text), note.text});
  }
  if (notes.empty()) return {};
  // The stable sort keeps notes at the same place in the project's order.
  std::stable_sort(notes.begin(), notes.end(), [](const PlacedNote& a, const PlacedNote& b) {
    return a.element != b.element ? a.element < b.element : a.offset < b.offset;
  });

  const auto pages_of = element_pages(script);
  const auto numbers = core::scene_numbers(project.elements, project.settings.auto_scene_numbers);
  const auto columns = static_cast<std::int64_t>(std::floor((geometry.width - 108 - 72) / 7.2f));
  // Quote and note text start at x 144, 36 points or five 7.2-point columns right of the label. A
  // page 612 wide has 60 columns, so the text wraps at 55; a very narrow page still gets 10.
  const auto width = static_cast<std::uint32_t>(std::max<std::int64_t>(columns - 5, 10));
  const std::uint32_t rows = std::max<std::uint32_t>(geometry.lines_per_page, 1);

  std::vector<std::vector<NotesPageLine>> pages(1);
  pages[0].push_back({std::string(notes_heading), 0, 108});
  // Row 1 stays blank under the heading.
  std::uint32_t row = 2;
  for (const PlacedNote& note : notes) {
    std::vector<NotesPageLine> lines;
    std::string label = note_label(document, note.element, pages_of, numbers);
    lines.push_back({label.empty() ? "Script" : std::move(label), 0, 108});
    std::string quote = "\"";
    if (core::code_point_count(note.quote) > longest_quote) {
      quote += first_chars(note.quote, longest_quote) + "...";
    } else {
      quote += note.quote;
    }
    quote += "\"";
    for (std::string& piece : pagination::wrap_text(quote, width)) {
      lines.push_back({std::move(piece), 0, 144});
    }
    for (std::string_view paragraph : note_paragraphs(note.text)) {
      for (std::string& piece : pagination::wrap_text(paragraph, width)) {
        lines.push_back({std::move(piece), 0, 144});
      }
    }
    // A block that does not fit in the rest of the page moves whole to the next: at row 50 of 55,
    // eight lines start a new page.
    if (row != 0 && row + lines.size() > rows) {
      pages.emplace_back();
      row = 0;
    }
    for (NotesPageLine& line : lines) {
      // Splits a block that is longer than a full page.
      if (row >= rows) {
        pages.emplace_back();
        row = 0;
      }
      line.row = row++;
      pages.back().push_back(std::move(line));
    }
    // Leaves a blank row between notes. It may carry `row` past the page's end, which the test
    // before the next block catches.
    ++row;
  }
  return pages;
}

PdfPage draw_notes_page(const std::vector<NotesPageLine>& lines, const PageGeometry& geometry,
                        const FontSet& fonts) {
  PdfPageBuilder page{{}, &fonts};
  for (const NotesPageLine& line : lines) {
    draw_text(page, fonts.regular, 12, line.x,
              geometry.height - geometry.top - 12 * static_cast<float>(line.row), line.text);
  }
  return PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm};
}

}  // namespace brevane::pdf
