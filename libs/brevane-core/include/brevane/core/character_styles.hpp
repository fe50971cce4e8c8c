#pragma once
/// Per-character views of an element's runs: the style of every code point
/// and the revision pass that last touched it, as line layout, the PDF and
/// FDX writers need them.
///
/// Runs are taken in list order. Emphasis flags of overlapping runs add up;
/// for colour, highlight and revision pass the last run wins. Parts of a run
/// beyond the text are ignored. A document that passes validation has no
/// overlapping runs of one kind, so the order matters only while editing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"

namespace brevane::core {

/// The style of one code point. The default has no colour, no highlight and
/// no emphasis.
struct CharacterStyle {
  /// Text colour as stored ("#rrggbb"), or none.
  std::optional<std::string> color;
  /// Highlight colour as stored, or none.
  std::optional<std::string> highlight;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;

  friend bool operator==(const CharacterStyle&, const CharacterStyle&) = default;
};

/// The styles of `count` code points under `runs`. A colour or highlight run
/// without a value clears that colour; values are taken as they stand.
std::vector<CharacterStyle> character_styles(std::span<const TextStyle> runs, std::size_t count);

/// `character_styles` of the element's `styles` over its display text.
std::vector<CharacterStyle> element_character_styles(const ScreenplayElement& element);

/// The revision pass of each of `count` code points under `marks`, none for
/// an unrevised one.
std::vector<std::optional<std::uint32_t>> character_revision_sets(
    std::span<const RevisionMark> marks, std::size_t count);

}  // namespace brevane::core
