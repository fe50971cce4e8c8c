#pragma once
/// FDX beats into the Beat Board: `ListItem`s of type "Beat" become beats,
/// placed where a "Beat" board of `DisplayBoards` puts them or else in a row,
/// and "PeerLink" items joining two of them become connections. List items
/// of other kinds are named in the report.

#include <optional>
#include <span>
#include <unordered_set>

#include "brevane/core/beat_board.hpp"
#include "brevane/fdx/import_report.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The first attribute `name` read as a UUID, when it is the id of one of
/// `beats`.
std::optional<core::Uuid> read_beat_reference(std::span<const XmlAttribute> attributes,
                                              const std::unordered_set<core::Uuid>& beats,
                                              std::string_view name);

/// The board of the root's first ListItems; an empty board without one.
core::BeatBoard import_beat_board(const XmlElement& root, FdxImportReport& report);

}  // namespace brevane::fdx
