#pragma once
/// Page labels of locked pages, and page locks that move on.
///
/// Once pages are locked, a page that grows in between gets a letter label
/// instead of a new number: pages after locked page 12 become 12A, 12B, ...,
/// pages before the first locked page A1, B1, ..., and a locked page that
/// lost all its text merges with the next into 12-13. The paginator asks
/// these functions for every such page; the user interface holds the same
/// rules.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"

namespace brevane::core {

/// The letters of `n` in bijective base 26: 1 "A", 26 "Z", 27 "AA"; 0 gives
/// the empty text.
std::string letter_label(std::uint64_t n);

/// The label of the `n`-th page added before the page labelled `label`: the
/// letters of `n`, then the label (A1, B1, ...).
std::string letters_before_label(std::string_view label, std::uint64_t n);

/// The label of the `n`-th page added after the page labelled `label`.
///
/// The base is the label's part after its last "-" (the whole label when it
/// has none); while the base followed by "A" is in `used`, "A" is appended to
/// the base. The result is the base followed by the letters of `n`: 12 gives
/// 12A, or 12AA when 12A is taken; 12-13 with n 2 gives 13B.
std::string letters_after_label(std::string_view label, std::uint64_t n,
                                const std::set<std::string, std::less<>>& used);

/// The label of a page that stands for two: the first label's part before
/// its first "-", then "-" and the second label; only that part when it
/// equals the second (12 and 13 give 12-13, 12-13 and 14 give 12-14, 12 and
/// 12 give 12).
std::string merge_page_labels(std::string_view first, std::string_view second);

/// The elements with page locks that sit at the very end of an element moved
/// on: a lock whose offset is above 0 and at least the element's
/// `display_text_length`, on any element but the last, goes to offset 0 of
/// the next element, before that element's own locks, keeping its label. A
/// moved lock is not looked at again. None when no lock moves, so that the
/// caller keeps using its own list without a copy.
std::optional<std::vector<ScreenplayElement>> carry_page_locks(
    const std::vector<ScreenplayElement>& elements);

}  // namespace brevane::core
