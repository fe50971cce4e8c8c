#pragma once
/// The rules over the document settings and the title page that
/// `validate_document` runs: the watermark, the element format overrides,
/// the title-page lines as written, the target length, the header and
/// footer bands, and the margins.
///
/// Each answers nothing or the first rule that fails, as the
/// `DocumentError` of its group; nothing is changed. Lengths count code
/// points; lengths in inches must be finite numbers.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "brevane/core/element_format.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// At most 80 code points, trimmed, no control character (`Watermark`).
/// The empty text passes.
core::Result<void, DocumentError> validate_watermark(std::string_view watermark);

/// The overrides in element type order; in each, only the fields present
/// take part, in this order (`ElementSettings` with the rule's text):
/// indents finite and 0 to 8.5 inches; with both indents present, the right
/// at least an inch right of the left; spacing before and after at most 9;
/// line spacing 1, 2 or 3. A single indent is not compared with the
/// built-in value of the other.
core::Result<void, DocumentError> validate_element_formats(
    const core::ElementFormatOverrides& overrides);

/// Line by line: the text holds no NUL, line feed or carriage return; the
/// indents, where present, follow the override rules; the space before is
/// at most 60 lines (all `TitleLine`); then the line's styles by
/// `validate_text_styles` over its text (`TextStyle`).
core::Result<void, DocumentError> validate_title_lines(std::span<const core::TitleLine> lines);

/// A target length, when set, of 1 to 1000 pages (`TargetLength`).
core::Result<void, DocumentError> validate_target_length(
    const std::optional<std::uint32_t>& target_pages);

/// The header, then the footer, pass `page_band_is_valid` (`HeaderFooter`,
/// naming the band that failed).
core::Result<void, DocumentError> validate_page_bands(const core::PageBand& header,
                                                      const core::PageBand& footer);

/// Top and bottom 0.5 to 3 inches, the header 0.25 inches to the top
/// margin, the footer 0.25 inches to the bottom margin (`Margins`). A value
/// that is not a number fails.
core::Result<void, DocumentError> validate_margins(const core::PageMargins& margins);

}  // namespace brevane::format
