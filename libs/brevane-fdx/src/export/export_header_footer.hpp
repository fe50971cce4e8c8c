#pragma once
/// The `HeaderAndFooter` section: each band as one paragraph whose left,
/// centre and right slots are separated by tabs against a centre and a right
/// tab stop, with the page number and the revised-page label as
/// `DynamicLabel`s and the title, author and draft tokens filled in.

#include <array>
#include <optional>
#include <string>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Header left, centre, right, then footer left, centre, right: the bands'
/// slots trimmed, the revision label and the page number folded into the
/// slots their settings place them in.
std::array<std::string, 6> fdx_header_footer_texts(const core::DocumentSettings& settings);

/// The section of `document`; with `kept`, its flags are set, its attributes
/// sorted and its `Header` and `Footer` replaced in place.
XmlElement write_header_and_footer(const core::BrevaneDocument& document,
                                   std::optional<XmlElement> kept);

}  // namespace brevane::fdx
