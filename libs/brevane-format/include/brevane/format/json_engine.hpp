#pragma once
/// The record code of this library speaks the JSON engine's vocabulary
/// throughout (values, reading rules, record forms, writers), so its names
/// are brought into `brevane::format` once, here, instead of qualifying every
/// use. Code outside the format library names them as `json::…`.

namespace brevane::json {}

namespace brevane::format {
using namespace brevane::json;
}  // namespace brevane::format
