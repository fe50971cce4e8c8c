#pragma once
/// The `ListItems` section: each Beat Board beat as a "Beat" item with its
/// title, colour and text, and the page goal an outline item gives it as a
/// "PageGoal" `SubordinateTo`; each connection as a "PeerLink" item. Beats
/// and connections unchanged since the import go back from their kept XML.

#include <map>
#include <optional>

#include "brevane/core/beat_board.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "export/export_context.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {

/// The beat's item; the same input gives the same element every time.
XmlElement write_beat_list_item(const FdxExportContext& context, const core::Beat& beat,
                                const std::map<core::Uuid, BeatPageGoal>& goals);

/// The section; with `kept`, its other items stay first and its beats and
/// links are written anew.
XmlElement write_list_items(const FdxExportContext& context, std::optional<XmlElement> kept);

}  // namespace brevane::fdx
