#include "brevane/core/scene_numbers.hpp"

#include <algorithm>

#include "brevane/core/unicode_text.hpp"

namespace brevane::core {

namespace {

bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

/// The first run of ASCII digits in `number`, or empty when it has none.
std::string_view first_digit_run(std::string_view number) {
  const auto start = std::find_if(number.begin(), number.end(), is_ascii_digit);
  const auto end = std::find_if_not(start, number.end(), is_ascii_digit);
  return {start, end};
}

/// One more than the decimal number `digits`, without leading zeros. Done on
/// the text so that a twenty-digit scene number still counts on exactly.
std::string increment_decimal(std::string_view digits) {
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  std::string out(digits);
  std::size_t i = out.size();
  while (i > 0 && out[i - 1] == '9') out[--i] = '0';
  if (i == 0) return "1" + out;
  ++out[i - 1];
  return out;
}

}  // namespace

std::vector<std::optional<std::string>> scene_numbers(std::span<const ScreenplayElement> elements,
                                                      bool automatic) {
  std::vector<std::optional<std::string>> numbers;
  numbers.reserve(elements.size());
  std::string count = "0";
  for (const ScreenplayElement& element : elements) {
    if (element.type != ElementType::scene_heading) {
      numbers.emplace_back();
    } else if (element.scene_number) {
      const std::string_view digits = first_digit_run(*element.scene_number);
      if (!digits.empty()) count = std::string(digits);
      numbers.emplace_back(*element.scene_number);
    } else if (automatic) {
      count = increment_decimal(count);
      numbers.emplace_back(count);
    } else {
      numbers.emplace_back();
    }
  }
  return numbers;
}

std::vector<SceneListEntry> scene_list(std::span<const ScreenplayElement> elements) {
  std::vector<SceneListEntry> scenes;
  for (const ScreenplayElement& element : elements) {
    if (element.type != ElementType::scene_heading) continue;
    const std::string_view label = trim_white_space(element.text);
    scenes.push_back({std::string(label.empty() ? untitled_scene_label : label), element.id});
  }
  return scenes;
}

}  // namespace brevane::core
