#pragma once
/// FDX `Text` runs into one text with style ranges: every run of a
/// paragraph, concatenated, with Bold, Italic, Underline and Strikeout
/// tokens, text and background colours as ranges over code points, and the
/// canonical merged form of such ranges.

#include <span>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// What the runs of one paragraph give.
struct TextRuns {
  std::string text;
  /// Merged by `merge_text_styles`.
  std::vector<core::TextStyle> styles;
  /// A DynamicLabel child stood among the runs.
  bool has_automatic_text = false;
};

/// The Style tokens of a run or font: the value split at every "+".
std::vector<std::string_view> style_tokens(std::string_view style);

/// True when `tokens` hold `token` exactly.
bool has_token(std::span<const std::string_view> tokens, std::string_view token);

/// The text of one Text run: its direct text children joined, upper-cased
/// when `all_caps` is on and its Style holds AllCaps. A NUL character
/// (written "&#0;") is dropped: no document text may hold one.
std::string run_text(const XmlElement& run, bool all_caps);

/// The raw text of the Text runs among `nodes`: their texts as written,
/// every character kept, no ranges; and whether a DynamicLabel stood among
/// them.
TextRuns read_raw_text(std::span<const XmlNode> nodes);

/// Reads the Text runs among `nodes` (a paragraph's children) in order;
/// text outside runs and other elements add nothing.
TextRuns read_text_runs(std::span<const XmlNode> nodes, bool all_caps);

/// Sorts by style, value and start, then joins ranges of one style and
/// value that overlap or touch.
std::vector<core::TextStyle> merge_text_styles(std::vector<core::TextStyle> styles);

/// The texts of the Paragraph elements among `nodes`, AllCaps on, joined
/// with line feeds.
std::string paragraphs_text(std::span<const XmlNode> nodes);

/// `text` without its control characters (U+0000 to U+001F, U+007F to
/// U+009F), for names that must be one line.
std::string without_control_characters(std::string_view text);

}  // namespace brevane::fdx
