/*
 * Builds `DocumentError` values and turns them into the text shown to the user. The factory
 * functions store a kind with either a text or two version numbers, and the wording is applied
 * only when `message` is called. `message` uses the kind as an index into the template table, so
 * the table and the enumeration must keep the same order.
 */
#include "brevane/format/document_error.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "brevane/format/file_system.hpp"

namespace brevane::format {
namespace {

// One template per variant, in the enumeration's order; "{}" marks where the
// carried values go.
constexpr std::array<std::string_view, 31> templates = {
    "could not read Brevane document: {}",
    "document is not valid UTF-8: {}",
    "document is not valid Brevane JSON: {}",
    "unsupported document format '{}'; expected '{}'",
    "unsupported format version {}; this build supports up to version {}",
    "format version 0 is invalid",
    "screenplay must contain at least one element",
    "screenplay element IDs must be unique",
    "screenplay element text contains a NUL character",
    "scene number must be 1 to 16 printable characters without surrounding spaces",
    "scene colour must be a palette name or #rrggbb",
    "character extensions belong to character cues and must be 1 to 32 printable characters "
    "without parentheses or surrounding spaces",
    "invalid text style: {}",
    "dual dialogue belongs to character cues",
    "invalid Beat Board: {}",
    "invalid character: {}",
    "invalid TovikNote: {}",
    "watermark must be at most 80 printable characters on one line without surrounding spaces",
    "invalid element settings: {}",
    "invalid title page line: {}",
    "invalid revision: {}",
    "invalid locked pages: {}",
    "invalid omitted scene: {}",
    "invalid image: {}",
    "invalid breakdown: {}",
    "the target script length must be 1 to 1000 pages",
    "invalid outline: {}",
    "invalid header or footer: {}",
    "margins must be 0.5 to 3 inches, with the header and footer at least 0.25 inches from the "
    "edge and outside the body",
    "invalid revision archive: {}",
    "could not save Brevane document: {}",
};

// Holds only while `Save` is the last kind, with value 30 for 31 templates. It compares counts,
// not order: two swapped templates would still compile and give each other's message.
static_assert(static_cast<std::size_t>(DocumentErrorKind::Save) + 1 == templates.size());

// Copies the template, putting the values at its "{}" places in order. The
// values are inserted as they are and never scanned again, so a carried text
// that itself holds "{}" comes out unchanged.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = values.begin();
  for (;;) {
    // For "unsupported document format '{}'; expected '{}'" with "Foo" and "Brevane", the first
    // match is at 29. Those 29 characters and "Foo" are copied, 31 are dropped, and the search
    // goes on from "'; expected '{}'".
    const std::size_t at = pattern.find("{}");
    // Either condition ends the loop: surplus values are ignored, and a place without a value
    // keeps its "{}". The second test also stops `next` from being read past the end.
    if (at == std::string_view::npos || next == values.end()) break;
    out.append(pattern.substr(0, at));
    out.append(*next++);
    pattern.remove_prefix(at + 2);
  }
  out.append(pattern);
  return out;
}

DocumentError carrying(DocumentErrorKind kind, std::string text) {
  DocumentError error;
  error.kind = kind;
  error.text = std::move(text);
  return error;
}

}  // namespace

// The system error is turned into text at once, so its original form is not available from the
// `DocumentError` later.
DocumentError DocumentError::read(const OsError& error) {
  return carrying(DocumentErrorKind::Read, message(error));
}

DocumentError DocumentError::read(const ReadError& error) {
  return carrying(DocumentErrorKind::Read, message(error));
}

DocumentError DocumentError::utf8(std::string description) {
  return carrying(DocumentErrorKind::Utf8, std::move(description));
}

DocumentError DocumentError::json(std::string reader_message) {
  return carrying(DocumentErrorKind::Json, std::move(reader_message));
}

DocumentError DocumentError::format(std::string found) {
  return carrying(DocumentErrorKind::Format, std::move(found));
}

// Keeps the numbers as numbers and leaves `text` empty; `message` formats them.
DocumentError DocumentError::version(std::uint64_t found) {
  DocumentError error;
  error.kind = DocumentErrorKind::Version;
  error.found_version = found;
  error.supported_version = current_format_version;
  return error;
}

DocumentError DocumentError::save(const OsError& error) {
  return carrying(DocumentErrorKind::Save, message(error));
}

DocumentError DocumentError::save(std::string text) {
  return carrying(DocumentErrorKind::Save, std::move(text));
}

// Meant for kinds whose template has no "{}"; any other would show an empty gap there.
DocumentError DocumentError::plain(DocumentErrorKind kind) {
  return carrying(kind, {});
}

// The kind's template needs a "{}", or the detail is stored but never appears in the message.
DocumentError DocumentError::detailed(DocumentErrorKind kind, std::string detail) {
  return carrying(kind, std::move(detail));
}

std::string message(const DocumentError& error) {
  const std::string_view pattern = templates[static_cast<std::size_t>(error.kind)];
  switch (error.kind) {
    case DocumentErrorKind::Format:
      return fill(pattern, {error.text, document_format_name});
    case DocumentErrorKind::Version:
      // The strings made here are temporaries viewed by the list. They live until the return
      // statement's expression ends, and `fill` has copied them by then.
      return fill(pattern,
                  {std::to_string(error.found_version), std::to_string(error.supported_version)});
    // Also serves the templates without a "{}", where `fill` ignores the text. A new kind needs
    // its own case only if it carries more than `text`.
    default:
      return fill(pattern, {error.text});
  }
}

}  // namespace brevane::format
