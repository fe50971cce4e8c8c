#pragma once
/// Three small FDX option sections: MoresAndContinueds (continuation lines
/// and CONT'D), Watermarking (the watermark text) and CastList (the order
/// of the cast list). Each leaves its setting as it was when its source is
/// missing.

#include <string>
#include <vector>

#include "brevane/core/settings.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The report text of a watermark over 80 characters.
inline constexpr std::string_view watermark_too_long_text =
    "The watermark text is too long for Brevane and is left off.";

/// DialogueBreaks and SceneBreaks into `continuations`.
void read_continuations(const XmlElement& root, core::Continuations& continuations);

/// The DynamicContent text, its white space runs made single blanks and its
/// control characters dropped, into `watermark` when at most 80 characters;
/// a longer one adds `watermark_too_long_text` to `changed`.
void read_watermark(const XmlElement& root, std::string& watermark,
                    std::vector<std::string>& changed);

/// SortOption into `order`.
void read_cast_list_order(const XmlElement& root, core::CastListOrder& order);

}  // namespace brevane::fdx
