/*
 * Lays a beat board out on one landscape page when it fits, or over a grid of tiles, and draws
 * each page. beat_board_tiles measures the finite rectangles of beats and groups, then picks one
 * scaled page or the tiles that items touch. render_beat_board_pages gets those tiles first,
 * prepares the pictures, and gives each tile its own TileDrawer. The drawer maps board units, with
 * y growing downwards, to page points, with y growing upwards, and gathers operations in its page
 * until they are moved out. Board coordinates may be huge or not finite, so they are filtered or
 * cut before they become floats.
 */
#include "brevane/pdf/beat_board_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_images.hpp"
#include "brevane/pdf/script_pdf.hpp"
#include "brevane/pdf/sheet_text.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

// Points per board unit on a tiled board, and also the threshold: a board whose fitting scale is
// at least 0.45 stays on one page.
constexpr double tiled_scale = 0.45;

struct Area {
  double left = 36;
  double bottom = 36;
  double width = 0;
  double height = 0;
  double top = 0;
};

// The page lies on its side, so the paper's height gives the width here. Paper of 612 by 792 gives
// a width of 720, a height of 516 and a top of 552; the 60 points above the top leave space for
// the title.
Area drawing_area(const PageGeometry& geometry) {
  const double wp = geometry.width;
  const double hp = geometry.height;
  return {36, 36, hp - 72, wp - 96, wp - 60};
}

// The sums are tested too, because two finite numbers can add up to infinity and the far edges are
// used as much as the corners.
bool finite(const core::BoardRect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
         std::isfinite(r.height) && std::isfinite(r.x + r.width) && std::isfinite(r.y + r.height);
}

// Starts inside out, with minimums above maximums, so the first finite rectangle sets all four
// edges and an untouched value can be recognised.
struct Bounds {
  double min_x = std::numeric_limits<double>::infinity();
  double min_y = std::numeric_limits<double>::infinity();
  double max_x = -std::numeric_limits<double>::infinity();
  double max_y = -std::numeric_limits<double>::infinity();

  void add(const core::BoardRect& r) {
    if (!finite(r)) return;
    min_x = std::min(min_x, r.x);
    min_y = std::min(min_y, r.y);
    max_x = std::max(max_x, r.x + r.width);
    max_y = std::max(max_y, r.y + r.height);
  }
};

Bounds board_bounds(const core::BeatBoard& board) {
  Bounds bounds;
  for (const core::Beat& beat : board.beats) bounds.add(beat.rect);
  for (const core::BeatGroup& group : board.groups) bounds.add(group.rect);
  if (!(bounds.min_x <= bounds.max_x) || !(bounds.min_y <= bounds.max_y)) {
    return Bounds{0, 0, 0, 0};  // nothing finite: an empty box at the origin
  }
  return bounds;
}

// Adds the tiles that `r` overlaps (strictly) to `tiles`, keyed (row,
// column); false once the sheet would need more than the most pages.
//
// A rectangle with no width or height (or one whose size vanishes beside
// huge coordinates) lying on a tile edge overlaps nothing under the strict
// test; it counts for the tile holding its top-left corner instead, so that
// a board of such items still gets a page. The tiles are counted with
// integers: past 2^53, adding one to a double index no longer moves it.
bool add_tiles(const core::BoardRect& r, const Bounds& bounds, double tw, double th, double columns,
               double rows, std::set<std::pair<double, double>>& tiles) {
  if (!finite(r)) return true;
  // An item of no width on the board's far edge floors to one tile past the last when that edge is
  // also a tile edge, so the index is held to the last column; rows work alike.
  const double c_lo = std::min(columns - 1, std::max(0.0, std::floor((r.x - bounds.min_x) / tw)));
  const double r_lo = std::min(rows - 1, std::max(0.0, std::floor((r.y - bounds.min_y) / th)));
  // A far edge exactly on a tile edge belongs to the earlier tile. With tiles 1600 units wide, a
  // rectangle from 1600 to 3200 has c_lo 1 and ceil(2) - 1 = 1, so it takes column 1 alone.
  const double c_hi =
      std::max(c_lo, std::min(columns - 1, std::ceil((r.x + r.width - bounds.min_x) / tw) - 1));
  const double r_hi =
      std::max(r_lo, std::min(rows - 1, std::ceil((r.y + r.height - bounds.min_y) / th) - 1));
  const double count = (c_hi - c_lo + 1) * (r_hi - r_lo + 1);
  // Tested before the casts and the loop, so an enormous rectangle is refused at once; the negated
  // comparison refuses NaN as well.
  if (!(count <= max_beat_board_pages)) return false;  // also a board wider than a double
  const auto across = static_cast<std::uint32_t>(c_hi - c_lo + 1);
  const auto down = static_cast<std::uint32_t>(r_hi - r_lo + 1);
  for (std::uint32_t row = 0; row < down; ++row) {
    for (std::uint32_t column = 0; column < across; ++column) {
      // The set drops tiles that other items have already claimed, so the limit counts distinct
      // pages.
      tiles.emplace(r_lo + row, c_lo + column);
      if (tiles.size() > max_beat_board_pages) return false;
    }
  }
  return true;
}

