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
#include <functional>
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

/// `parse_xml_document`, except that the root's first child element named
/// `name` is answered without children (its children are read for faults
/// only) and `inside` is set to the text between its tags, empty when there
/// is no such child. A large body is then held as its text, not as a tree,
/// until `read_xml_elements` reads it one element at a time.
core::Result<XmlElement, XmlError> parse_xml_document_deferring(std::string_view text,
                                                                std::string_view name,
                                                                std::string_view& inside);

/// Reads the elements of `inside` (as set by `parse_xml_document_deferring`)
/// in order and passes each to `take` with the offset in `inside` just past
/// its end, up to which the text has been read; what stands between them is
/// passed over.
core::Result<void, XmlError> read_xml_elements(
    std::string_view inside, const std::function<void(XmlElement&, std::size_t)>& take);

}  // namespace brevane::fdx
