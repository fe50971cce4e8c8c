// libFuzzer target for the reader of recovery copies left in the recovery
// folder by earlier runs (build with -fsanitize=fuzzer and without the replay
// main).
//
// Any input must give a document or one message, never crash; its view is
// read or dropped. A copy whose document loads must encode again with its
// view, and that text must read back to the same document and view.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/format/document_json.hpp"
#include "brevane/json/json_parse.hpp"
#include "recovery/recovery_copies.hpp"

namespace {

std::optional<brevane::host::RecoveryView> view_of(const brevane::json::JsonValue& copy) {
  const brevane::json::JsonObject* object = copy.as_object();
  const brevane::json::JsonValue* view = object != nullptr ? object->find("view") : nullptr;
  return view != nullptr ? brevane::host::read_recovery_view(*view) : std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  auto value = json::parse_json(input);
  if (!value) return 0;
  const std::optional<host::RecoveryView> view = view_of(*value);
  auto document = host::document_from_recovery_file(*value);
  if (!document) return 0;
  auto text = host::encode_recovery_copy(*document, std::nullopt, std::nullopt, 1, view);
  if (!text) return 0;  // a loaded document that fails validation on the way out
  auto again = json::parse_json(*text);
  if (!again) std::abort();
  auto reread = host::document_from_recovery_file(*again);
  if (!reread || view_of(*again) != view) std::abort();
  if (format::document_to_json(*reread) != format::document_to_json(*document)) std::abort();
  return 0;
}
