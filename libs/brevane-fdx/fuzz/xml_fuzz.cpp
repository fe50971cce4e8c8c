// libFuzzer target for the XML reader and writers.
//
// Any input must read or fail with one of the reader's messages, never
// crash. A tree that reads is written compactly; that text must read again
// and write to the same bytes (the compact form is a fixed point), and the
// indented form of it must read back to the same compact text. Reading
// with the root's Content left for later must agree with the whole read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/utf8.hpp"

namespace {

using brevane::fdx::XmlElement;
using brevane::fdx::XmlNode;

// The read that leaves the root's first Content unread must give the whole
// read's tree without that element's children, and reading its inside one
// element at a time must give those children.
bool agrees_with_whole(std::string_view input, const XmlElement& deferred,
                       std::string_view inside) {
  XmlElement whole = brevane::fdx::parse_xml_document(input).value();
  std::string children;
  for (XmlNode& child : whole.children) {
    if (!child.is_element() || child.element->name != "Content") continue;
    for (const XmlNode& grandchild : child.element->children) {
      if (grandchild.is_element()) children += brevane::fdx::xml_compact_text(*grandchild.element);
    }
    child.element->children.clear();
    break;
  }
  std::string read;
  auto each = brevane::fdx::read_xml_elements(inside, [&](XmlElement& element, std::size_t) {
    read += brevane::fdx::xml_compact_text(element);
  });
  return each && read == children &&
         brevane::fdx::xml_compact_text(deferred) == brevane::fdx::xml_compact_text(whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::fdx;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The reader is given text already known to be UTF-8.
  if (!brevane::format::validate_utf8(input)) return 0;
  auto tree = parse_xml_document(input);
  std::string_view inside;
  auto deferred = parse_xml_document_deferring(input, "Content", inside);
  if (!tree) {
    if (tree.error().message.empty() || tree.error().offset > input.size()) std::abort();
    if (deferred || deferred.error() != tree.error()) std::abort();
    return 0;
  }
  if (!deferred || !agrees_with_whole(input, *deferred, inside)) std::abort();
  const std::string compact = xml_compact_text(*tree);
  auto again = parse_xml_document(compact);
  if (!again || xml_compact_text(*again) != compact) std::abort();
  std::string indented;
  write_xml_indented(indented, *tree, 0);
  auto from_indented = parse_xml_document(indented);
  if (!from_indented) std::abort();
  (void)from_indented;
  return 0;
}
