#pragma once
/// Where the writer was in the script when a recovery copy was written: the
/// caret (anchor and head, positions in the editor's document) and the script
/// view's scroll offset. A page reopened after its process died puts both
/// back, so the caret does not jump to the top. The page sends it and later
/// reads it back from the list, so both directions check its shape.

#include <cstdint>
#include <optional>

#include "brevane/json/json_value.hpp"

namespace brevane::host {

/// The largest caret position or scroll offset kept; the page's numbers are
/// far below it, and a bound keeps every value exact in a double.
inline constexpr std::uint64_t max_view_position = std::uint64_t{1} << 40;

/// The caret and scroll of one copy.
struct RecoveryView {
  std::uint64_t anchor = 0;
  std::uint64_t head = 0;
  std::uint64_t scroll_top = 0;  ///< pixels, whole

  friend bool operator==(const RecoveryView&, const RecoveryView&) = default;
};

/// The view of an object {"anchor", "head", "scrollTop"}: anchor and head
/// integers from 0 to `max_view_position`, scrollTop a number in that range
/// (a fraction is rounded down). None for any other value, so a copy with a
/// damaged view still opens, only without its place.
std::optional<RecoveryView> read_recovery_view(const json::JsonValue& value);

/// The object form `read_recovery_view` reads, keys in ascending byte order.
json::JsonValue recovery_view_value(const RecoveryView& view);

}  // namespace brevane::host
