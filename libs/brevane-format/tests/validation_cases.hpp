#pragma once
// Shared pieces of the document validation tests: a small valid document,
// and a table runner where each case changes that document and names the
// message `validate_document` must answer (empty when it passes).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/format/validation.hpp"

namespace brevane::format::validation_cases {

using Document = core::BrevaneDocument;

// The id whose last byte is `n`, the others zero.
inline core::Uuid id(std::uint8_t n) {
  core::Uuid uuid;
  uuid.bytes[15] = n;
  return uuid;
}

inline core::ScreenplayElement element(std::uint8_t n, core::ElementType type, std::string text) {
  core::ScreenplayElement e;
  e.id = id(n);
  e.type = type;
  e.text = std::move(text);
  return e;
}

// Three elements with ids 1 to 3: the heading "INT. ROOM - DAY", the cue
// "JANE" (display text 4 code points until a case adds extensions) and the
// action "Hello" (5 code points). Everything else at its default.
inline Document minimal_document() {
  Document document;
  document.project.id = id(100);
  auto& elements = document.project.elements;
  elements.push_back(element(1, core::ElementType::scene_heading, "INT. ROOM - DAY"));
  elements.push_back(element(2, core::ElementType::character, "JANE"));
  elements.push_back(element(3, core::ElementType::action, "Hello"));
  return document;
}

inline core::ScreenplayElement& heading(Document& d) {
  return d.project.elements[0];
}
inline core::ScreenplayElement& cue(Document& d) {
  return d.project.elements[1];
}
inline core::ScreenplayElement& action(Document& d) {
  return d.project.elements[2];
}
inline core::DocumentSettings& settings(Document& d) {
  return d.project.settings;
}

struct Case {
  const char* id;
  std::function<void(Document&)> change;
  std::string expected;  // the message, or "" when the document passes
};

inline std::string outcome(const Document& document) {
  const core::Result<void, DocumentError> checked = validate_document(document);
  return checked ? std::string() : message(checked.error());
}

inline void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Document document = minimal_document();
    c.change(document);
    EXPECT_EQ(outcome(document), c.expected);
  }
}

}  // namespace brevane::format::validation_cases
