#pragma once
/// The page renderer of printing, over Poppler and cairo: a PDF opened from
/// memory, its page sizes, one page drawn as RGBA pixels for a preview, and
/// chosen pages (with blank sides between them) drawn into a new PDF for
/// the printer.
///
/// The PDF comes from our own writer, but it is read as outside data: its
/// size is capped, and page sizes that are not finite and positive are
/// refused where they would size a drawing. None of these functions may be
/// entered by two threads for the same document; the print lock sees to it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The largest PDF the renderer opens.
inline constexpr std::size_t max_raster_pdf_bytes = std::size_t{512} << 20;

/// The widest preview drawn, in pixels.
inline constexpr std::uint32_t max_preview_width = 2400;

/// The tallest preview drawn, in pixels (four times the widest): a page
/// whose shape asks for more is refused rather than allocated.
inline constexpr std::uint32_t max_preview_height = 4 * max_preview_width;

/// A page's size in points, as the PDF gives it.
struct PageSize {
  float width = 0;
  float height = 0;
};

/// An open PDF document; it owns its bytes, which the renderer reads in
/// place for as long as the document is open. Moving keeps it open;
/// destruction closes it.
struct RasterDocument {
  struct Handle;
  std::shared_ptr<Handle> handle;
};

/// Opens `bytes` as a PDF; none when they are too large or no PDF the
/// renderer can read.
std::optional<RasterDocument> open_raster_document(std::vector<std::uint8_t> bytes);

/// The number of pages (0 for none).
std::uint32_t raster_page_count(const RasterDocument& document);

/// The size of page `index` (counted from 0); none when the page cannot be
/// loaded.
std::optional<PageSize> raster_page_size(const RasterDocument& document, std::uint32_t index);

/// Why a preview was not drawn.
enum class PreviewError : std::uint8_t { page_unreadable, not_drawn };

/// Page `index` drawn on white at `width` × `height` pixels: rows from the
/// top, each pixel R, G, B, 255.
core::Result<std::vector<std::uint8_t>, PreviewError> render_page_rgba(
    const RasterDocument& document, std::uint32_t index, std::uint32_t width, std::uint32_t height);

/// One side of a printed sheet: a page of the document, or blank.
struct SheetSide {
  std::optional<std::uint32_t> page;
  friend bool operator==(const SheetSide&, const SheetSide&) = default;
};

/// A PDF with one page per side, in order: each page of the document drawn
/// at its own size at 100 %, each blank side empty at the size of the side
/// before it (the first page's size when it comes first). A page that
/// cannot be loaded becomes an empty side. Fails with a message when the
/// drawing cannot be made.
core::Result<std::vector<std::uint8_t>> render_sheets(const RasterDocument& document,
                                                      const std::vector<SheetSide>& sides,
                                                      const std::vector<PageSize>& sizes);

}  // namespace brevane::host