// Colour helpers: `c` when it reads, else the fallback.
RgbColour colour_or(const std::optional<std::string>& text, RgbColour fallback) {
  if (!text) return fallback;
  return parse_colour_rgb(*text).value_or(fallback);
}

// Mixes `c` with white: an amount of 1 keeps the colour and 0 gives white. A channel of 0.53 at
// 0.08 becomes 1 - 0.47 * 0.08, about 0.96.
RgbColour tint(RgbColour c, float amount) {
  return {1 - (1 - c.red) * amount, 1 - (1 - c.green) * amount, 1 - (1 - c.blue) * amount};
}

op::SetFillColour fill(RgbColour c) {
  return {c.red, c.green, c.blue};
}
op::SetOutlineColour outline(RgbColour c) {
  return {c.red, c.green, c.blue};
}

// Rounds down to a count of characters or lines. Negative values and NaN become 0, and the cap of
// a million keeps the cast in range.
std::uint32_t whole(double value) {
  if (!(value >= 0)) return 0;
  return value > 1e6 ? 1'000'000u : static_cast<std::uint32_t>(std::floor(value));
}

struct Point {
  double x = 0;
  double y = 0;
};

// Page coordinates are written as single-precision numbers. Board items far
// off the tile (a beat spanning 1e300 units, a connection to one) would make
// them infinite, so everything drawn is cut to this reach, far beyond any
// page, where a float is still exact to a tenth of a point; what lies wholly
// beyond it cannot show and is left out.
constexpr double page_reach = 1e6;

double within_reach(double value) {
  if (value > page_reach) return page_reach;
  return value >= -page_reach ? value : -page_reach;  // NaN goes to the edge too
}

// NaN fails both comparisons and so counts as out of reach, while within_reach moves it to the
// edge.
bool in_reach(double value) {
  return value >= -page_reach && value <= page_reach;
}

// Cuts the segment p1–p2 to the square of `page_reach` around the page
// origin (Liang–Barsky); false when no part of it lies inside.
bool cut_to_reach(Point& p1, Point& p2) {
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  // The difference of two finite coordinates can still overflow, and no share of the segment could
  // be computed from it.
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  double t0 = 0;
  double t1 = 1;
  // Narrows the visible share t0 to t1 against one side of the square: p is the movement towards
  // that side, q the distance left to it. A p of 0 runs parallel, so the sign of q decides alone.
  // A negative p is coming in and raises t0; a positive one is going out and lowers t1. From x = 0
  // to 4e6, the right side gives t1 = 1e6 / 4e6 = 0.25.
  const auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, p1.x + page_reach) || !edge(dx, page_reach - p1.x) ||
      !edge(-dy, p1.y + page_reach) || !edge(dy, page_reach - p1.y)) {
    return false;
  }
  // p1 is overwritten before p2 is computed, so both ends are measured from this copy. The clamp
  // then takes off what rounding leaves beyond the edge.
  const Point start = p1;
  p1 = {within_reach(start.x + t0 * dx), within_reach(start.y + t0 * dy)};
  p2 = {within_reach(start.x + t1 * dx), within_reach(start.y + t1 * dy)};
  return true;
}

