/*
 * Writes glyph codes and pen movements as PDF text operators appended to the text state's `out`.
 * Two levels may be open at once, an array and within it a string: a number ends the string, while
 * a new source, a new rise or marked content ends the array first, since operators cannot stand
 * inside one. `written_` remembers the font and scaling last put in the stream, and `run_` the
 * source of the open array. After the last glyph, finish() has to be called to close the array and
 * undo rise and scaling.
 */
#include "glyph_writer.hpp"

#include <cmath>

#include "brevane/pdf/pdf_objects.hpp"
#include "pdf_content.hpp"

namespace brevane::pdf {

namespace {

using Kind = GlyphSource::Kind;

void append_hex8(std::string& out, std::uint8_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out.push_back(digits[value >> 4]);
  out.push_back(digits[value & 15]);
}

void append_utf16_hex(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF would make malformed UTF-16. Above the BMP a pair is
  // written: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c >= 0x10000) {
    append_hex16(out, static_cast<std::uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
    append_hex16(out, static_cast<std::uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  } else {
    append_hex16(out, static_cast<std::uint16_t>(c));
  }
}

}  // namespace

GlyphWriter::GlyphWriter(TextState& state)
    : s_(state), standard_(!std::holds_alternative<FontId>(state.face)) {}

void GlyphWriter::glyph(const GlyphSource& source, std::uint16_t value, double width,
                        double advance, double dx, double dy) {
  // The rise goes first because changing it closes the array that open() then starts anew.
  rise(dy * s_.size / 1000);
  open(source);
  if (dx != 0) number(-dx);
  code(source, value);
  // Numbers in a TJ array move the pen left, so dx is written negated. With dx 50, width 600 and
  // advance 500, back is 150 and the pen ends at 50 + 600 - 150 = 500. Anything under 0.005 would
  // round to zero in number().
  const double back = dx + width - advance;
  if (std::fabs(back) >= 0.005) number(back);
}

void GlyphWriter::move(double thousandths) {
  if (thousandths == 0) return;
  // Horizontal scaling also stretches TJ numbers, so the move needs an array at 100 percent; the
  // font stays as it was.
  if (!array_ || run_.scale != 100) {
    GlyphSource plain = array_ ? run_ : written_;
    plain.scale = 100;
    close_array();
    select(plain);
    run_ = plain;
    s_.out.push_back('[');
    array_ = true;
  }
  number(-thousandths);
}

void GlyphWriter::begin_actual_text(std::u32string_view text) {
  close_array();
  s_.out += "/Span <</ActualText <FEFF";
  for (char32_t c : text) append_utf16_hex(s_.out, c);
  s_.out += ">>> BDC\n";
}

void GlyphWriter::end_actual_text() {
  close_array();
  s_.out += "EMC\n";
}

void GlyphWriter::finish() {
  close_array();
  rise(0);
  select(GlyphSource{});
}

bool GlyphWriter::standard(const GlyphSource& source) const {
  return source.kind == Kind::own && standard_;
}

void GlyphWriter::open(const GlyphSource& source) {
  if (array_ && source == run_) return;
  close_array();
  select(source);
  run_ = source;
  s_.out.push_back('[');
  array_ = true;
}

void GlyphWriter::code(const GlyphSource& source, std::uint16_t value) {
  // A standard face's bytes are gathered and written as one literal string.
  if (standard(source)) {
    string_ = true;
    bytes_.push_back(static_cast<char>(value));
    return;
  }
  if (!string_) s_.out.push_back('<');
  string_ = true;
  if (source.kind == Kind::box) {
    append_hex8(s_.out, static_cast<std::uint8_t>(value));
  } else {
    append_hex16(s_.out, value);
  }
}

void GlyphWriter::close_string() {
  if (!string_) return;
  // This looks at `run_`, so a string has to be closed before `run_` takes another source.
  if (standard(run_)) {
    append_literal_string(s_.out, bytes_);
    bytes_.clear();
  } else {
    s_.out.push_back('>');
  }
  string_ = false;
}

void GlyphWriter::close_array() {
  if (!array_) return;
  close_string();
  s_.out += "] TJ\n";
  array_ = false;
}

void GlyphWriter::number(double value) {
  close_string();
  s_.out.push_back(' ');
  append_number(s_.out, std::round(value * 100) / 100);
  s_.out.push_back(' ');
}

void GlyphWriter::rise(double points) {
  if (points == rise_) return;
  close_array();
  append_number(s_.out, points);
  s_.out += " Ts\n";
  rise_ = points;
}

void GlyphWriter::select(const GlyphSource& next) {
  if (next.kind != written_.kind || next.font != written_.font) {
    s_.out.push_back('/');
    switch (next.kind) {
      case Kind::own:
        s_.out += font_resource_name(s_.face);
        break;
      case Kind::fallback:
        s_.out += fallback_resource_name(next.font);
        break;
      case Kind::box:
        s_.out += box_resource_name;
        break;
    }
    s_.out.push_back(' ');
    append_number(s_.out, s_.size);
    s_.out += " Tf\n";
  }
  if (next.scale != written_.scale) {
    append_number(s_.out, next.scale);
    s_.out += " Tz\n";
  }
  written_ = next;
}

}  // namespace brevane::pdf
