#pragma once
/// The `Content` section: one paragraph per element in script order, the
/// two speeches of a dual dialogue pair inside one wrapper, outline items as
/// hidden outline paragraphs before the element they stand at, a scene's
/// synopsis as Summary paragraphs after its heading; then every heading's
/// page and length, and where each element's text begins.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "export/export_context.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {

/// Element id to (UTF-16 offset of its paragraph's text in the Content's
/// text, that text).
using ContentPositionIndex = std::unordered_map<core::Uuid, std::pair<std::uint64_t, std::string>>;

/// The Content and its position index.
struct WrittenContent {
  XmlElement content;
  ContentPositionIndex positions;
};

/// Builds the Content of `context.document`, drawing tag numbers from the
/// registry.
WrittenContent write_content(const FdxExportContext& context, FdxTagRegistry& registry);

/// Gives scene headings their Length and Page: a kept pair stays while the
/// script is unchanged since the import.
void fill_scene_properties(XmlElement& content,
                           const std::vector<core::ScreenplayElement>& elements,
                           const FdxExportContext& context);

/// Pairs the Content's paragraphs (those of a dual dialogue wrapper in its
/// place, Summary and outline paragraphs passed over) with the elements.
ContentPositionIndex build_content_position_index(
    const XmlElement& content, const std::vector<core::ScreenplayElement>& elements);

}  // namespace brevane::fdx