// Draws one tile's page.
struct TileDrawer {
  // Apart from the tile and the page, the members are references, so the board, fonts, maps and
  // area must outlive the drawer.
  const core::BeatBoard& board;
  const FontSet& fonts;
  const std::unordered_map<core::Uuid, PdfImageRef>& images;
  const std::unordered_map<core::Uuid, const core::Beat*>& beats;
  const Area& area;
  BoardTile tile;
  PdfPageBuilder page;

  double s() const { return tile.scale; }
  // Maps a board point to the page. With the tile's origin at (0, 0), left 36, top 552 and scale
  // 0.45, the point (100, 200) lands at (81, 462).
  Point at(double bx, double by) const {
    return {tile.left + (bx - tile.origin_x) * s(), tile.top - (by - tile.origin_y) * s()};
  }
  // The page rectangle of `r`: top-left corner, width and height.
  struct PageRect {
    double x, top, width, height;
  };
  PageRect place(const core::BoardRect& r) const {
    const Point p = at(r.x, r.y);
    return {p.x, p.y, r.width * s(), r.height * s()};
  }
  // True when `r`, widened by `margin` units, can show on this tile.
  bool shows(double x0, double y0, double x1, double y1, double margin) const {
    return x0 - margin < tile.origin_x + tile.width && x1 + margin > tile.origin_x &&
           y0 - margin < tile.origin_y + tile.height && y1 + margin > tile.origin_y;
  }
  bool shows(const core::BoardRect& r) const {
    return finite(r) && shows(r.x, r.y, r.x + r.width, r.y + r.height, 20);
  }

  void add(PdfOp operation) { page.operations.push_back(std::move(operation)); }
  // The rectangle cut to the page reach, so its visible part is unchanged.
  void rectangle(const PageRect& r, Paint paint) {
    // The edges are cut first and the size is their difference, because cutting the width itself
    // would move the far edge. A rectangle from -3e6 to 100 becomes one from -1e6 to 100.
    const double left = within_reach(r.x);
    const double bottom = within_reach(r.top - r.height);
    add(op::Rectangle{static_cast<float>(left), static_cast<float>(bottom),
                      static_cast<float>(within_reach(r.x + r.width) - left),
                      static_cast<float>(within_reach(r.top) - bottom), paint});
  }
  void text(double size, double x, double y, std::string_view line) {
    // A line of text cannot be shortened like a stroke, so a starting point out of reach drops it
    // whole.
    if (line.empty() || !in_reach(x) || !in_reach(y)) return;
    draw_text(page, fonts.regular, static_cast<float>(size), static_cast<float>(x),
              static_cast<float>(y), line);
  }
  // Opens a saved state that draw must close with RestoreState, or the clip would stay in force
  // for what follows.
  void clip() {
    add(op::SaveState{});
    add(op::Rectangle{static_cast<float>(area.left), static_cast<float>(area.bottom),
                      static_cast<float>(area.width), static_cast<float>(area.height),
                      Paint::clip});
  }

  // Draws two layers, one on each side of the content marker: the group and beat backgrounds, then
  // outlines, connections and text. The backgrounds all lie under the second layer, so a later
  // beat's background cannot hide an earlier beat's text.
  void draw(std::string_view title) {
    text(11, 36, area.top + 13, title);  // Wp − 47 = area top + 13
    clip();
    for (const core::BeatGroup& group : board.groups) {
      if (!shows(group.rect)) continue;
      add(fill(tint(colour_or(group.color, {0.53f, 0.56f, 0.60f}), 0.08f)));
      rectangle(place(group.rect), Paint::fill);
    }
    for (const core::Beat& beat : board.beats) {
      if (!shows(beat.rect)) continue;
      add(fill(tint(colour_or(beat.color, {1, 1, 1}), 0.14f)));
      rectangle(place(beat.rect), Paint::fill);
    }
    add(op::SetFillColour{0, 0, 0});
    add(op::RestoreState{});
    add(op::Marker{std::string(content_marker)});
    // The first clip ended with its RestoreState, so the second layer needs its own.
    clip();
    for (const core::BeatGroup& group : board.groups) {
      if (shows(group.rect)) draw_group(group);
    }
    // Set once for all connections: draw_connection changes fill colours but not the outline, and
    // draw_group may have left its own outline colour behind.
    add(op::SetOutlineColour{0.45f, 0.45f, 0.45f});
    add(op::SetLineWidth{1});
    for (const core::BeatConnection& connection : board.connections) draw_connection(connection);
    for (const core::Beat& beat : board.beats) {
      if (shows(beat.rect)) draw_beat(beat);
    }
    add(op::SetFillColour{0, 0, 0});
    add(op::RestoreState{});
  }

