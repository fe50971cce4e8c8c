#pragma once
/// `parse_xml_document`: one UTF-8 XML text into the tree of `xml_tree`, or
/// the first fault with its byte offset.
///
/// Sized to Final Draft files and the compact XML texts kept in documents:
/// elements, attributes, text, the five predefined entities, numeric
/// character references, CDATA, comments and processing instructions; a
/// document type declaration outside the root is skipped, never read, so no
/// entity is ever defined or expanded. White space (Unicode White_Space) is
/// kept in text exactly as written.
///
/// The reader is iterative and bounds nesting at `max_xml_depth` elements,
/// so hostile input ends in an `XmlError`, never in a stack overflow.

#include <cstddef>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The deepest nesting of elements read; the root is level 1.
inline constexpr std::size_t max_xml_depth = 1000;

/// Why a text is not read: one of the fixed messages and the byte offset
/// (counted after a UTF-8 byte-order mark when one was skipped).
struct XmlError {
  std::string message;
  std::size_t offset = 0;

  friend bool operator==(const XmlError&, const XmlError&) = default;
};

/// The message for an element that opens deeper than `max_xml_depth`.
inline constexpr std::string_view too_deep_message = "elements are nested too deeply";

/// The root element of `text` (valid UTF-8), or the first error.
core::Result<XmlElement, XmlError> parse_xml_document(std::string_view text);

}  // namespace brevane::fdx
