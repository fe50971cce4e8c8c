/*
 * Checks document settings against fixed limits before they are accepted. Each validate function
 * reads its argument without changing it and answers an empty Check on success, or a refusal
 * carrying an error kind and, for some settings, a text for the user. Checking stops at the first
 * broken rule, so the order of the tests decides what is reported. Element formats and title lines
 * share one set of indent rules but refuse under different kinds.
 */
#include "brevane/format/settings_validation.hpp"

#include <cstddef>
#include <cstdint>

#include "brevane/core/page_bands.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/element_validation.hpp"
#include "validation_text.hpp"

namespace brevane::format {

using validation_text::Check;
using validation_text::refuse;

namespace {

// Counted in code points, not bytes: 80 two-byte characters take 160 bytes and still pass.
constexpr std::size_t max_watermark_length = 80;
// These limits are inclusive. The spacing limits are also spelled out in the refusal texts below,
// so a change here needs the same change there.
constexpr std::uint32_t max_element_spacing = 9;
constexpr std::uint32_t max_title_line_spacing = 60;
constexpr std::uint32_t max_target_pages = 1000;

constexpr std::string_view bad_indent =
    "indents must be 0 to 8.5 inches from the left edge of the page";
constexpr std::string_view narrow_column =
    "the right indent must be at least an inch right of the left indent";

// The indent rules shared by element format overrides and title lines; each
// indent alone first, then the pair. Answers the failing rule's text, or an
// empty view.
std::string_view indent_fault(const std::optional<double>& left,
                              const std::optional<double>& right) {
  // An unset indent skips its rules, and a lone one is not compared with any default. With left
  // 1.5, right 2.5 passes and right 2.25 is too narrow.
  if (left && !validation_text::is_valid_indent(*left)) return bad_indent;
  if (right && !validation_text::is_valid_indent(*right)) return bad_indent;
  // Both are finite here, so the difference is too; exactly one inch passes.
  if (left && right && !(*right - *left >= 1)) return narrow_column;
  return {};
}

Check check_element_format(const core::ElementFormat& format) {
  if (std::string_view fault = indent_fault(format.left_indent, format.right_indent);
      !fault.empty()) {
    return refuse(DocumentErrorKind::ElementSettings, fault);
  }
  // Either side can break this rule, and both share one text.
  if ((format.space_before && *format.space_before > max_element_spacing) ||
      (format.space_after && *format.space_after > max_element_spacing)) {
    return refuse(DocumentErrorKind::ElementSettings, "spacing must be 0 to 9 lines");
  }
  // The ends pass: 1 and 3 are both accepted.
  if (format.line_spacing && (*format.line_spacing < 1 || *format.line_spacing > 3)) {
    return refuse(DocumentErrorKind::ElementSettings, "line spacing must be 1 to 3");
  }
  return {};
}

// The margins check reads each comparison positively, so a NaN anywhere
// makes its rule false.
bool margins_hold(const core::PageMargins& m) {
  // The header and footer distances are bounded by their own margin, so a header of 0.75 passes
  // with a top of 1 but fails with a top of 0.5.
  return m.top >= 0.5 && m.top <= 3 && m.bottom >= 0.5 && m.bottom <= 3 && m.header >= 0.25 &&
         m.header <= m.top && m.footer >= 0.25 && m.footer <= m.bottom;
}

}  // namespace

Check validate_watermark(std::string_view watermark) {
  if (core::code_point_count(watermark) > max_watermark_length ||
      !validation_text::is_trimmed(watermark) ||
      validation_text::has_control_character(watermark)) {
    return refuse(DocumentErrorKind::Watermark);
  }
  return {};
}

Check validate_element_formats(const core::ElementFormatOverrides& overrides) {
  // The map is keyed by element type, so it iterates in element type order.
  for (const auto& [type, format] : overrides) {
    // The refusal does not say which element type it came from.
    if (Check checked = check_element_format(format); !checked) return checked;
  }
  return {};
}

Check validate_title_lines(std::span<const core::TitleLine> lines) {
  for (const core::TitleLine& line : lines) {
    if (validation_text::contains_line_break_or_nul(line.text)) {
      return refuse(DocumentErrorKind::TitleLine, "each line holds one line of text");
    }
    if (std::string_view fault = indent_fault(line.left_indent, line.right_indent);
        !fault.empty()) {
      return refuse(DocumentErrorKind::TitleLine, fault);
    }
    if (line.space_before > max_title_line_spacing) {
      return refuse(DocumentErrorKind::TitleLine, "spacing must be 0 to 60 lines");
    }
    // The length is handed over in code points, so style ranges are measured in those and not in
    // bytes. A refusal keeps the kind validate_text_styles gave it.
    if (!line.styles.empty()) {
      if (Check checked = validate_text_styles(line.styles, core::code_point_count(line.text));
          !checked) {
        return checked;
      }
    }
  }
  return {};
}

// No target is valid; a target of 0 is refused, while 1 and 1000 pass.
Check validate_target_length(const std::optional<std::uint32_t>& target_pages) {
  if (target_pages && (*target_pages < 1 || *target_pages > max_target_pages)) {
    return refuse(DocumentErrorKind::TargetLength);
  }
  return {};
}

// When both bands are bad, only the header is reported.
Check validate_page_bands(const core::PageBand& header, const core::PageBand& footer) {
  if (!core::page_band_is_valid(header)) {
    return refuse(DocumentErrorKind::HeaderFooter,
                  "header parts must be one line of at most 100 characters");
  }
  if (!core::page_band_is_valid(footer)) {
    return refuse(DocumentErrorKind::HeaderFooter,
                  "footer parts must be one line of at most 100 characters");
  }
  return {};
}

Check validate_margins(const core::PageMargins& margins) {
  if (!margins_hold(margins)) return refuse(DocumentErrorKind::Margins);
  return {};
}

}  // namespace brevane::format
