/*
 * Checks color values and turns them into hex text, taking either a palette name, matched exactly,
 * or "#" with six hex digits.
 */
#include "brevane/core/colors.hpp"

#include <algorithm>

namespace brevane::core {

namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

const PaletteColor* find_palette_color(std::string_view name) {
  const auto found = std::find_if(palette_colors.begin(), palette_colors.end(),
                                  [&](const PaletteColor& color) { return color.name == name; });
  return found == palette_colors.end() ? nullptr : &*found;
}

}  // namespace

bool is_hex_color(std::string_view text) {
  // The length is tested first, so reading `text[0]` is valid for empty input; short forms such as
  // "#abc" fail.
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), is_hex_digit);
}

bool is_valid_color(std::string_view text) {
  return find_palette_color(text) != nullptr || is_hex_color(text);
}

// Hex input is returned as given, with its letter case unchanged.
std::optional<std::string> named_color_hex(std::string_view value) {
  if (const PaletteColor* color = find_palette_color(value)) return std::string(color->hex);
  if (is_hex_color(value)) return std::string(value);
  return std::nullopt;
}

}  // namespace brevane::core
