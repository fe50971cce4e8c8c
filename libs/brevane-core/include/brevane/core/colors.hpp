#pragma once
/// Colours a document stores: "#rrggbb" or one of the nine palette names.
///
/// Scene, outline, note and Beat Board colours may be stored by palette
/// name; renderers and the FDX writer turn a name into its hex colour with
/// `named_color_hex`, and validation accepts what `is_valid_color` accepts.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace brevane::core {

/// A named colour of the palette and the colour it stands for.
struct PaletteColor {
  std::string_view name;
  std::string_view hex;
};

/// Number of palette colours.
inline constexpr std::size_t palette_color_count = 9;

/// The palette, in its fixed order; names are lower case.
inline constexpr std::array<PaletteColor, palette_color_count> palette_colors = {{
    {"red", "#d9534f"},
    {"orange", "#e8833a"},
    {"yellow", "#d9b02c"},
    {"green", "#4f9d5d"},
    {"teal", "#2f9c9a"},
    {"blue", "#3f7fd0"},
    {"purple", "#8a63c9"},
    {"pink", "#d2639b"},
    {"gray", "#87909a"},
}};

/// True when `text` is exactly "#" and six hex digits of either case.
bool is_hex_color(std::string_view text);

/// True when `text` is a palette name (exactly, lower case) or a hex colour.
bool is_valid_color(std::string_view text);

/// The "#rrggbb" colour of `value`: a palette name gives its colour, a hex
/// colour is returned unchanged (letter case kept), anything else gives none.
std::optional<std::string> named_color_hex(std::string_view value);

}  // namespace brevane::core
