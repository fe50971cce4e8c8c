#pragma once
/// Export side of FDX text: the number forms attributes are written in, the
/// attribute order written elements share, and the `Text` runs that carry a
/// paragraph's character formatting, revision passes and breakdown tags.
///
/// Character positions of the document's ranges count code points; a run is
/// a stretch of code points that agree in every property a run carries.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/character_styles.hpp"
#include "brevane/core/element.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// One run written with breakdown tags: its TagNumber and the items marking it.
struct FdxTagRun {
  std::uint32_t number = 0;
  std::vector<core::Uuid> item_ids;
};

/// The tag numbering of one export, shared by the paragraphs and TagData.
struct FdxTagRegistry {
  /// In writing order.
  std::vector<FdxTagRun> tag_runs;
  /// TagNumber values of kept paragraphs written back unchanged.
  std::set<std::uint32_t> kept_numbers;
  std::uint32_t next_number = 1;
};

/// Inches with exactly two decimals, an exact tie going to the even digit
/// (7.375 gives "7.38", 0.125 gives "0.12").
std::string fdx_inches(double inches);

/// Inches as whole points (× 72), halves away from zero, saturating at the
/// 64-bit range; "0" for not-a-number.
std::string fdx_points(double inches);

/// A whole number clamped into the signed 64-bit range (NaN gives 0).
std::int64_t saturating_round(double value);

/// "Yes" or "No".
std::string_view fdx_flag(bool flag);

/// Stable sort of the attributes by name, then value, both as bytes.
void sort_xml_attributes(XmlElement& element);

/// Appends `child` as the element's last child.
void append_xml_child(XmlElement& parent, XmlElement child);

/// AdornmentStyle 0, Font "Courier Final Draft", RevisionID 0, Size 12.
std::vector<XmlAttribute> default_font_attributes();

/// One `Text` run: the font attributes, Style (when there are font attributes
/// or style words), Color and Background, sorted; the text as its content.
XmlElement write_text_run(std::string_view text, const core::CharacterStyle& style,
                          std::span<const XmlAttribute> font);

/// The runs of `text`, never empty. With a registry the tag marks are
/// written as TagNumbers drawn from it; without one they are not looked at.
std::vector<XmlElement> write_styled_runs(std::string_view text,
                                          std::span<const core::TextStyle> styles,
                                          std::span<const core::RevisionMark> revisions,
                                          std::span<const XmlAttribute> font,
                                          FdxTagRegistry* registry = nullptr,
                                          std::span<const core::TagMark> tags = {});

}  // namespace brevane::fdx
