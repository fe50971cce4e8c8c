/*
 * Copies continuation, watermark and cast list options from the XML root into values the caller
 * owns and has already set. The readers share no state, so their order is free. Each looks up its
 * section first and returns at once when that is absent, which leaves the caller's value in force.
 */
#include "import/import_options.hpp"

#include "brevane/core/unicode_text.hpp"
#include "fdx_values.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

constexpr std::size_t max_watermark_length = 80;

bool flag(const XmlElement& element, std::string_view name) {
  return fdx_flag_on(xml_attribute(element, name));
}

bool has_element_child(const XmlElement& element) {
  for (const XmlNode& node : element.children) {
    if (node.is_element()) return true;
  }
  return false;
}

}  // namespace

void read_continuations(const XmlElement& root, core::Continuations& continuations) {
  const XmlElement* section = xml_child(root, "MoresAndContinueds");
  if (!section || !has_element_child(*section)) return;
  if (const XmlElement* dialogue = xml_child(*section, "DialogueBreaks");
      dialogue && !dialogue->attributes.empty()) {
    // Presence is tested apart from the value, so that an absent attribute is not taken for one
    // switched off.
    if (xml_attribute(*dialogue, "AutomaticCharacterContinueds")) {
      continuations.returning_speaker = flag(*dialogue, "AutomaticCharacterContinueds");
    }
    // Speeches split when both halves are on; with one of the two attributes missing, the earlier
    // setting stays.
    if (xml_attribute(*dialogue, "BottomOfPage") && xml_attribute(*dialogue, "TopOfNext")) {
      continuations.split_speeches =
          flag(*dialogue, "BottomOfPage") && flag(*dialogue, "TopOfNext");
    }
  }
  // Here one flag of the two is enough, and a SceneBreaks element overwrites the setting even
  // without these attributes.
  if (const XmlElement* scenes = xml_child(*section, "SceneBreaks")) {
    continuations.split_scenes =
        flag(*scenes, "SceneBottomOfPage") || flag(*scenes, "SceneTopOfNext");
  }
}

void read_watermark(const XmlElement& root, std::string& watermark,
                    std::vector<std::string>& changed) {
  const XmlElement* section = xml_child(root, "Watermarking");
  if (!section || !has_element_child(*section)) return;
  const XmlElement* content = xml_child(*section, "DynamicContent");
  if (!content) return;
  const std::string text = paragraphs_text(content->children);
  // Words separated by single blanks; a control character that is not white
  // space is dropped, since a watermark is one printable line.
  std::string normal;
  bool pending_blank = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = core::next_code_point(text, pos);
    if (core::is_white_space(c)) {
      // A blank waits for the next kept character, so leading and trailing white space vanish: " A
      // \t B " becomes "A B".
      pending_blank = !normal.empty();
      continue;
    }
    if (core::is_control_character(c)) continue;
    if (pending_blank) normal += ' ';
    pending_blank = false;
    normal.append(text, start, pos - start);
  }
  // The limit applies to the cleaned text in code points, so 80 passes and 81 is reported. Text of
  // white space alone passes too and empties the watermark.
  if (core::code_point_count(normal) > max_watermark_length) {
    changed.emplace_back(watermark_too_long_text);
    return;
  }
  watermark = std::move(normal);
}

void read_cast_list_order(const XmlElement& root, core::CastListOrder& order) {
  const XmlElement* section = xml_child(root, "CastList");
  if (!section || section->attributes.empty()) return;
  const auto option = xml_attribute(*section, "SortOption");
  if (!option) return;
  if (*option == "Speeches" || *option == "Most Speeches") {
    order = core::CastListOrder::speeches;
  } else if (*option == "Alphabetical") {
    order = core::CastListOrder::alphabetical;
  } else {
    order = core::CastListOrder::appearance;
  }
}

}  // namespace brevane::fdx
