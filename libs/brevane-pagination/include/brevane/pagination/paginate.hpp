#pragma once
/// `paginate`: a screenplay broken into pages exactly as it prints.
///
/// One pass over the elements fills pages of fixed rows with the lines of
/// their text and the lines the paginator makes itself: "(MORE)" and the
/// repeated cue of a speech broken across pages, "(CONTINUED)" and
/// "CONTINUED:" of a scene running on, and the rows of pictures. Scene
/// headings, new acts and cues stay with what follows, long action breaks
/// between sentences when asked to, dual dialogue stands side by side and
/// locked pages keep their labels (12, 12A, A1, 12-13).
///
/// It is the one source of pages for PDF output, printing, FDX export and the
/// library's summaries; the user interface runs the same algorithm for the
/// editor's page view. A pure function of the elements and the settings: it
/// keeps nothing between calls and never fails.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/character_styles.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/pagination/highlights.hpp"
#include "brevane/pagination/page_geometry.hpp"

namespace brevane::pagination {

/// What a line on a page is.
enum class PageLineKind : std::uint8_t {
  text = 0,            ///< a line of an element's text
  more = 1,            ///< "(MORE)" under a speech broken at the page foot
  continued_cue = 2,   ///< a line of the repeated cue heading a continued speech
  continued_foot = 3,  ///< "(CONTINUED)" at the foot of a page a scene runs off
  continued_head = 4,  ///< "CONTINUED:" at the head of the page it runs on to
  picture = 5,         ///< an element's picture, placed at the row of its top
};

/// The names of the line kinds ("text", "more", "continued_cue",
/// "continued_foot", "continued_head", "picture"), by ordinal.
inline constexpr std::array<std::string_view, 6> page_line_kind_names = {
    "text", "more", "continued_cue", "continued_foot", "continued_head", "picture"};

/// The picture of a picture line, as drawn.
struct PageImage {
  /// The element's `ElementImage` id.
  core::Uuid image_id;
  /// Drawn size in points.
  float width = 0;
  float height = 0;
};

/// One positioned line of a page.
struct PageLine {
  /// The characters; empty for a picture.
  std::string text;
  /// One style per character, highlights left out, or empty when all have
  /// the default style.
  std::vector<core::CharacterStyle> styles;
  /// The highlighted runs of the text, ascending; their values are in the
  /// pagination's `highlight_values`.
  std::vector<HighlightRun> highlights;
  /// Revision pass ids of the line, ascending; empty for generated lines.
  std::vector<std::uint32_t> revisions;
  /// Row on the page, 0 for the first row below the top margin.
  std::uint32_t row = 0;
  /// Index of the element in the script. For "(MORE)" the speech line above
  /// it; for the repeated cue the cue; for the CONTINUED lines the heading of
  /// the scene that runs on.
  std::size_t element = 0;
  /// Number of the line within its element.
  std::size_t line = 0;
  /// Only for picture lines.
  std::optional<PageImage> image;
  /// Left edge in points from the paper's left edge.
  float x = 0;
  /// The type's emphasis, for text and repeated-cue lines only.
  bool bold = false;
  bool italic = false;
  bool underline = false;
  PageLineKind kind = PageLineKind::text;
};

/// The pages of a screenplay as printed.
struct PaginatedScript {
  /// The lines of each page in the order they were placed (not by row).
  std::vector<std::vector<PageLine>> pages;
  /// Rows per page, not reduced by the rows kept for CONTINUED lines.
  std::uint32_t rows_per_page = 0;
  PaperSize paper;
  float top_margin_pt = 0;
  float header_margin_pt = 0;
  float footer_margin_pt = 0;
  /// One label per page, in page order.
  std::vector<std::string> labels;
  /// The highlight values the lines' runs name, each once.
  std::vector<std::string> highlight_values;
};

/// Breaks `elements` into pages with the document's `settings` (page size,
/// element formats, margins, continuations, whole sentences). Always at
/// least one page; an empty script is one empty page labelled "1". The
/// `element` of every line is an index into `elements`. The spans of
/// `overlay`, when given, are highlighted after the elements' own styles;
/// they never move a break.
PaginatedScript paginate(const std::vector<core::ScreenplayElement>& elements,
                         const core::DocumentSettings& settings,
                         const HighlightOverlay* overlay = nullptr);

}  // namespace brevane::pagination
