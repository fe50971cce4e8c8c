// libFuzzer target for the whole FDX import.
//
// Any input must import or fail with one of the four import failures, never
// crash, and an imported document must keep every rule of a saved document
// and save. An input starting with "<" or a byte-order mark is taken as a
// whole file; anything else is wrapped as the body of a minimal script, so
// mutations reach the paragraph readers instead of dying at the root check.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/validation.hpp"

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
  if (!imported) {
    if (fdx::message(imported.error()).empty()) std::abort();
    return 0;
  }
  if (!format::validate_document(imported->document)) std::abort();
  if (!format::save_document_json(imported->document)) std::abort();
  return 0;
}