  void draw_group(const core::BeatGroup& group) {
    const RgbColour c = colour_or(group.color, {0.53f, 0.56f, 0.60f});
    const PageRect r = place(group.rect);
    add(outline(tint(c, 0.55f)));
    add(op::SetLineWidth{1});
    rectangle(r, Paint::stroke);
    // Ten units of padding on both sides, and 0.6 of the text size for a character. The scale
    // cancels out: a group 200 units wide has space for 180 / 8.4, so 21 characters, on any tile.
    const std::uint32_t chars = whole((r.width - 20 * s()) / (14 * s() * 0.6));
    const std::string label = truncate_with_dots(core::upper_case(group.name), chars);
    add(op::SetFillColour{c.red * 0.6f, c.green * 0.6f, c.blue * 0.6f});
    text(14 * s(), r.x + 10 * s(), r.top - 10 * s() - 11.2 * s(), label);
  }

  void draw_connection(const core::BeatConnection& connection) {
    const auto from = beats.find(connection.from);
    const auto to = beats.find(connection.to);
    // A connection with an end that is not on the board is left out.
    if (from == beats.end() || to == beats.end()) return;
    const core::BoardRect& a = from->second->rect;
    const core::BoardRect& b = to->second->rect;
    if (!finite(a) || !finite(b)) return;
    const Point c1{a.x + a.width / 2, a.y + a.height / 2};
    const Point c2{b.x + b.width / 2, b.y + b.height / 2};
    const Point d{c2.x - c1.x, c2.y - c1.y};
    // The share of the centre line inside a box of half sizes (hw, hh).
    const auto inside = [&](double hw, double hh) {
      // t is where the centre line leaves the box, by its side or by its top or bottom, whichever
      // comes first. With centres 300 units apart across and a half width of 100 it is 1/3.
      // Starting from 1 also covers equal centres, where neither division takes place.
      double t = 1;
      if (d.x != 0) t = std::min(t, hw / std::abs(d.x));
      if (d.y != 0) t = std::min(t, hh / std::abs(d.y));
      return t;
    };
    const double t1 = inside(a.width / 2, a.height / 2);
    const double t2 = inside(b.width / 2, b.height / 2);
    const Point start{c1.x + d.x * t1, c1.y + d.y * t1};
    const Point end{c2.x - d.x * t2, c2.y - d.y * t2};
    const double length = std::hypot(d.x, d.y);
    // The label lies level even on a steep line, and is drawn only if shorter than the line, so it
    // reaches less than half the centre distance to either side. The margin keeps the connection
    // on tiles where just the label shows.
    if (!shows(std::min(start.x, end.x), std::min(start.y, end.y), std::max(start.x, end.x),
               std::max(start.y, end.y), length / 2 + 40)) {
      return;
    }
    const Point p1 = at(start.x, start.y);
    const Point p2 = at(end.x, end.y);
    // Only these copies are cut. The arrow and the label use the true ends, so a far-off end does
    // not shift them.
    Point shown_from = p1;
    Point shown_to = p2;
    if (!cut_to_reach(shown_from, shown_to)) return;
    add(op::Line{{{static_cast<float>(shown_from.x), static_cast<float>(shown_from.y)},
                  {static_cast<float>(shown_to.x), static_cast<float>(shown_to.y)}},
                 false});
    const double l = std::hypot(p2.x - p1.x, p2.y - p1.y);
    // The arrow is at least 4.2 points long, so it stays visible at small scales; a line shorter
    // than its arrow gets none.
    const double arrow = std::max(s(), 0.6) * 7;
    if (l >= arrow && l > 0 && in_reach(p2.x) && in_reach(p2.y)) {
      add(op::SetFillColour{0.45f, 0.45f, 0.45f});
      // u points along the line and `side` across it at half the arrow's length, which makes the
      // head as wide as it is long.
      const Point u{(p2.x - p1.x) / l, (p2.y - p1.y) / l};
      const Point base{p2.x - u.x * arrow, p2.y - u.y * arrow};
      const Point side{arrow / 2 * u.y, arrow / 2 * -u.x};
      add(op::Polygon{
          {{{static_cast<float>(p2.x), static_cast<float>(p2.y)},
            {static_cast<float>(base.x + side.x), static_cast<float>(base.y + side.y)},
            {static_cast<float>(base.x - side.x), static_cast<float>(base.y - side.y)}}},
          Paint::fill});
    }
    const std::string label = truncate_with_dots(core::trim_white_space(connection.label), 30);
    const double f = 12 * s();
    // The width is estimated at 0.6 of the text size for each code point, and the line must be
    // over 16 points longer. At scale 0.45, ten characters take 32.4 points and need a line of
    // more than 48.4.
    const double width = static_cast<double>(core::code_point_count(label)) * f * 0.6;
    if (label.empty() || !(l > width + 16)) return;
    // Each end is halved before adding, so the sum of two huge coordinates cannot overflow.
    const Point m{p1.x / 2 + p2.x / 2, p1.y / 2 + p2.y / 2};
    if (!in_reach(m.x) || !in_reach(m.y)) return;
    // A white patch hides the line behind the label and must be painted before the text.
    add(op::SetFillColour{1, 1, 1});
    add(op::Rectangle{static_cast<float>(m.x - width / 2 - 2), static_cast<float>(m.y - 0.45 * f),
                      static_cast<float>(width + 4), static_cast<float>(1.1 * f), Paint::fill});
    add(op::SetFillColour{0.3f, 0.3f, 0.3f});
    text(f, m.x - width / 2, m.y - 0.25 * f, label);
  }

