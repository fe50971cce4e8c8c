#pragma once
/// Breakdown tags made visible in a script PDF. `apply_tag_marks` copies the
/// document and appends one highlight span per tag to its element's styles,
/// after the element's own: for a category marked with a highlight, its
/// "#rrggbb" colour lightened to 40 % colour and 60 % white, which the page
/// renderer paints behind the words; for the other marks, "tag-mark:" + the
/// mark's name + ":" + the category's colour as stored
/// ("tag-mark:circle:#37474f"), which `draw_page_line` draws as that shape
/// around the tagged words of each printed line.

#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"

namespace brevane::pdf {

/// The highlight of a highlight-marked category: each channel c of a
/// "#rrggbb" colour becomes 255 − 0.4 × (255 − c), rounded, in lower-case
/// hexadecimal ("#000000" → "#999999"). None for any other text, palette
/// names included.
std::optional<std::string> lightened_tag_colour(std::string_view color);

/// A copy of `document` whose elements carry a highlight span per tag. Tags
/// whose item is unknown, whose category's colour does not read, or whose
/// from is not below its to add nothing; spans past the end of the text are
/// clipped where the styles are applied.
core::BrevaneDocument apply_tag_marks(const core::BrevaneDocument& document);

}  // namespace brevane::pdf
