/*
 * Maps an FDX tag category to a breakdown key by trying its name against the reduced built-in
 * labels first and parsing its Id only when none matches, so a built-in name wins over any Id.
 */
#include "tag_category_keys.hpp"

#include "brevane/core/cast_list.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::fdx {
namespace {

// Labels and names are both reduced this way, so "Props" and "prop" meet as "prop". Every trailing
// s goes: "Glass" becomes "gla".
std::string category_word(std::string_view text) {
  std::string word = core::lower_case(text);
  while (!word.empty() && word.back() == 's') word.pop_back();
  return word;
}

std::optional<std::string_view> first_attribute(std::span<const XmlAttribute> attributes,
                                                std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> builtin_category_for_name(std::string_view name) {
  // The reduced labels are built on the first call and kept. If two labels reduce to the same
  // word, the earlier category in the built-in list wins.
  static const std::vector<std::pair<std::string, std::string>> labels = [] {
    std::vector<std::pair<std::string, std::string>> words;
    for (const core::TagCategory& category : core::builtin_tag_categories()) {
      words.emplace_back(category_word(category.name), category.id);
    }
    return words;
  }();
  const std::string word = category_word(core::trim_white_space(name));
  for (const auto& [label, key] : labels) {
    if (label == word) return key;
  }
  return std::nullopt;
}

std::optional<std::string> fdx_tag_category_key(std::span<const XmlAttribute> attributes) {
  const auto name = first_attribute(attributes, "Name");
  if (!name) return std::nullopt;
  if (auto key = builtin_category_for_name(*name)) return key;
  const auto id = first_attribute(attributes, "Id");
  if (!id) return std::nullopt;
  // Parsing and formatting again gives one key for different spellings of the same UUID.
  auto uuid = core::parse_uuid(*id);
  if (!uuid) return std::nullopt;
  return core::format_uuid(*uuid);
}

}  // namespace brevane::fdx
