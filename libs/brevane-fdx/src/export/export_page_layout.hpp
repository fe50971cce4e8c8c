#pragma once
/// The four root sections made from settings alone: `PageLayout`,
/// `MoresAndContinueds`, `SceneNumberOptions` and `Watermarking`. Each writer
/// builds its section new, or patches the kept one, setting only what it
/// owns and leaving every other attribute and child as kept.

#include <optional>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Margins in points, sentence breaking, and the page size.
XmlElement write_page_layout(const core::DocumentSettings& settings,
                             std::optional<XmlElement> kept);

/// The (MORE) and (CONT'D) rules and the CONTINUED lines.
XmlElement write_mores_and_continueds(const core::DocumentSettings& settings,
                                      std::optional<XmlElement> kept);

/// Where scene numbers print.
XmlElement write_scene_number_options(const core::DocumentSettings& settings,
                                      std::optional<XmlElement> kept);

/// The watermark as the first run of the section's paragraph.
XmlElement write_watermarking(const core::DocumentSettings& settings,
                              std::optional<XmlElement> kept);

}  // namespace brevane::fdx
