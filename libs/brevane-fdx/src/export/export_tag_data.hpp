#pragma once
/// The `TagData` section: the breakdown categories (Final Draft's 29
/// standard ones, or the kept list, with the document's other categories
/// after them), one definition per breakdown item, and one `Tag` per tagged
/// run the Content wrote. A kept section whose three lists come out the
/// same goes back as kept.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "brevane/core/breakdown.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {

/// A new `TagCategories` holding the 29 standard categories.
XmlElement write_tag_categories();

/// The first `Number` attribute: trimmed, an optional "+", digits, 32 bits.
std::optional<std::uint32_t> number_attribute(std::span<const XmlAttribute> attributes);

/// True when the child of `data` named `section` holds the same elements as
/// `children`, in any order (a missing section equals an empty one).
bool tag_section_unchanged(std::span<const XmlNode> data, std::string_view section,
                           std::span<const XmlNode> children);

/// The section, or none when there is nothing to tag and nothing was kept.
std::optional<XmlElement> write_tag_data(const core::Breakdown& breakdown,
                                         std::optional<XmlElement> kept,
                                         const FdxTagRegistry& registry);

}  // namespace brevane::fdx
