/*
 * Converts a caret and scroll position between JSON and RecoveryView. Reading takes all three
 * members or nothing, each through one shared range check; writing does not check the range again.
 */
#include "recovery/recovery_view.hpp"

#include <cmath>
#include <string_view>
#include <utility>

namespace brevane::host {
namespace {

// A whole position within the bound; a scroll offset may also be a fraction.
std::optional<std::uint64_t> position(const json::JsonObject& object, std::string_view key,
                                      bool fraction) {
  const json::JsonValue* value = object.find(key);
  if (value == nullptr) return std::nullopt;
  if (const std::uint64_t* whole = value->as_unsigned()) {
    if (*whole > max_view_position) return std::nullopt;
    return *whole;
  }
  const double* number = value->as_double();
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too. Both bounds must hold before the cast below, since converting a double outside the
  // integer's range is undefined.
  if (!fraction || number == nullptr || !(*number >= 0.0) ||
      *number > static_cast<double>(max_view_position)) {
    return std::nullopt;
  }
  // A scroll offset of 120.7 becomes 120.
  return static_cast<std::uint64_t>(std::floor(*number));
}

}  // namespace

std::optional<RecoveryView> read_recovery_view(const json::JsonValue& value) {
  const json::JsonObject* object = value.as_object();
  if (object == nullptr) return std::nullopt;
  auto anchor = position(*object, "anchor", false);
  auto head = position(*object, "head", false);
  auto scroll_top = position(*object, "scrollTop", true);
  // These test presence, not value, so a caret at 0 is kept.
  if (!anchor || !head || !scroll_top) return std::nullopt;
  return RecoveryView{.anchor = *anchor, .head = *head, .scroll_top = *scroll_top};
}

json::JsonValue recovery_view_value(const RecoveryView& view) {
  json::JsonObject object;
  object.insert_or_assign("anchor", view.anchor);
  object.insert_or_assign("head", view.head);
  object.insert_or_assign("scrollTop", view.scroll_top);
  return json::JsonValue(std::move(object));
}

}  // namespace brevane::host
