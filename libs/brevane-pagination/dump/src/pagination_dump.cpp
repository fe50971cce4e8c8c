/*
 * Turns a finished pagination into JSON text. The outer object and page list are assembled by
 * hand, which puts each printed line on a text line of its own, while a compact writer appends
 * every line object to the same string. Lines keep their placement order, which need not be row
 * order.
 */
#include "brevane/pagination/pagination_dump.hpp"

#include <cmath>
#include <cstddef>

#include "brevane/json/json_write.hpp"

namespace brevane::pagination {
namespace {

// A length in points rounded to two decimals; whole numbers without a
// fraction, as a script reading the dump would write them.
void write_points(json::JsonWriter& writer, float points) {
  const double rounded = std::round(static_cast<double>(points) * 100) / 100;
  // The bound keeps the cast within 64 bits; infinities and NaN fail the test and go to `f64`.
  // 108.0 prints as 108, while 316.8f, held as about 316.79999, rounds to 316.8.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e15) {
    writer.i64(static_cast<std::int64_t>(rounded));
  } else {
    writer.f64(rounded);
  }
}

// Highlights stay out: the fuzz target requires equal dumps with and without an overlay.
void write_line(std::string& out, const PageLine& line) {
  json::JsonWriter writer(out, json::JsonStyle::compact);
  writer.begin_object();
  writer.key("row");
  writer.u64(line.row);
  writer.key("kind");
  // The enum's ordinals must match the order of the name table.
  writer.string(page_line_kind_names[static_cast<std::size_t>(line.kind)]);
  writer.key("element");
  writer.u64(line.element);
  writer.key("line");
  writer.u64(line.line);
  writer.key("text");
  writer.string(line.text);
  writer.key("x");
  write_points(writer, line.x);
  if (line.image) {
    writer.key("width");
    write_points(writer, line.image->width);
    writer.key("height");
    write_points(writer, line.image->height);
  }
  writer.end_object();
}

}  // namespace

std::string pagination_dump(const PaginatedScript& script) {
  std::string out =
      "{\"rows_per_page\": " + std::to_string(script.rows_per_page) + ", \"pages\": [\n";
  for (std::size_t p = 0; p < script.pages.size(); ++p) {
    out += "  {\"label\": ";
    // A page beyond the label list gets an empty label.
    json::append_json_string(out, p < script.labels.size() ? script.labels[p] : "");
    out += ", \"lines\": [";
    const std::vector<PageLine>& lines = script.pages[p];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out += i == 0 ? "\n    " : ",\n    ";
      write_line(out, lines[i]);
    }
    out += p + 1 < script.pages.size() ? "]},\n" : "]}\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace brevane::pagination
