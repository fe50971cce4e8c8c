// libFuzzer target for FDX export over imported documents.
//
// Whatever an import makes of the input, kept XML included, must export
// without crashing to a text that is well-formed XML, holds no character
// XML 1.0 forbids and imports again. Inputs are taken as in the import
// target: a whole file when starting with "<" or a byte-order mark, else
// the body of a minimal script.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/xml_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string text;
  if (!input.empty() && (input[0] == '<' || static_cast<unsigned char>(input[0]) >= 0xEF)) {
    text = input;
  } else {
    text = "<FinalDraft><Content>";
    text += input;
    text += "</Content></FinalDraft>";
  }
  auto imported = fdx::import_fdx_document(text, "Fuzz");
  if (!imported) return 0;
  const std::string exported = fdx::export_fdx_document(imported->document).text;
  for (unsigned char c : exported) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') std::abort();
  }
  if (!fdx::parse_xml_document(exported)) std::abort();
  if (!fdx::import_fdx_document(exported, "Fuzz")) std::abort();
  return 0;
}
