// libFuzzer target for the screenplay file loader.
//
// Any input must load or fail with one message, never crash. A document that
// loads must save, and the saved bytes must load again and save to the same
// bytes (the file form is a fixed point). An input starting with "{" is taken
// as a whole file, so screenplay files are seeds as they are; otherwise the
// first byte is an option byte whose low bit wraps the rest in a minimal
// envelope, so mutations reach the record readers instead of dying at the
// format check.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::format;
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view body = input[0] == '{' ? input : input.substr(1);
  std::string text;
  if (input[0] != '{' && (data[0] & 1) != 0) {
    text = R"({"format":"Brevane","format_version":1,"project":)";
    text += body;
    text += '}';
  } else {
    text = body;
  }
  auto loaded = load_document_json(text);
  if (!loaded) return 0;
  auto saved = save_document_json(*loaded);
  if (!saved) std::abort();
  auto again = load_document_json(*saved);
  if (!again) std::abort();
  auto saved_again = save_document_json(*again);
  if (!saved_again || *saved_again != *saved) std::abort();
  return 0;
}
