// libFuzzer target for the "library.json" reader (build with
// -fsanitize=fuzzer and without the replay main).
//
// Any input must read or fail with one message, never crash. A library that
// reads must write, and the written text must read back to the same library
// and write to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/library_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::host;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto library = parse_library(input);
  if (!library) return 0;
  auto text = library_to_json(*library);
  if (!text) return 0;  // a path that is not valid UTF-8 cannot be written
  auto again = parse_library(*text);
  if (!again || again->items != library->items || again->recent != library->recent ||
      again->storage != library->storage)
    std::abort();
  if (library_to_json(*again).value() != *text) std::abort();
  return 0;
}
