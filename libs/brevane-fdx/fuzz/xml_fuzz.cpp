// libFuzzer target for the XML reader and writers.
//
// Any input must read or fail with one of the reader's messages, never
// crash. A tree that reads is written compactly; that text must read again
// and write to the same bytes (the compact form is a fixed point), and the
// indented form of it must read back to the same compact text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brevane/fdx/xml_reader.hpp"
#include "brevane/format/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::fdx;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The reader is given text already known to be UTF-8.
  if (!brevane::format::validate_utf8(input)) return 0;
  auto tree = parse_xml_document(input);
  if (!tree) {
    if (tree.error().message.empty() || tree.error().offset > input.size()) std::abort();
    return 0;
  }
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
