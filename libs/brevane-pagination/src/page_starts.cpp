/*
 * Reads facts back out of a finished pagination: the first text of a page, the length of a scene
 * in eighths of a page, and the place of an element as a fractional page number. The functions
 * walk the placed lines page by page and trace a line to its source by its element index, so an
 * element list passed along must match the script. Overloads that take elements and settings
 * paginate first and hand the result on.
 */
#include "brevane/pagination/page_starts.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace brevane::pagination {
namespace {

using core::ElementType;

constexpr std::size_t no_scene = static_cast<std::size_t>(-1);

// The scene each element belongs to: the index of its heading, or `no_scene`
// before the first heading and after an act boundary.
std::vector<std::size_t> scene_of_elements(const std::vector<core::ScreenplayElement>& elements) {
  std::vector<std::size_t> scenes(elements.size(), no_scene);
  std::size_t open = no_scene;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (elements[i].type == ElementType::scene_heading) {
      open = i;
    } else if (core::is_act_boundary(elements[i].type)) {
      open = no_scene;
    }
    // Written after `open` is updated, so a heading belongs to its own scene and an act boundary
    // to none.
    scenes[i] = open;
  }
  return scenes;
}

std::uint64_t rows_taken(const PageLine& line) {
  if (line.kind != PageLineKind::picture || !line.image) return 1;
  // Part rows round up: a picture 2.5 rows high takes 3. The check below keeps a height of zero at
  // one row.
  const double rows = std::ceil(static_cast<double>(line.image->height) / row_height_pt);
  return rows >= 1 ? static_cast<std::uint64_t>(rows) : 1;
}

}  // namespace

std::vector<PageStart> page_breaks(const PaginatedScript& script) {
  std::vector<PageStart> starts;
  for (std::size_t p = 0; p < script.pages.size(); ++p) {
    const std::vector<PageLine>& page = script.pages[p];
    const auto first_text = std::find_if(page.begin(), page.end(), [](const PageLine& line) {
      return line.kind == PageLineKind::text;
    });
    // Pages without a text line get no entry, so the result can be shorter than the script's pages
    // and its index is not a page index.
    if (first_text == page.end()) continue;
    const auto first_placed = std::find_if(page.begin(), page.end(), [](const PageLine& line) {
      return line.kind != PageLineKind::continued_head;
    });
    PageStart& start = starts.emplace_back();
    start.label = script.labels[p];
    start.element = first_text->element;
    start.line = first_text->line;
    start.continued_speech =
        first_placed != page.end() && first_placed->kind == PageLineKind::continued_cue;
    start.continued_scene = std::any_of(page.begin(), page.end(), [](const PageLine& line) {
      return line.kind == PageLineKind::continued_head;
    });
  }
  return starts;
}

std::vector<PageStart> page_breaks(const std::vector<core::ScreenplayElement>& elements,
                                   const core::DocumentSettings& settings) {
  return page_breaks(paginate(elements, settings));
}

std::vector<SceneLength> scene_lengths(const PaginatedScript& script,
                                       const std::vector<core::ScreenplayElement>& elements) {
  const std::vector<std::size_t> scene = scene_of_elements(elements);
  struct Span {
    std::uint64_t top = 0;
    std::uint64_t bottom = 0;
  };
  std::map<std::size_t, std::uint64_t> totals;
  std::map<std::size_t, std::size_t> first_page;
  for (std::size_t p = 0; p < script.pages.size(); ++p) {
    std::map<std::size_t, Span> spans;
    for (const PageLine& line : script.pages[p]) {
      // The foot sits on the page's last row and the head on its first; counting them would
      // stretch a scene over rows it does not fill.
      if (line.kind == PageLineKind::continued_foot || line.kind == PageLineKind::continued_head) {
        continue;
      }
      const std::size_t s = line.element < scene.size() ? scene[line.element] : no_scene;
      if (s == no_scene) continue;
      first_page.try_emplace(s, p);
      const std::uint64_t bottom = line.row + rows_taken(line);
      auto [it, added] = spans.try_emplace(s, Span{line.row, bottom});
      if (!added) {
        // The second side of a dual dialogue goes back up the page, so rows do not simply grow.
        // Taking the outer rows counts side-by-side lines once.
        it->second.top = std::min<std::uint64_t>(it->second.top, line.row);
        it->second.bottom = std::max(it->second.bottom, bottom);
      }
    }
    // Blank rows inside a span count, those outside it do not: a top of 5 and a bottom of 13 give
    // 8.
    for (const auto& [s, span] : spans) totals[s] += span.bottom - span.top;
  }
  const float rows_per_page = static_cast<float>(std::max<std::uint32_t>(script.rows_per_page, 1));
  std::vector<SceneLength> lengths;
  for (const auto& [s, page] : first_page) {
    // Rounded up, at least one: at 54 rows a page, 27 rows make 4 eighths and 28 rows make 5.
    const float eighths = std::ceil(static_cast<float>(totals[s]) / rows_per_page * 8.0f);
    lengths.push_back({script.labels[page], s,
                       eighths >= 1 ? static_cast<std::uint32_t>(eighths) : std::uint32_t{1}});
  }
  return lengths;
}

std::vector<SceneLength> scene_lengths(const std::vector<core::ScreenplayElement>& elements,
                                       const core::DocumentSettings& settings) {
  return scene_lengths(paginate(elements, settings), elements);
}

ElementPagePositions element_page_positions(const PaginatedScript& script,
                                            std::size_t element_count) {
  const double rows_per_page = std::max<std::uint32_t>(script.rows_per_page, 1);
  std::vector<std::optional<double>> found(element_count);
  ElementPagePositions result;
  for (std::size_t p = 0; p < script.pages.size(); ++p) {
    for (const PageLine& line : script.pages[p]) {
      if (line.kind != PageLineKind::text && line.kind != PageLineKind::picture) continue;
      // Pages count from 1 and the row adds the fraction: row 27 of 54 on the third page gives
      // 3.5.
      const double v = static_cast<double>(p + 1) + line.row / rows_per_page;
      if (line.element < element_count && !found[line.element]) found[line.element] = v;
      result.end = std::max(result.end, v + 1 / rows_per_page);
    }
  }
  double carried = 1;
  result.positions.reserve(element_count);
  for (const std::optional<double>& position : found) {
    // An element without a line of its own takes the position of the one before it, or 1 at the
    // start, so the result has an entry per element.
    if (position) carried = *position;
    result.positions.push_back(carried);
  }
  return result;
}

ElementPagePositions element_page_positions(const std::vector<core::ScreenplayElement>& elements,
                                            const core::DocumentSettings& settings) {
  return element_page_positions(paginate(elements, settings), elements.size());
}

}  // namespace brevane::pagination
