#pragma once
/// The script body: the children of Content walked once in order. Element
/// paragraphs become elements, "Outline 1" to "Outline 3" paragraphs and
/// their Summary paragraphs become outline items, a Summary after a scene
/// adds to its synopsis, and a DualDialogue wrapper yields the paragraphs of
/// both speeches with the second cue marked.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/import_report.hpp"
#include "import/paragraph_import.hpp"

namespace brevane::fdx {

/// Outline items of the body waiting to be finished.
struct BodyOutline {
  std::vector<core::OutlineItem> items;
  /// Per item, the compact XML of its outline paragraph and Summaries.
  std::vector<std::vector<std::string>> kept_xml;
  /// Items no element has followed yet.
  std::vector<std::size_t> waiting;
};

/// What the body gives.
struct ScriptBody {
  std::vector<core::ScreenplayElement> elements;
  BodyOutline outline;
};

/// "Outline N" with N 1 to 3 (an optional "+", leading zeros allowed);
/// none for anything else.
std::optional<std::uint8_t> parse_outline_level(std::optional<std::string_view> value);

/// Walks the text inside Content (well formed, as left by
/// `parse_xml_document_deferring`) one paragraph at a time, so that no tree
/// of the whole body is ever built beside the elements read from it; appends
/// the body's report lines. With `give_back_walked_text` the caller owns the
/// buffer under `content` and never reads it again: the pages walked are
/// handed back to the system as the walk goes (`core::give_back_pages`).
ScriptBody import_script_body(std::string_view content, ParagraphImportContext& context,
                              FdxImportReport& report, bool give_back_walked_text = false);

/// Links waiting items to the last element, trims summaries at the end and
/// keeps their XML under `x_fdx`; the items stay in body order.
std::vector<core::OutlineItem> finish_imported_outline_items(
    BodyOutline outline, const std::vector<core::ScreenplayElement>& elements);

}  // namespace brevane::fdx
