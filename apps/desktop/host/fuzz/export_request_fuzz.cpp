// libFuzzer target for the readers of the PDF export requests the page
// sends: `ExportRequest` and `IssueFile` (build with -fsanitize=fuzzer and
// without the replay main).
//
// The first byte chooses the reader: even, an export request; odd, an issued
// file. The rest is JSON text. Any input must read or fail with one
// message, never crash; a request that reads must convert into exporter
// options.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/json/json_parse.hpp"
#include "export/export_request.hpp"
#include "export/issue_revision_command.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::host;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto json = brevane::json::parse_json(text);
  if (!json) return 0;
  if ((data[0] & 1) == 0) {
    auto request = export_request_from_value(*json);
    if (!request) {
      if (request.error().empty()) std::abort();
      return 0;
    }
    const auto options = pdf_options_from_request(std::move(request).value());
    if (options.kind.valueless_by_exception()) std::abort();
  } else {
    auto file = issue_file_from_value(*json);
    if (!file && file.error().empty()) std::abort();
  }
  return 0;
}
