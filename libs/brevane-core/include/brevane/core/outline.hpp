#pragma once
/// The layered outline: items that mark stretches of the script on up to
/// eight named layers, each with an optional planned page span.
///
/// Plain data only; the JSON form is `outline_json` in the format library
/// and the rules a valid outline keeps are `validate_outline` there. The
/// layer names are the project's `outline_layers` (a list of texts; the
/// shown names come from `outline_layer_names`).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// The most layers an outline has.
inline constexpr std::size_t max_outline_layers = 8;

/// A planned page span. Positions are in pages: page n begins at n, so 1 is
/// the top of page 1 and 2.5 the middle of page 2.
struct PageGoal {
  double from = 1;
  double to = 1;

  friend bool operator==(const PageGoal&, const PageGoal&) = default;
};

/// True when the goal runs forwards from page 1 by at least an eighth of a
/// page and ends by page 10001: both ends finite, `from` >= 1,
/// `to` >= `from` + 0.125 and `to` <= 10001.
inline bool is_valid_page_goal(const PageGoal& goal) {
  // The comparisons are false for NaN, and an infinite `from` or `to` fails
  // one of them, so finiteness needs no test of its own.
  return goal.from >= 1 && goal.to >= goal.from + 0.125 && goal.to <= 10001;
}

/// One outline item.
struct OutlineItem {
  Uuid id;
  /// The layer, 1 to 8 once validated; layer n is the n-th layer name.
  std::uint8_t level = 1;
  /// One line; views show the linked beat's title when it is empty.
  std::string title;
  std::string summary;
  /// A palette name or "#rrggbb".
  std::optional<std::string> color;
  /// The element at which the item starts.
  Uuid element_id;
  /// The last element the item covers; without it the item runs to the next
  /// item on the same or a higher layer.
  std::optional<Uuid> end_element_id;
  std::optional<PageGoal> goal;
  /// The Beat Board beat the item stands for.
  std::optional<Uuid> beat_id;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

}  // namespace brevane::core
