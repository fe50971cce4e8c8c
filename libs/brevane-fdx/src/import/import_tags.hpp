#pragma once
/// FDX breakdown data (`TagData`: categories, tag definitions, numbered
/// tags) into the document's breakdown, and the `TagNumber` of each text
/// run into tag marks on the elements. Categories named like a built-in one
/// are that one; others become categories of their own.

#include <vector>

#include "brevane/core/breakdown.hpp"
#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Reads the root's first TagData and sets the tags of the elements whose
/// tagged runs fit their display text. Names of items and categories lose
/// their control characters and outer white space, so each is one line.
core::Breakdown import_tag_data(const XmlElement& root,
                                std::vector<core::ScreenplayElement>& elements);

}  // namespace brevane::fdx
