/*
 * Turns the page's JSON print request into a `PrintSettings` and a list of printers into JSON
 * text. Reading goes through one table that pairs each key with a reader writing straight into its
 * field, and the record is handed out only once the whole table has been read. Writing builds the
 * text by hand, with just the printer names going through JSON escaping.
 */
#include "printing/print_settings.hpp"

#include <array>
#include <utility>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {

namespace {

using json::Field;
using json::JsonValue;

// `read_enum` matches the request against this table, so a new `DuplexMode` needs a row here and a
// larger array size.
constexpr std::array<json::WireName<DuplexMode>, 3> duplex_names = {{
    {DuplexMode::off, "off"},
    {DuplexMode::long_edge, "long_edge"},
    {DuplexMode::short_edge, "short_edge"},
}};

const char* boolean_text(bool value) {
  return value ? "true" : "false";
}

}  // namespace

core::Result<PrintSettings> print_settings_from_value(const JsonValue& value) {
  PrintSettings out;
  // The rows keep the order in which `PrintSettings` declares its fields: an array is matched by
  // position, so swapping two rows would swap their values.
  json::ReadResult read = json::read_record(
      value, "PrintSettings",
      {
          {"job", Field::required, [&](const JsonValue& v) { return json::read_u64(v, out.job); }},
          {"printer", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.printer); }},
          {"copies", Field::required,
           [&](const JsonValue& v) { return json::read_u32(v, out.copies); }},
          {"collate", Field::required,
           [&](const JsonValue& v) { return json::read_bool(v, out.collate); }},
          {"pages", Field::required,
           [&](const JsonValue& v) { return json::read_list(v, out.pages, json::read_u32); }},
          {"duplex", Field::required,
           [&](const JsonValue& v) { return json::read_enum(v, duplex_names, out.duplex); }},
          {"color", Field::required,
           [&](const JsonValue& v) { return json::read_bool(v, out.color); }},
          {"title", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.title); }},
      },
      {.accepts_array = true});
  // A failed read may already have filled some fields; the partial record is dropped and only the
  // error leaves.
  if (!read) return core::fail(std::move(read).error());
  return out;
}

std::string printer_list_json(const std::vector<PrinterInfo>& printers) {
  std::string out = "[";
  for (std::size_t i = 0; i < printers.size(); ++i) {
    const PrinterInfo& printer = printers[i];
    if (i > 0) out += ',';
    out += "{\"name\":";
    json::append_json_string(out, printer.name);
    out += std::string(",\"isDefault\":") + boolean_text(printer.is_default);
    out += std::string(",\"duplex\":") + boolean_text(printer.duplex);
    out += std::string(",\"color\":") + boolean_text(printer.color);
    out += '}';
  }
  out += ']';
  return out;
}

}  // namespace brevane::host
