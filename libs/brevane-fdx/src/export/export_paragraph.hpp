#pragma once
/// One screenplay element as one FDX `Paragraph`, and the builders of the
/// plain paragraphs the Content adds around the elements (outline items,
/// their summary lines, synopsis lines).
///
/// An element still carrying the Paragraph an import kept for it, unchanged
/// since, is written back as kept; a changed one patches the kept paragraph,
/// so attributes and children this program does not model survive; only an
/// element without kept XML gets a paragraph built from nothing.

#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {

/// The element's paragraph; reusing kept XML records its TagNumbers in the
/// registry, new runs draw theirs from it.
XmlElement write_paragraph(const core::ScreenplayElement& element, FdxTagRegistry& registry);

/// A Paragraph with Type and id and, for a non-empty text, one bare Text.
XmlElement new_paragraph(std::string_view type, const core::Uuid& id, std::string_view text);

/// One "Summary" paragraph per line of a synopsis (a trailing line feed
/// gives a last empty line), each with a new id and a Text, also when empty.
std::vector<XmlElement> summary_paragraphs(std::string_view synopsis);

/// Adds to `kept_numbers` every readable TagNumber below `element`.
void collect_kept_tag_numbers(FdxTagRegistry& registry, const XmlElement& element);

}  // namespace brevane::fdx
