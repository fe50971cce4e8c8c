#pragma once
/// The `TitlePage` section: one paragraph per title-page line, either the
/// lines as written with their own alignment, indents and space before, or
/// the fields laid out on the typed page's grid (`layout_title_page_text`),
/// the empty rows between blocks carried by the next paragraph's space
/// before.

#include <optional>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The title page of `document`; with `kept`, its first `Content` is replaced
/// (or a new one put first) and everything else of it stays.
XmlElement write_title_page(const core::BrevaneDocument& document, std::optional<XmlElement> kept);

}  // namespace brevane::fdx
