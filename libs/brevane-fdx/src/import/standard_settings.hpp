#pragma once
/// The standard screenplay settings of the FDX format, as complete files
/// write them out for US Letter and for A4. A program may leave out the
/// ElementSettings of a type, or the whole PageLayout, when its values are
/// these defaults; the import reads the standard section in its place, so
/// such a file is laid out as its writer printed it.

#include <optional>

#include "brevane/core/element_type.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The standard ElementSettings of `type` for the page size, or none for a
/// type the standard set has no entry for (lyrics, script title, end of
/// script and centered).
std::optional<XmlElement> standard_element_settings(core::ElementType type, bool page_is_a4);

/// The standard PageLayout: US Letter, one-inch top and bottom margins,
/// half-inch header and footer, sentences kept whole.
const XmlElement& standard_page_layout();

}  // namespace brevane::fdx