  void draw_beat(const core::Beat& beat) {
    const PageRect r = place(beat.rect);
    // The lowest baseline allowed, ten units above the box's lower edge.
    const double bottom = r.top - r.height + 10 * s();
    const std::optional<RgbColour> colour =
        beat.color ? parse_colour_rgb(*beat.color) : std::nullopt;
    add(outline(colour ? tint(*colour, 0.8f) : RgbColour{0.6f, 0.6f, 0.6f}));
    add(op::SetLineWidth{0.9f});
    rectangle(r, Paint::stroke);
    add(op::SetFillColour{0, 0, 0});

    const double inner = r.width - 20 * s();
    // For a beat 210 units wide, the inner 190 units give 190 / 8.4, so 22 title characters, and
    // 190 / 7.2, so 26 body characters. A box narrower than its padding gives 0 for both.
    const std::uint32_t title_chars = whole(inner / (14 * s() * 0.6));
    const std::uint32_t body_chars = whole(inner / (12 * s() * 0.6));
    std::string_view title = core::trim_white_space(beat.title);
    if (title.empty()) title = "Untitled beat";
    double b = r.top - 10 * s() - 11.2 * s();
    const double x = r.x + 10 * s();
    for (const std::string& line : wrap_and_clip(title, title_chars, 2)) {
      // A box too low for its title gets no body or picture either, since those would lie lower
      // still.
      if (b < bottom) return;
      text(14 * s(), x, b, line);
      b -= 14 * s() * 1.15;
    }
    b -= 12 * s() * 0.3;
    const double room = std::floor((b - bottom) / (12 * s() * 1.2) + 1);
    add(op::SetFillColour{0.25f, 0.25f, 0.25f});
    for (const std::string& line : wrap_and_clip(beat.body, body_chars, whole(room))) {
      text(12 * s(), x, b, line);
      b -= 12 * s() * 1.2;
    }
    if (!beat.image_id) return;
    const auto picture = images.find(*beat.image_id);
    if (picture == images.end() || picture->second.width == 0 || picture->second.height == 0) {
      return;
    }
    // b is now the baseline the next line would use, so 0.8 of the text size above it is where
    // that line's top would be; the picture starts there.
    const double top = b + 12 * s() * 0.8;
    const double room_below = top - bottom;
    if (room_below <= 0 || inner <= 0) return;
    const double pw = picture->second.width;
    const double ph = picture->second.height;
    // The smaller ratio keeps the proportions inside both limits. With 90 points across, 60 down
    // and a picture of 300 by 150, k is min(0.3, 0.4) = 0.3 and it is drawn 90 by 45. The zero
    // sizes turned away above would divide by zero here.
    const double k = std::min(inner / pw, room_below / ph);
    if (!in_reach(x) || !in_reach(top - k * ph) || !in_reach(k * std::max(pw, ph))) return;
    add(op::Image{picture->second.resource_id, static_cast<float>(x),
                  static_cast<float>(top - k * ph), static_cast<float>(k), static_cast<float>(k)});
  }
};

}  // namespace

