// libFuzzer target for the breakdown sheets request reader and its layout.
//
// The first byte is an option byte: its low bit lays the sheets out on A4
// instead of Letter; the rest is JSON text. Any input must read or fail with
// one message, never crash. A request that reads must lay out into at least
// one page per sheet, every page ending with its "Sheet n of N" footer, and
// no outline may reach below the lowest line of a box (y = 62). Build with
// clang++ -fsanitize=fuzzer and without the replay main; ctest replays the
// seeds through replay_main.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/json/json_parse.hpp"
#include "brevane/pdf/breakdown_request.hpp"
#include "brevane/pdf/breakdown_sheet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto json = json::parse_json(text);
  if (!json) return 0;
  pdf::BreakdownRequest request;
  if (auto read = pdf::read_breakdown_request(*json, request); !read) {
    if (read.error().empty()) std::abort();
    return 0;
  }
  core::DocumentSettings settings;
  settings.page_size = (data[0] & 1) != 0 ? core::PageSize::a4 : core::PageSize::letter;
  const auto pages =
      pdf::render_breakdown_pages(request, pdf::page_geometry(settings), pdf::FontSet{});
  if (pages.size() < request.sheets.size()) std::abort();
  for (const pdf::PdfPage& page : pages) {
    bool footer = false;
    for (const pdf::PdfOp& op : page.operations) {
      if (const auto* r = std::get_if<pdf::op::Rectangle>(&op); r != nullptr && r->y < 61.99f) {
        std::abort();
      }
      if (const auto* shown = std::get_if<pdf::op::ShowText>(&op)) {
        footer = shown->text.starts_with("Sheet ");
      }
    }
    if (!footer) std::abort();
  }
  return 0;
}
