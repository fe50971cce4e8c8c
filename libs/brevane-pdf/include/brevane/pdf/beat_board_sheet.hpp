#pragma once
/// The Beat Board sheet: the document's board (group frames, beat cards with
/// their pictures, connection arrows) on landscape pages. A board that fits
/// the drawing area at a scale of at least 0.45 is centred on one page at a
/// scale of at most 0.75; a larger one is cut into tiles drawn at 0.45, one
/// page per tile that some beat or group overlaps.
///
/// Tiles are found from the items, never by walking the whole grid, so a
/// board of any extent costs time in proportion to its items; a board whose
/// tiles would make more than `max_beat_board_pages` pages is refused.
/// Rectangles with coordinates that are not finite numbers are left out.

#include <cstdint>
#include <vector>

#include "brevane/core/beat_board.hpp"
#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The most pages one Beat Board sheet may take.
inline constexpr std::uint32_t max_beat_board_pages = 1000;

/// One page of the sheet: the board point (origin_x, origin_y) is drawn at
/// the page point (left, top), board units scaled by `scale`.
struct BoardTile {
  double origin_x = 0;
  double origin_y = 0;
  double left = 0;
  double top = 0;
  double scale = 1;
  /// The tile's size in board units.
  double width = 0;
  double height = 0;
};

/// The tiles of `board` on landscape pages of `geometry`'s paper, in page
/// order (rows from the top, columns from the left); `beat_board_too_large`
/// past `max_beat_board_pages`.
core::Result<std::vector<BoardTile>, PdfExportError> beat_board_tiles(const core::BeatBoard& board,
                                                                      const PageGeometry& geometry);

/// The pages of the document's board, which has a beat or a group; its
/// pictures are registered with `pdf`.
core::Result<std::vector<PdfPage>, PdfExportError> render_beat_board_pages(
    const core::BrevaneDocument& document, const PageGeometry& geometry, const FontSet& fonts,
    PdfDocument& pdf);

}  // namespace brevane::pdf
