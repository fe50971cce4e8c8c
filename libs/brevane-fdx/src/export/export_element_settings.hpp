#pragma once
/// `ElementSettings`: the font, paragraph geometry and keyboard behaviour of
/// each paragraph type, built from the document's element formats or patched
/// into the settings an import kept; the settings of the hidden Summary and
/// outline types; and the builder of a paragraph with explicit geometry.

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "brevane/core/element_format.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The settings of `type` for `format`: new without `kept`, else `kept`
/// with its FontSpec Style, ParagraphSpec geometry and ReturnKey set and
/// everything else as kept.
XmlElement write_element_settings(core::ElementType type, const core::ResolvedElementFormat& format,
                                  std::optional<XmlElement> kept);

/// The new settings the script's types still lack, in FDX's order: every
/// common type for a document without kept sections, and any type the
/// script uses; `written` types are passed over.
std::vector<XmlElement> default_element_settings(
    const std::set<core::ElementType>& written, bool no_kept_nodes,
    const std::vector<core::ScreenplayElement>& elements, const core::DocumentSettings& settings);

/// The settings of the hidden "Summary" type.
XmlElement summary_element_settings();

/// The settings of the hidden type "Outline N", N 1 to 3.
XmlElement outline_element_settings(std::uint8_t level);

/// "Left", "Center" or "Right".
std::string_view fdx_alignment_name(core::Alignment alignment);

/// A Paragraph with Alignment, FirstIndent, Leading, LeftIndent, RightIndent,
/// SpaceBefore (12 a line), Spacing and StartsNewPage, and no children.
XmlElement new_formatted_paragraph(std::string_view alignment, double left_indent,
                                   double right_indent, std::uint64_t space_before_lines);

}  // namespace brevane::fdx
