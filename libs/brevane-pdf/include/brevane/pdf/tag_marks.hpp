#pragma once
/// Breakdown tags made visible in a script PDF: each tag mark of an element
/// becomes a highlight run whose value names the tag category's shape and
/// colour ("tag-mark:circle:#d9534f"), which `draw_page_line` draws as that
/// shape around the tagged words. A category marked with a plain highlight
/// becomes an ordinary highlight in its colour.

#include "brevane/core/document.hpp"

namespace brevane::pdf {

/// A copy of `document` with its tag marks turned into highlight runs; tags
/// whose item or category is unknown are left out.
core::BrevaneDocument apply_tag_marks(const core::BrevaneDocument& document);

}  // namespace brevane::pdf
