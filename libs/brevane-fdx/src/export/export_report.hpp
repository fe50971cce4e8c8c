#pragma once
/// What an FDX file cannot carry: one fixed text per kind of content the
/// document holds and the file has no place for, in a fixed order.

#include <string>
#include <vector>

#include "brevane/core/document.hpp"

namespace brevane::fdx {

/// Appends the text of each kind of content `document` holds that FDX
/// cannot carry, each at most once, in the order of the kinds.
void collect_left_out(const core::BrevaneDocument& document, std::vector<std::string>& left_out);

}  // namespace brevane::fdx
