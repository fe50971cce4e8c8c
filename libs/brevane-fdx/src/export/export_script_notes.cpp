/*
 * Builds the ScriptNotes section from the document's notes and the XML kept from an import.
 * write_script_notes first parses the kept XML of the notes and the unplaced ones, to learn where
 * new Ids can start. It then turns each note's two anchor points into Content positions, patches
 * the kept element or makes a new one, and adds the unplaced notes last. The position index must
 * describe the Content of the same export, or the ranges would point at other text.
 */
#include "export/export_script_notes.hpp"

#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

#include "brevane/core/colors.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "export/export_element_settings.hpp"
#include "export/export_text_runs.hpp"
#include "fdx_values.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

// Reads the XML texts stored under the round-trip key of the document's extra fields. A missing
// field or one of another type gives an empty result, while a single entry that is no string or
// does not parse is skipped and the rest are still read.
std::vector<XmlElement> unplaced_notes(const core::BrevaneDocument& document) {
  std::vector<XmlElement> notes;
  const json::JsonValue* value =
      document.extra_fields ? document.extra_fields->find(round_trip_key) : nullptr;
  const json::JsonObject* kept = value ? value->as_object() : nullptr;
  const json::JsonValue* list = kept ? kept->find("unplaced_notes") : nullptr;
  if (!list || !list->as_array()) return notes;
  for (const json::JsonValue& item : *list->as_array()) {
    if (!item.as_string()) continue;
    if (auto parsed = parse_xml_document(*item.as_string())) notes.push_back(std::move(*parsed));
  }
  return notes;
}

// An Id attribute as a whole number: an optional "+" and digits, fitting
// in 64 bits.
std::optional<std::uint64_t> note_number(const XmlElement& note) {
  const auto text = xml_attribute(note, "Id");
  if (!text) return std::nullopt;
  std::string_view digits = *text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // An empty text and a lone "+" both end here.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication, which would wrap silently. 18446744073709551615 still
    // passes; with a last digit of 6 the bound is 1844674407370955160, the value so far is
    // 1844674407370955161, and the Id is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// Adds the length of the text before the point to the position where its element starts. An
// element the index does not hold has no position.
std::optional<std::uint64_t> content_position(const core::NotePoint& point,
                                              const ContentPositionIndex& positions) {
  const auto entry = positions.find(point.element_id);
  if (entry == positions.end()) return std::nullopt;
  const std::string& text = entry->second.second;
  std::uint64_t units = 0;
  std::size_t at = 0;
  // The offset counts code points but the result counts UTF-16 units, where a code point from
  // 0x10000 up takes two: with U+1F600 as second character, offset 2 adds 1 + 2 = 3. An offset
  // past the end stops at the end of the text.
  for (std::uint64_t k = 0; k < point.offset && at < text.size(); ++k) {
    units += core::next_code_point(text, at) >= 0x10000 ? 2 : 1;
  }
  return entry->second.first + units;
}

void write_note_text(XmlElement& note, std::string_view text) {
  note.children.clear();
  const std::vector<XmlAttribute> font = {
      {"AdornmentStyle", "0"}, {"Font", "Arial"}, {"RevisionID", "0"}, {"Size", "12"}};
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    // On the last line `end` is npos, and substr cuts the oversized length to what is left. An
    // empty text therefore gives one paragraph without a run, and a trailing line feed adds such a
    // paragraph at the end.
    const std::string_view line = text.substr(start, end - start);
    XmlElement paragraph = new_formatted_paragraph("Left", 0, 0, 0);
    if (!line.empty()) append_xml_child(paragraph, write_text_run(line, {}, font));
    append_xml_child(note, std::move(paragraph));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

std::string fdx_note_timestamp(std::chrono::system_clock::time_point time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch());
  const std::time_t since = seconds.count() < 0 ? 0 : static_cast<std::time_t>(seconds.count());
  std::tm parts{};
  // gmtime_r fills the local `parts` and not a buffer shared between threads.
  gmtime_r(&since, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
  return text;
}

XmlElement write_script_notes(const core::BrevaneDocument& document, std::optional<XmlElement> kept,
                              const ContentPositionIndex& positions, std::string_view timestamp) {
  const core::Project& project = document.project;
  std::vector<XmlElement> unplaced = unplaced_notes(document);
  std::vector<std::optional<XmlElement>> kept_xml;
  // Raised past the readable Ids of kept and unplaced notes before a new note is written: with 3
  // and 7 among them, the first new Id is 8.
  std::uint64_t next_id = 1;
  const auto count_id = [&](const XmlElement& note) {
    if (auto id = note_number(note); id && *id >= next_id) next_id = *id + 1;
  };
  for (const core::TovikNote& note : project.notes) {
    // Notes without kept XML add an empty entry too, because the loop below reads this list by the
    // index of the note.
    kept_xml.push_back(kept_record_xml(note.extra_fields));
    if (kept_xml.back()) count_id(*kept_xml.back());
  }
  for (const XmlElement& note : unplaced) count_id(note);

  XmlElement section = kept ? std::move(*kept) : XmlElement{"ScriptNotes", {}, {}};
  // The section keeps its attributes; its notes are all written anew from the document and the
  // unplaced list.
  section.children.clear();
  const std::string writer(core::trim_white_space(project.metadata.author));
  for (std::size_t n = 0; n < project.notes.size(); ++n) {
    const core::TovikNote& note = project.notes[n];
    const auto from = content_position(note.anchor.from, positions);
    const auto to = content_position(note.anchor.to, positions);
    // A note with an anchor outside the Content, or with its end before its start, is left out.
    // Equal positions are accepted and give a range such as "12,12".
    if (!from || !to || *from > *to) continue;
    bool changed = true;
    XmlElement element;
    if (kept_xml[n]) {
      element = std::move(*kept_xml[n]);
      // The signature stored with the note is compared with one computed from its present state,
      // which tells an edited note from an untouched one.
      changed = preserved_fdx_text(note.extra_fields, "signature") != note_signature(note);
    } else {
      // `changed` is still true for a new note, so the block below adds its colour and text.
      element = XmlElement{"ScriptNote",
                           {{"DateModified", std::string(timestamp)},
                            {"DateTime", std::string(timestamp)},
                            {"Id", std::to_string(next_id++)},
                            {"Name", ""},
                            {"RefId", core::format_uuid(note.id)},
                            {"Type", ""},
                            {"WriterName", writer}},
                           {}};
    }
    // Renewed for unchanged notes too, since edits elsewhere in the script shift the positions.
    set_xml_attribute_owned(element, "Range", std::to_string(*from) + "," + std::to_string(*to));
    if (changed) {
      const auto hex = note.color ? core::named_color_hex(*note.color) : std::nullopt;
      const auto colour = hex ? fdx_colour(*hex) : std::nullopt;
      if (colour) {
        set_xml_attribute(element, "Color", *colour);
      } else {
        // Without this, a kept note whose colour was taken away would still show the old one.
        remove_xml_attribute(element, "Color");
      }
      // DateTime of a kept note stays, so its first date survives the change.
      set_xml_attribute(element, "DateModified", timestamp);
      write_note_text(element, note.text);
    }
    if (element.attributes.size() >= 2) sort_xml_attributes(element);
    append_xml_child(section, std::move(element));
  }
  for (XmlElement& note : unplaced) append_xml_child(section, std::move(note));
  return section;
}

}  // namespace brevane::fdx
