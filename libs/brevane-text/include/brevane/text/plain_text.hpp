#pragma once
/// Plain-text export: a whole document laid out with spaces the way it looks
/// on the printed page, on a grid of ten characters per inch whose column 0
/// is the action margin (1.5 in): a centred title page, then each element at
/// its indent and alignment, wrapped to its width, in capitals where its
/// format says so, with scene numbers and "(CONT'D)" on returning speakers.
///
/// Page breaks, styles, notes, outline items and dual-dialogue placement are
/// left out: the two speeches of a dual pair come one after the other.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"

namespace brevane::text {

/// The whole text of `document`: every line without trailing white space,
/// lines ended by "\n", one final "\n". Never fails.
std::string export_plain_text(const core::BrevaneDocument& document);

/// `line` wrapped greedily at `width` code points (below 1 counts as 1):
/// words are cut at U+0020 only, so leading spaces vanish and runs of spaces
/// inside the line stay; a word longer than the width is cut into pieces of
/// exactly the width; an empty line gives one empty line.
std::vector<std::string> wrap_plain_line(std::string_view line, std::size_t width);

}  // namespace brevane::text
