#pragma once
// Building small documents for the text export tests: elements get ids
// 1, 2, 3... in the order they are added, so notes and outline items can
// name them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brevane/core/document.hpp"

namespace brevane::text::testing {

inline core::Uuid element_id(std::size_t number) {
  core::Uuid id;
  id.bytes[15] = static_cast<std::uint8_t>(number);
  return id;
}

/// Appends an element of `type` holding `text` and answers it for further
/// setting.
inline core::ScreenplayElement& add(core::Project& project, core::ElementType type,
                                    std::string text) {
  core::ScreenplayElement& element = project.elements.emplace_back();
  element.id = element_id(project.elements.size());
  element.type = type;
  element.text = std::move(text);
  return element;
}

/// A styled run over code points [from, to).
inline core::TextStyle style(core::TextStyleKind kind, std::uint64_t from, std::uint64_t to) {
  return core::TextStyle{.style = kind, .from = from, .to = to, .value = {}};
}

/// A note on `text` whose range ends in the element with id number `to`.
inline void add_note(core::Project& project, std::string text, std::size_t to) {
  core::TovikNote& note = project.notes.emplace_back();
  note.text = std::move(text);
  note.anchor.from.element_id = element_id(1);
  note.anchor.to.element_id = element_id(to);
}

/// An outline item on `level` that starts at the element with id number
/// `at`.
inline void add_section(core::Project& project, std::uint8_t level, std::string title,
                        std::string summary, std::size_t at) {
  core::OutlineItem& item = project.outline.emplace_back();
  item.level = level;
  item.title = std::move(title);
  item.summary = std::move(summary);
  item.element_id = element_id(at);
}

}  // namespace brevane::text::testing