core::Result<std::vector<BoardTile>, PdfExportError> beat_board_tiles(
    const core::BeatBoard& board, const PageGeometry& geometry) {
  const Area area = drawing_area(geometry);
  const Bounds bounds = board_bounds(board);
  // At least one unit each way, so an empty board or a single point does not divide by zero.
  const double ew = std::max(bounds.max_x - bounds.min_x, 1.0);
  const double eh = std::max(bounds.max_y - bounds.min_y, 1.0);
  // Capped at 0.75, so a small board is not blown up to fill the page. On 612 by 792 paper, a
  // board of 1200 by 900 gives min(0.6, 0.573) and stays on one page, while one 2000 wide gives
  // 0.36 and is tiled in two columns of 1600 units.
  const double fit = std::min({area.width / ew, area.height / eh, 0.75});
  std::vector<BoardTile> tiles;
  if (fit >= tiled_scale) {
    tiles.push_back({bounds.min_x, bounds.min_y, area.left + (area.width - ew * fit) / 2,
                     area.top - (area.height - eh * fit) / 2, fit, ew, eh});
    return tiles;
  }
  const double tw = area.width / tiled_scale;
  const double th = area.height / tiled_scale;
  const double columns = std::max(1.0, std::ceil(ew / tw));
  const double rows = std::max(1.0, std::ceil(eh / th));
  std::set<std::pair<double, double>> kept;
  for (const core::Beat& beat : board.beats) {
    if (!add_tiles(beat.rect, bounds, tw, th, columns, rows, kept)) {
      return core::fail(PdfExportError::beat_board_too_large);
    }
  }
  for (const core::BeatGroup& group : board.groups) {
    if (!add_tiles(group.rect, bounds, tw, th, columns, rows, kept)) {
      return core::fail(PdfExportError::beat_board_too_large);
    }
  }
  // The set is ordered by row and then column, so pages run left to right and then down. Tiles
  // that no item touches are not in it and get no page.
  for (const auto& [row, column] : kept) {
    tiles.push_back({bounds.min_x + column * tw, bounds.min_y + row * th, area.left, area.top,
                     tiled_scale, tw, th});
  }
  return tiles;
}

core::Result<std::vector<PdfPage>, PdfExportError> render_beat_board_pages(
    const core::BrevaneDocument& document, const PageGeometry& geometry, const FontSet& fonts,
    PdfDocument& pdf) {
  const core::BeatBoard& board = document.project.beat_board;
  auto tiles = beat_board_tiles(board, geometry);
  // Leaving here, before the pictures are prepared, means a board that is too large adds nothing
  // to `pdf`.
  if (!tiles) return core::fail(tiles.error());

  std::unordered_set<core::Uuid> shown;
  std::unordered_map<core::Uuid, const core::Beat*> beats;
  for (const core::Beat& beat : board.beats) {
    if (beat.image_id) shown.insert(*beat.image_id);
    // The pointers refer to beats inside `document`, which outlives the drawing. If two beats
    // share an id, emplace keeps the first, and connections go to that one.
    beats.emplace(beat.id, &beat);
  }
  const auto images = prepare_pdf_images(pdf, board.images, shown);

  const std::string title = core::upper_case(document_title(document)) + " - Beat Board";
  const Area area = drawing_area(geometry);
  std::vector<PdfPage> pages;
  pages.reserve(tiles->size());
  for (std::size_t i = 0; i < tiles->size(); ++i) {
    TileDrawer drawer{board, fonts, images, beats, area, (*tiles)[i], {{}, &fonts}};
    drawer.draw(tiles->size() == 1 ? title
                                   : title + " (" + std::to_string(i + 1) + " of " +
                                         std::to_string(tiles->size()) + ")");
    // Height is passed where the page's width goes, which turns the paper on its side to match
    // drawing_area.
    pages.push_back(
        PdfPage{std::move(drawer.page.operations), geometry.height_mm, geometry.width_mm});
  }
  return pages;
}

}  // namespace brevane::pdf
