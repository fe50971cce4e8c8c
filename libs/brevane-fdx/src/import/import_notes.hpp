#pragma once
/// FDX script notes (`ScriptNotes` / `ScriptNote`) into the document's
/// notes. A note's Range counts UTF-16 code units of the script's running
/// text; it is placed on the elements by the raw text and start of each
/// paragraph. A note that cannot be placed keeps only its XML, for export.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// One entry per element: the raw text of its paragraph and its start in
/// the running text, in UTF-16 code units.
using ScriptTextIndex = std::vector<std::pair<std::string, std::uint64_t>>;

/// An element index and a code-point offset into its raw text.
struct ScriptPoint {
  std::size_t entry = 0;
  std::uint64_t offset = 0;

  friend bool operator==(const ScriptPoint&, const ScriptPoint&) = default;
};

/// Where running-text position `position` falls; `end` tells the end of a
/// range (which belongs to the paragraph before a separator) from its start.
std::optional<ScriptPoint> locate_script_position(const ScriptTextIndex& index,
                                                  std::uint64_t position, bool end);

/// The notes placed, and the compact XML of each note that was not.
struct ScriptNotesImport {
  std::vector<core::TovikNote> notes;
  std::vector<std::string> unplaced;
};

/// Reads the root's first ScriptNotes; adds the count of unplaced notes to
/// `kept`.
ScriptNotesImport import_script_notes(const XmlElement& root,
                                      std::span<const core::ScreenplayElement> elements,
                                      const ScriptTextIndex& index, std::vector<std::string>& kept);

}  // namespace brevane::fdx
