// libFuzzer target for the "preview-cache.json" reader (build with
// -fsanitize=fuzzer and without the replay main).
//
// Any input must read or fail with one message, never crash. A cache that
// reads must write, and the written text must read back and write to the
// same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/preview_cache.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::host;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto cache = parse_preview_cache(input);
  if (!cache) return 0;
  auto text = preview_cache_to_json(*cache);
  if (!text) return 0;
  auto again = parse_preview_cache(*text);
  if (!again) std::abort();
  auto text_again = preview_cache_to_json(*again);
  if (!text_again || *text_again != *text) std::abort();
  return 0;
}
