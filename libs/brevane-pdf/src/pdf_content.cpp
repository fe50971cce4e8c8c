/*
 * Translates drawing operations into PDF operators and records the fonts and pictures they need.
 * write_content visits the operations in order with one ContentWriter, which appends to a single
 * string and marks the ResourceUse as it goes. The writer remembers the last font set, because
 * show_text needs that face and size with each piece of text. The naming functions also supply the
 * keys of the resource dictionary, so a change to them reaches both sides at once.
 */
#include "pdf_content.hpp"

#include "brevane/pdf/pdf_objects.hpp"
#include "show_text.hpp"

namespace brevane::pdf {

ResourceUse no_resources_used(const PdfDocument& document) {
  ResourceUse use;
  use.glyphs.resize(document.fonts.size());
  use.fonts.assign(document.fonts.size(), false);
  use.images.assign(document.images.size(), false);
  return use;
}

// Numbers are one-based, so font index 0 gives "F1". The differing first letters keep embedded and
// standard faces from sharing a name.
std::string font_resource_name(const FontFace& face) {
  if (const auto* id = std::get_if<FontId>(&face)) return "F" + std::to_string(id->index + 1);
  return "C" + std::to_string(static_cast<int>(std::get<StandardFont>(face)) + 1);
}

char win_ansi_byte(char32_t c) {
  if (c == U'\t') return ' ';
  // In these ranges the byte equals the code point, so U+00E9 becomes 0xE9. Other characters need
  // the table, where U+20AC becomes 0x80.
  if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The characters WinAnsiEncoding places in 0x80–0x9F.
  static constexpr std::pair<char32_t, unsigned char> extra[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  for (const auto& [code, byte] : extra) {
    if (code == c) return static_cast<char>(byte);
  }
  return '?';
}

namespace {

// Lives for one write_content call. The face starts out empty each time, so a font set on one page
// does not carry over to the next.
struct ContentWriter {
  std::string& out;
  const PdfDocument& document;
  ResourceUse& use;
  FallbackFaces& fallback;
  TextShaper& shaper;
  std::optional<FontFace> face;
  double size = 12;

  void number(double value) {
    append_number(out, value);
    out.push_back(' ');
  }
  void numbers(std::initializer_list<double> values) {
    for (double v : values) number(v);
  }

  void path(std::span<const PathPoint> points) {
    // m for the first point, then l per point and c per two control points
    // with their end point; a control point without its partners is left
    // out rather than written as a broken segment.
    for (std::size_t i = 0; i < points.size();) {
      const PathPoint& p = points[i];
      if (i == 0) {
        numbers({p.x, p.y});
        out += "m\n";
        ++i;
      } else if (p.control && i + 2 < points.size() && points[i + 1].control &&
                 !points[i + 2].control) {
        const PathPoint& c2 = points[i + 1];
        const PathPoint& e = points[i + 2];
        numbers({p.x, p.y, c2.x, c2.y, e.x, e.y});
        out += "c\n";
        // A curve uses up three points. If points 1 and 2 are controls and 3 is not, m takes point
        // 0, c takes points 1 to 3, and i moves on to 4.
        i += 3;
      } else {
        if (!p.control) {
          numbers({p.x, p.y});
          out += "l\n";
        }
        ++i;
      }
    }
  }

  void operator()(const op::Marker& m) {
    out.push_back('/');
    out += m.name;
    out += " MP\n";
  }
  void operator()(const op::SaveState&) { out += "q\n"; }
  void operator()(const op::RestoreState&) { out += "Q\n"; }
  void operator()(const op::BeginText&) { out += "BT\n"; }
  void operator()(const op::EndText&) { out += "ET\n"; }
  void operator()(const op::SetFont& f) {
    if (const auto* id = std::get_if<FontId>(&f.face)) {
      // Returning before anything changes leaves the earlier face and size in force, in line with
      // the stream, which gets no Tf either.
      if (id->index >= document.fonts.size()) return;
      use.fonts[id->index] = true;
    } else {
      use.standard_fonts[static_cast<std::size_t>(std::get<StandardFont>(f.face))] = true;
    }
    face = f.face;
    size = f.size;
    out.push_back('/');
    out += font_resource_name(f.face);
    out.push_back(' ');
    number(f.size);
    out += "Tf\n";
  }
  void operator()(const op::ShowText& t) {
    if (!face) return;
    TextState state{out, document, use, fallback, shaper, *face, size};
    show_text(state, t.text);
  }
  void operator()(const op::SetTextPosition& p) {
    // Td moves relative to the start of the current line, so the values act as a position in the
    // text object only directly after BT.
    numbers({p.x, p.y});
    out += "Td\n";
  }
  void operator()(const op::SetTextMatrix& m) {
    numbers({m.a, m.b, m.c, m.d, m.e, m.f});
    out += "Tm\n";
  }
  void operator()(const op::SetFillColour& c) {
    numbers({c.red, c.green, c.blue});
    out += "rg\n";
  }
  void operator()(const op::SetOutlineColour& c) {
    numbers({c.red, c.green, c.blue});
    out += "RG\n";
  }
  void operator()(const op::SetLineWidth& w) {
    number(w.width);
    out += "w\n";
  }
  void operator()(const op::Translate& t) {
    // An identity matrix with an offset. It is combined with the current matrix and so lasts until
    // the enclosing state is restored.
    out += "1 0 0 1 ";
    numbers({t.x, t.y});
    out += "cm\n";
  }
  // Style 0 is a mitred join here, and a butt cap in the next operator.
  void operator()(const op::SetLineJoin&) { out += "0 j\n"; }
  void operator()(const op::SetLineCap&) { out += "0 J\n"; }
  void operator()(const op::Line& line) {
    if (line.points.empty()) return;
    path(line.points);
    if (line.closed) out += "h\n";
    out += "S\n";
  }
  void operator()(const op::Rectangle& r) {
    numbers({r.x, r.y, r.width, r.height});
    out += "re\n";
    switch (r.paint) {
      case Paint::fill:
        out += r.non_zero ? "f\n" : "f*\n";
        break;
      case Paint::stroke:
        out += "S\n";
        break;
      case Paint::clip:
        // W only marks the path for clipping. The n ends the path without painting, which is when
        // the clip takes effect.
        out += r.non_zero ? "W n\n" : "W* n\n";
        break;
      case Paint::fill_stroke:
        out += r.non_zero ? "B\n" : "B*\n";
        break;
    }
  }
  // The rings form one path that is painted once, so under the even-odd rule a ring inside another
  // cuts a hole.
  void operator()(const op::Polygon& polygon) {
    bool any = false;
    for (const auto& ring : polygon.rings) {
      if (ring.empty()) continue;
      path(ring);
      out += "h\n";
      any = true;
    }
    if (!any) return;
    const bool stroke = polygon.paint == Paint::fill_stroke || polygon.paint == Paint::stroke;
    if (stroke) {
      out += polygon.non_zero ? "b\n" : "b*\n";
    } else {
      out += polygon.non_zero ? "f\n" : "f*\n";
    }
  }
  void operator()(const op::Image& image) {
    for (std::size_t i = 0; i < document.images.size(); ++i) {
      const PdfImage& picture = document.images[i];
      if (picture.resource_id != image.resource_id) continue;
      use.images[i] = true;
      out += "q\n";
      // PDF draws a picture into a unit square, so the matrix carries its full size: 200 pixels at
      // a scale of 0.5 come out 100 units wide. The q and Q around it keep the scaling from later
      // operations.
      numbers({picture.width * static_cast<double>(image.scale_x), 0, 0,
               picture.height * static_cast<double>(image.scale_y), image.x, image.y});
      out += "cm\n/";
      out += picture.resource_id;
      out += " Do\nQ\n";
      return;
    }
  }
};

}  // namespace

std::string fallback_resource_name(std::size_t index) {
  return "B" + std::to_string(index + 1);
}

void write_content(std::string& out, std::span<const PdfOp> operations, const PdfDocument& document,
                   ResourceUse& use, FallbackFaces& fallback, TextShaper& shaper) {
  ContentWriter writer{out, document, use, fallback, shaper, std::nullopt, 12};
  // The writer is passed as an lvalue, so the face and size set by one operation are still there
  // for the next.
  for (const PdfOp& operation : operations) std::visit(writer, operation);
}

}  // namespace brevane::pdf
