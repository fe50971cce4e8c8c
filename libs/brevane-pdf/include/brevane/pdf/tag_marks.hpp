#pragma once
/// Breakdown tags made visible in a script PDF. `apply_tag_marks` turns every
/// tag into a highlight span laid over its element after the element's own
/// styles, leaving the document as it is: for a category marked with a
/// highlight, its "#rrggbb" colour lightened to 40 % colour and 60 % white,
/// which the page renderer paints behind the words; for the other marks,
/// "tag-mark:" + the mark's name + ":" + the category's colour as stored
/// ("tag-mark:circle:#37474f"), which `draw_page_line` draws as that shape
/// around the tagged words of each printed line.

#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/pagination/highlights.hpp"

namespace brevane::pdf {

/// The highlight of a highlight-marked category: each channel c of a
/// "#rrggbb" colour becomes 255 − 0.4 × (255 − c), rounded, in lower-case
/// hexadecimal ("#000000" → "#999999"). None for any other text, palette
/// names included.
std::optional<std::string> lightened_tag_colour(std::string_view color);

/// A highlight span per tag of `document`'s elements, in tag order, for
/// `render_script_pdf` to lay over them. Tags whose item is unknown, whose
/// category's colour does not read, or whose from is not below its to add
/// nothing; spans past the end of the text are clipped where they are laid
/// out.
pagination::HighlightOverlay apply_tag_marks(const core::BrevaneDocument& document);

}  // namespace brevane::pdf
