/*
 * Turns FDX Text elements into plain text and style ranges. `read_text_runs` takes each run's text
 * from `run_text`, measures it in code points to place ranges at a running offset, and has
 * `merge_text_styles` join them; `paragraphs_text` uses the same path and keeps only the text.
 * `read_raw_text` is a separate path that neither drops NUL characters nor changes case.
 */
#include "text_runs.hpp"

#include <algorithm>

#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {

// The tokens are views into `style`, which must outlive them. Empty parts are kept: an empty value
// gives one empty token.
std::vector<std::string_view> style_tokens(std::string_view style) {
  std::vector<std::string_view> tokens;
  for (std::size_t from = 0;;) {
    const std::size_t plus = style.find('+', from);
    // Without a further plus the length comes out larger than what is left, and substr cuts it at
    // the end.
    tokens.push_back(style.substr(from, plus - from));
    if (plus == std::string_view::npos) return tokens;
    from = plus + 1;
  }
}

bool has_token(std::span<const std::string_view> tokens, std::string_view token) {
  return std::find(tokens.begin(), tokens.end(), token) != tokens.end();
}

std::string run_text(const XmlElement& run, bool all_caps) {
  std::string text;
  for (const XmlNode& child : run.children) {
    if (!child.is_element()) text += child.text;
  }
  // This has to happen before the caller counts code points, or the dropped characters would shift
  // every later range.
  std::erase(text, '\0');
  if (all_caps) {
    const auto tokens = style_tokens(xml_attribute(run, "Style").value_or(""));
    if (has_token(tokens, "AllCaps")) text = core::upper_case(text);
  }
  return text;
}

TextRuns read_raw_text(std::span<const XmlNode> nodes) {
  TextRuns runs;
  for (const XmlNode& node : nodes) {
    if (!node.is_element()) continue;
    const XmlElement& element = *node.element;
    if (element.name == "DynamicLabel") runs.has_automatic_text = true;
    if (element.name != "Text") continue;
    for (const XmlNode& child : element.children) {
      if (!child.is_element()) runs.text += child.text;
    }
  }
  return runs;
}

TextRuns read_text_runs(std::span<const XmlNode> nodes, bool all_caps) {
  TextRuns runs;
  // Counted in code points, not bytes. Two bold runs "Hé" and "llo" give the ranges 0 to 2 and 2
  // to 5, which merge into 0 to 5.
  std::uint64_t offset = 0;
  for (const XmlNode& node : nodes) {
    if (!node.is_element()) continue;
    const XmlElement& element = *node.element;
    if (element.name == "DynamicLabel") {
      runs.has_automatic_text = true;
      continue;
    }
    if (element.name != "Text") continue;
    const std::string text = run_text(element, all_caps);
    const std::uint64_t n = core::code_point_count(text);
    runs.text += text;
    // A run without text would only give ranges of no length, so its styles are skipped.
    if (n > 0) {
      const std::uint64_t from = offset;
      const std::uint64_t to = offset + n;
      const auto tokens = style_tokens(xml_attribute(element, "Style").value_or(""));
      using Kind = core::TextStyleKind;
      for (const auto& [token, kind] : {std::pair<std::string_view, Kind>{"Bold", Kind::bold},
                                        {"Italic", Kind::italic},
                                        {"Underline", Kind::underline},
                                        {"Strikeout", Kind::strikethrough}}) {
        if (has_token(tokens, token)) runs.styles.push_back({kind, from, to, std::nullopt});
      }
      // Black text and, below, a white background count as the plain look and get no range.
      if (auto colour = colour_from_fdx(xml_attribute(element, "Color").value_or(""));
          colour && *colour != "#000000") {
        runs.styles.push_back({Kind::color, from, to, std::move(colour)});
      }
      if (auto colour = colour_from_fdx(xml_attribute(element, "Background").value_or(""));
          colour && *colour != "#ffffff") {
        runs.styles.push_back({Kind::highlight, from, to, std::move(colour)});
      }
    }
    offset += n;
  }
  runs.styles = merge_text_styles(std::move(runs.styles));
  return runs;
}

std::vector<core::TextStyle> merge_text_styles(std::vector<core::TextStyle> styles) {
  // Sorting puts ranges of one style and value side by side in order of start, so the loop below
  // need only compare each range with the last one merged.
  std::stable_sort(styles.begin(), styles.end(),
                   [](const core::TextStyle& a, const core::TextStyle& b) {
                     if (a.style != b.style) return a.style < b.style;
                     if (a.value != b.value) return a.value < b.value;  // none first
                     return a.from < b.from;
                   });
  std::vector<core::TextStyle> merged;
  for (core::TextStyle& style : styles) {
    if (!merged.empty()) {
      core::TextStyle& last = merged.back();
      if (last.style == style.style && last.value == style.value && style.from <= last.to) {
        // The later range may lie inside the earlier one: 0 to 10 followed by 2 to 5 must stay 0
        // to 10.
        last.to = std::max(last.to, style.to);
        continue;
      }
    }
    merged.push_back(std::move(style));
  }
  return merged;
}

std::string paragraphs_text(std::span<const XmlNode> nodes) {
  std::string text;
  // A flag is used because the text may still be empty after the first paragraph: an empty
  // paragraph followed by "A" has to give a line feed and then "A".
  bool first = true;
  for (const XmlNode& node : nodes) {
    if (!node.is_element() || node.element->name != "Paragraph") continue;
    if (!first) text += '\n';
    first = false;
    text += read_text_runs(node.element->children, true).text;
  }
  return text;
}

// Kept characters are copied as their original bytes. Nothing replaces a dropped one, so two words
// parted only by a line feed run together.
std::string without_control_characters(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (!core::is_control_character(core::next_code_point(text, pos))) {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace brevane::fdx
