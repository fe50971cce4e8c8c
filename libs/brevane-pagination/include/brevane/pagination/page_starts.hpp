#pragma once
/// Page facts taken from a pagination, for the parts of the system that need
/// them but not the pages themselves: where each page starts (the library's
/// first-page previews and page counts), how long each scene is in eighths
/// of a page (FDX export) and at which fractional page every element begins
/// (FDX import).
///
/// Each function paginates the script afresh with `paginate` and never fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/pagination/paginate.hpp"

namespace brevane::pagination {

/// Where a page begins.
struct PageStart {
  std::string label;
  /// Element and line number of the page's first text line.
  std::size_t element = 0;
  std::size_t line = 0;
  /// The page continues a broken speech: its first line below any
  /// "CONTINUED:" head is a repeated cue.
  bool continued_speech = false;
  /// The page holds a "CONTINUED:" head.
  bool continued_scene = false;

  friend bool operator==(const PageStart&, const PageStart&) = default;
};

/// The length of one scene.
struct SceneLength {
  /// Label of the page on which the scene begins.
  std::string label;
  /// Index of the scene's heading.
  std::size_t element = 0;
  /// Length in eighths of a page, at least 1.
  std::uint32_t eighths = 1;

  friend bool operator==(const SceneLength&, const SceneLength&) = default;
};

/// Where every element begins: page number + row / rows per page.
struct ElementPagePositions {
  /// One per element.
  std::vector<double> positions;
  /// Just below the script's last line.
  double end = 1;
};

/// The pages that hold at least one text line, in order; the number of
/// entries is the page count a summary shows.
std::vector<PageStart> page_breaks(const std::vector<core::ScreenplayElement>& elements,
                                   const core::DocumentSettings& settings);

/// `page_breaks` of a pagination already made.
std::vector<PageStart> page_breaks(const PaginatedScript& script);

/// One entry per scene heading that reaches a page, ordered by its index.
/// A scene runs from its heading to the next heading, new act or end of act;
/// on each page it counts the rows from its first line there to below its
/// last, so blank rows between scenes count for neither.
std::vector<SceneLength> scene_lengths(const std::vector<core::ScreenplayElement>& elements,
                                       const core::DocumentSettings& settings);

/// `scene_lengths` of a pagination already made of `elements`.
std::vector<SceneLength> scene_lengths(const PaginatedScript& script,
                                       const std::vector<core::ScreenplayElement>& elements);

/// Where each element begins; an element without a line of its own takes the
/// position of the element before it (1 at the start).
ElementPagePositions element_page_positions(const std::vector<core::ScreenplayElement>& elements,
                                            const core::DocumentSettings& settings);

/// `element_page_positions` of a pagination already made of `element_count`
/// elements.
ElementPagePositions element_page_positions(const PaginatedScript& script,
                                            std::size_t element_count);

}  // namespace brevane::pagination
