#pragma once
/// The `DisplayBoards` section: the Beat board with every beat's place and
/// size and a 60 by 20 box centred between the two beats of each connection,
/// and the Story Map board with one lane per outline layer (two or three)
/// holding the beats whose list items carry a layer.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "brevane/fdx/xml_tree.hpp"
#include "export/export_context.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {

/// The beats to place on the Story Map, in board order: each beat id with
/// the first layer 1 to 3 a `SubordinateTo` of its list item names.
std::vector<std::pair<std::string, std::uint8_t>> beat_outline_levels(
    const FdxExportContext& context, const std::map<core::Uuid, BeatPageGoal>& goals);

/// A board coordinate as a whole number, halves away from zero; never "-0".
std::string board_whole(double value);

/// The section; with `kept`, its Beat board is refilled in place and its
/// Story Map board patched only when the Story Map changed.
XmlElement write_story_map(const FdxExportContext& context, std::optional<XmlElement> kept);

}  // namespace brevane::fdx
