// libFuzzer target for the JSON parser and writer.
//
// Any input must parse or fail with a message, never crash. A value that
// parses must survive being written (compact or pretty, chosen by the first
// byte) and parsed again unchanged, and writing it again must give the same
// text. Build with clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,
// the include folders of brevane-core and brevane-format, this file, and the
// sources of both libraries (link ICU's icuuc for the core).
// and replay saved inputs with `./json_fuzz FILE...`; ctest replays the seeds
// through replay_main.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_write.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::json;
  if (size == 0) return 0;
  const JsonStyle style = (data[0] & 1) != 0 ? JsonStyle::pretty : JsonStyle::compact;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto parsed = parse_json(text);
  if (!parsed) {
    if (parsed.error().find(" at line ") == std::string::npos) std::abort();
    return 0;
  }
  const std::string written = write_json(*parsed, style);
  auto again = parse_json(written);
  if (!again || !(*again == *parsed)) std::abort();
  if (write_json(*again, style) != written) std::abort();
  (void)describe_value(*parsed);
  return 0;
}
