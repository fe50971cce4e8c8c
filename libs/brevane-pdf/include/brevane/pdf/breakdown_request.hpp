#pragma once
/// Reading the breakdown sheets request (`BreakdownRequest`, the "breakdown"
/// of the PDF export options) from the JSON value the page sends. Keys are
/// camelCase; "sheets" and each box's "name" are required, every other key
/// defaults to empty (a box's "mark" to highlight). A key given twice, a
/// value of the wrong type or an unknown mark name fails with the JSON
/// reader's message; records also read from arrays in declared order.

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/pdf/export_options.hpp"

namespace brevane::pdf {

/// Reads a whole request into `out` (left unchanged on failure).
json::ReadResult read_breakdown_request(const json::JsonValue& value, BreakdownRequest& out);

}  // namespace brevane::pdf
