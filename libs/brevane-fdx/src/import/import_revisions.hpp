#pragma once
/// The FDX `Revisions` section into the document's revision settings: the
/// passes the marked text and the active pass need, with their names,
/// dates, marks and colours, and the display settings. Runs after the script
/// body, whose runs gave the elements their revision marks.

#include <cstdint>
#include <optional>
#include <set>
#include <span>

#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Reads the wanted `Revision` children of `revisions` from `cursor` on and
/// gives the next pass, or none at the end. A child is wanted when a mark
/// names its ID, or it is the active pass in revision mode.
std::optional<core::RevisionSet> next_revision_set(const XmlElement& revisions, std::size_t& cursor,
                                                   const std::set<std::uint32_t>& marked,
                                                   bool revision_mode,
                                                   std::optional<std::uint32_t> active_set);

/// The revision record for a file with root `root` whose script gave
/// `elements`. Every mark names a pass afterwards: marked numbers that no
/// `Revision` describes get the pass Final Draft's colour order gives them,
/// also when the file has no `Revisions` at all, and of two passes with one
/// ID the first is kept.
core::Revisions import_revision_settings(const XmlElement& root,
                                         std::span<const core::ScreenplayElement> elements);

}  // namespace brevane::fdx
