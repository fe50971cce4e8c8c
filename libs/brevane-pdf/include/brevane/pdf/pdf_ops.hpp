#pragma once
/// Pages as drawing operations: every renderer describes a page as an
/// ordered list of `PdfOp` in points, origin at the bottom-left corner, y
/// growing upwards, and `assemble_pdf` writes each operation as its
/// content-stream operator (noted on each variant).

#include <string>
#include <variant>
#include <vector>

#include "brevane/core/settings.hpp"
#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// A point of a path; `control` marks a cubic Bézier control point (two
/// control points and the following point make one segment).
struct PathPoint {
  float x = 0;
  float y = 0;
  bool control = false;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

/// How a rectangle or polygon is painted.
enum class Paint { fill, stroke, clip, fill_stroke };

namespace op {

/// "/name MP": a marked-content point.
struct Marker {
  std::string name;
  friend bool operator==(const Marker&, const Marker&) = default;
};
/// "q"
struct SaveState {
  friend bool operator==(const SaveState&, const SaveState&) = default;
};
/// "Q"
struct RestoreState {
  friend bool operator==(const RestoreState&, const RestoreState&) = default;
};
/// "BT"
struct BeginText {
  friend bool operator==(const BeginText&, const BeginText&) = default;
};
/// "ET"
struct EndText {
  friend bool operator==(const EndText&, const EndText&) = default;
};
/// "Tf"
struct SetFont {
  FontFace face;
  float size = 12;
  friend bool operator==(const SetFont&, const SetFont&) = default;
};
/// "TJ" with the text's glyphs.
struct ShowText {
  std::string text;
  friend bool operator==(const ShowText&, const ShowText&) = default;
};
/// "Td"
struct SetTextPosition {
  float x = 0;
  float y = 0;
  friend bool operator==(const SetTextPosition&, const SetTextPosition&) = default;
};
/// "Tm"
struct SetTextMatrix {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  friend bool operator==(const SetTextMatrix&, const SetTextMatrix&) = default;
};
/// "rg": colours text and filled shapes.
struct SetFillColour {
  float red = 0, green = 0, blue = 0;
  friend bool operator==(const SetFillColour&, const SetFillColour&) = default;
};
/// "RG": colours lines, stroked rectangles and polygon outlines.
struct SetOutlineColour {
  float red = 0, green = 0, blue = 0;
  friend bool operator==(const SetOutlineColour&, const SetOutlineColour&) = default;
};
/// "w"
struct SetLineWidth {
  float width = 1;
  friend bool operator==(const SetLineWidth&, const SetLineWidth&) = default;
};
/// "0 j" (miter joins).
struct SetLineJoin {
  friend bool operator==(const SetLineJoin&, const SetLineJoin&) = default;
};
/// "0 J" (butt caps).
struct SetLineCap {
  friend bool operator==(const SetLineCap&, const SetLineCap&) = default;
};
/// "m", "l" or "c" per point, "h" when closed, "S".
struct Line {
  std::vector<PathPoint> points;
  bool closed = false;
  friend bool operator==(const Line&, const Line&) = default;
};
/// "re", then "f", "S" or "W n" (starred for even-odd winding).
struct Rectangle {
  float x = 0, y = 0, width = 0, height = 0;
  Paint paint = Paint::fill;
  bool non_zero = true;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};
/// Each ring "m"/"l"/"c" and "h", then "f" or "b" (starred for even-odd).
struct Polygon {
  std::vector<std::vector<PathPoint>> rings;
  Paint paint = Paint::fill;
  bool non_zero = true;
  friend bool operator==(const Polygon&, const Polygon&) = default;
};
/// "1 0 0 1 x y cm": later coordinates count from (x, y), until the
/// RestoreState that matches the SaveState before it.
struct Translate {
  float x = 0;
  float y = 0;
  friend bool operator==(const Translate&, const Translate&) = default;
};
/// "q", "cm", "Do", "Q": a registered picture with its lower-left corner at
/// (x, y), one picture pixel one point before scaling (72 dpi).
struct Image {
  std::string resource_id;
  float x = 0, y = 0;
  float scale_x = 1, scale_y = 1;
  friend bool operator==(const Image&, const Image&) = default;
};

}  // namespace op

/// One drawing operation.
using PdfOp =
    std::variant<op::Marker, op::SaveState, op::RestoreState, op::BeginText, op::EndText,
                 op::SetFont, op::ShowText, op::SetTextPosition, op::SetTextMatrix,
                 op::SetFillColour, op::SetOutlineColour, op::SetLineWidth, op::SetLineJoin,
                 op::SetLineCap, op::Line, op::Rectangle, op::Polygon, op::Image, op::Translate>;

/// The marker a renderer places between a page's background and its
/// content; the watermark goes right after the first one.
inline constexpr std::string_view content_marker = "BrevaneContent";

/// One finished page: its operations in drawing order and its paper size in
/// millimetres. Its media, trim and crop boxes are the paper in points.
struct PdfPage {
  std::vector<PdfOp> operations;
  float width_mm = 0;
  float height_mm = 0;
};

/// The page measurements of one export.
struct PageGeometry {
  /// Text rows between the top and bottom margins, at least 1.
  std::uint32_t lines_per_page = 1;
  /// Paper size in points and millimetres.
  float width = 0;
  float height = 0;
  float width_mm = 0;
  float height_mm = 0;
  /// Top margin, header distance and footer distance in points.
  float top = 0;
  float header = 0;
  float footer = 0;
};

/// The geometry of pages laid out with `settings`.
PageGeometry page_geometry(const core::DocumentSettings& settings);

}  // namespace brevane::pdf
