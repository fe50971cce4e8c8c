#pragma once
/// Highlights as runs. A printed line carries its highlighted stretches as
/// (from, to, value) runs that name a value in a table kept once per
/// pagination, instead of a copy of the value's text per character. Two
/// neighbouring characters share a run exactly when their values are the
/// same text, so a run is what the page renderer paints as one background or
/// one tag mark.
///
/// A highlight overlay lays extra highlight spans over elements after their
/// own styles without copying the elements: a tagged script lays its
/// breakdown tags over the script this way.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace brevane::pagination {

/// Characters [from, to) of one line under one highlight value.
struct HighlightRun {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  /// Index of the value in the table the line's runs name (for paginated
  /// lines `PaginatedScript::highlight_values`).
  std::uint32_t value = 0;

  friend bool operator==(const HighlightRun&, const HighlightRun&) = default;
};

/// One span of an overlay: code points [from, to) of an element's display
/// text show `value`, an index into `HighlightOverlay::values`. A span past
/// the text's end is clipped; an empty one or one naming no value adds
/// nothing.
struct HighlightSpan {
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::uint32_t value = 0;

  friend bool operator==(const HighlightSpan&, const HighlightSpan&) = default;
};

/// Highlight spans laid over a script's elements after their own styles; a
/// later span wins where spans overlap, as a later highlight style does.
struct HighlightOverlay {
  std::vector<std::string> values;
  /// The spans of element i at index i; elements past the list have none.
  std::vector<std::vector<HighlightSpan>> spans;
};

/// The distinct highlight values met in a pagination, in the order first
/// met, with their indexes for lookup.
struct HighlightTable {
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::vector<std::string> values;
  std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> index;
};

/// The index of `value` in `table`, added at the end when new.
std::uint32_t highlight_id(HighlightTable& table, std::string_view value);

/// Adds the character at `position` (past every character already in
/// `runs`) with highlight `value`: it lengthens the last run when it follows
/// on with the same value, else starts a run of its own. Inline: it runs once
/// per highlighted character.
inline void add_highlighted_char(std::vector<HighlightRun>& runs, std::uint32_t position,
                                 std::uint32_t value) {
  if (!runs.empty() && runs.back().to == position && runs.back().value == value) {
    ++runs.back().to;
    return;
  }
  runs.push_back(HighlightRun{position, position + 1, value});
}

}  // namespace brevane::pagination
