/*
 * Turns text with style, revision and tag ranges into `Text` elements, and supplies the number
 * forms and attribute helpers they are written with. `write_styled_runs` spreads the ranges into
 * one entry per code point, cuts the text wherever neighbouring entries differ, and hands each
 * stretch to `write_text_run`. Tag numbers and revision passes are added to the finished run
 * afterwards, so the attributes are sorted again at that point. The tag registry outlives a call:
 * its counter must carry on from paragraph to paragraph for the numbers to stay distinct.
 */
#include "export/export_text_runs.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {

std::string fdx_inches(double inches) {
  // printf rounds the exact binary value in the current (to-nearest-even)
  // mode, which is the tie rule FDX lengths follow.
  char buffer[64];
  // snprintf returns the length the full text would need, so a value too long for the buffer, such
  // as 1e300, gives "0.00" and not a cut-off number.
  const int length = std::snprintf(buffer, sizeof buffer, "%.2f", inches);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return "0.00";
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::int64_t saturating_round(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  // The literal becomes 2^63 as a double, the first value that no longer fits, hence `>=`. Casting
  // such a value to an integer would be undefined behaviour.
  if (rounded >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (rounded <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

std::string fdx_points(double inches) {
  return std::to_string(saturating_round(inches * 72));
}

std::string_view fdx_flag(bool flag) {
  return flag ? "Yes" : "No";
}

void sort_xml_attributes(XmlElement& element) {
  std::stable_sort(element.attributes.begin(), element.attributes.end(),
                   [](const XmlAttribute& a, const XmlAttribute& b) {
                     const int by_name = std::string_view(a.name).compare(b.name);
                     if (by_name != 0) return by_name < 0;
                     return std::string_view(a.value).compare(b.value) < 0;
                   });
}

void append_xml_child(XmlElement& parent, XmlElement child) {
  parent.children.push_back(XmlNode{std::make_unique<XmlElement>(std::move(child)), {}});
}

std::vector<XmlAttribute> default_font_attributes() {
  return {{"AdornmentStyle", "0"},
          {"Font", "Courier Final Draft"},
          {"RevisionID", "0"},
          {"Size", "12"}};
}

XmlElement write_text_run(std::string_view text, const core::CharacterStyle& style,
                          std::span<const XmlAttribute> font) {
  XmlElement run{"Text", {font.begin(), font.end()}, {}};
  std::string words;
  // The table fixes the word order: a run that is underlined and bold gives "Bold+Underline".
  for (const auto& [set, word] : {std::pair{style.bold, "Bold"},
                                  {style.italic, "Italic"},
                                  {style.underline, "Underline"},
                                  {style.strikethrough, "Strikeout"}}) {
    if (!set) continue;
    if (!words.empty()) words += '+';
    words += word;
  }
  // With font attributes an unstyled run still gets an empty Style; with neither font nor style
  // words the attribute is left out.
  if (!font.empty() || !words.empty()) set_xml_attribute_owned(run, "Style", std::move(words));
  if (style.color) {
    if (auto colour = fdx_colour(*style.color))
      set_xml_attribute_owned(run, "Color", std::move(*colour));
  }
  if (style.highlight) {
    if (auto colour = fdx_colour(*style.highlight)) {
      set_xml_attribute_owned(run, "Background", std::move(*colour));
    }
  }
  sort_xml_attributes(run);
  if (!text.empty()) run.children.push_back(XmlNode{nullptr, std::string(text)});
  return run;
}

namespace {

// The items tagging each code point, in the order the marks introduce them.
std::vector<std::vector<core::Uuid>> character_items(std::span<const core::TagMark> tags,
                                                     std::size_t count) {
  std::vector<std::vector<core::Uuid>> items(count);
  for (const core::TagMark& mark : tags) {
    // A mark reaching past the text is clipped to its end, and one that starts there or later tags
    // nothing.
    const std::uint64_t end = std::min<std::uint64_t>(mark.to, count);
    for (std::uint64_t i = mark.from; i < end; ++i) {
      // Overlapping marks of the same item count once. The order of the list matters too, since
      // runs are cut by comparing these lists element by element.
      if (std::find(items[i].begin(), items[i].end(), mark.item) == items[i].end()) {
        items[i].push_back(mark.item);
      }
    }
  }
  return items;
}

}  // namespace

std::vector<XmlElement> write_styled_runs(std::string_view text,
                                          std::span<const core::TextStyle> styles,
                                          std::span<const core::RevisionMark> revisions,
                                          std::span<const XmlAttribute> font,
                                          FdxTagRegistry* registry,
                                          std::span<const core::TagMark> tags) {
  // Byte offset of every code point, and of the end.
  std::vector<std::size_t> starts;
  // For "aé", three bytes in UTF-8, `starts` becomes 0, 1 and then the end, 3, so the bytes of
  // code point i run from `starts[i]` to `starts[i + 1]`.
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    core::next_code_point(text, pos);
  }
  const std::size_t count = starts.size();
  starts.push_back(text.size());
  std::vector<XmlElement> runs;
  if (count == 0) {
    runs.push_back(write_text_run({}, {}, font));
    return runs;
  }
  const std::vector<core::CharacterStyle> character = core::character_styles(styles, count);
  const std::vector<std::optional<std::uint32_t>> passes =
      core::character_revision_sets(revisions, count);
  // Without a registry the lists are all empty, so tag marks cannot split a run.
  const std::vector<std::vector<core::Uuid>> items =
      registry ? character_items(tags, count) : std::vector<std::vector<core::Uuid>>(count);

  for (std::size_t first = 0; first < count;) {
    std::size_t end = first + 1;
    // In "abcd" with b and c bold this gives the runs "a", "bc" and "d".
    while (end < count && character[end] == character[first] && passes[end] == passes[first] &&
           items[end] == items[first]) {
      ++end;
    }
    XmlElement run = write_text_run(text.substr(starts[first], starts[end] - starts[first]),
                                    character[first], font);
    if (registry && !items[first].empty()) {
      // Numbers go to runs, not items: an item whose text falls into two runs gets two numbers,
      // and a run with several items has one.
      const std::uint32_t number = registry->next_number++;
      registry->tag_runs.push_back({number, items[first]});
      set_xml_attribute_owned(run, "TagNumber", std::to_string(number));
      sort_xml_attributes(run);
    }
    if (passes[first]) {
      set_xml_attribute_owned(run, "RevisionID", std::to_string(*passes[first]));
      sort_xml_attributes(run);
    } else if (xml_attribute(run, "RevisionID")) {
      // A RevisionID that came with the font is reset, so an unrevised run does not take over the
      // font's pass; a run without the attribute stays without it.
      set_xml_attribute(run, "RevisionID", "0");
    }
    runs.push_back(std::move(run));
    first = end;
  }
  return runs;
}

}  // namespace brevane::fdx
