#pragma once
/// One FDX `Paragraph` of the script body into one `ScreenplayElement`: its
/// type (from Type, Alignment and the file's custom types), text and
/// ranges, id, cue extensions, scene data, and the paragraph's XML kept
/// under `x_fdx` with the element's signature.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "import/element_settings_import.hpp"

namespace brevane::fdx {

/// What the paragraphs of one import share.
struct ParagraphImportContext {
  /// Custom types shown as a type whose indents differ: (type name, shown-as
  /// name), one entry per type name, in order of first use.
  std::vector<std::pair<std::string, std::string>> custom_type_reports;
  /// One (raw text, start) per paragraph read, for placing script notes;
  /// filled only when `index_script_text`, as a file without notes has no use
  /// for a second copy of its text.
  std::vector<std::pair<std::string, std::uint64_t>> script_text_index;
  bool index_script_text = true;
  CustomTypeSettingsMap custom_type_settings;
  /// The ids the file gave the elements read so far.
  std::unordered_set<core::Uuid> used_element_ids;
  /// The kept data handed out so far by its compact text: paragraphs kept
  /// alike (most cues, repeated lines) share one immutable copy.
  std::unordered_map<std::size_t, core::ExtraFields> shared_round_trips;
  /// UTF-16 code units of the body read so far, one more per paragraph.
  std::uint64_t script_position = 0;
  bool page_is_a4 = false;
  /// A DynamicLabel stood in a paragraph that became an element.
  bool has_automatic_text = false;
};

/// The number of UTF-16 code units of `text`.
std::uint64_t utf16_length(std::string_view text);

/// Reads one Paragraph; never fails, and updates the context.
core::ScreenplayElement read_paragraph_element(ParagraphImportContext& context,
                                               const XmlElement& paragraph);

}  // namespace brevane::fdx
