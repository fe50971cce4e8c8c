/*
 * Turns the ScriptNote entries of an FDX document into notes anchored to screenplay elements. The
 * Range of a note counts UTF-16 units over the whole script, so each end is looked up in the text
 * index, converted to an element and a code point offset, and checked against the elements. The
 * index must therefore list its entries in the order of the elements, with rising start positions.
 * Notes that find no place are returned as XML text and counted in the report.
 */
#include "import/import_notes.hpp"

#include <algorithm>
#include <unordered_set>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "fdx_values.hpp"
#include "import/paragraph_import.hpp"
#include "signature/fdx_signature.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

std::optional<std::uint64_t> read_position(std::string_view text) {
  text = core::trim_white_space(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests for overflow before it can happen: with 1844674407370955161 read so far, a 5 still
    // fits into 64 bits and a 6 does not.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> read_range(const XmlElement& note) {
  const auto range = xml_attribute(note, "Range");
  if (!range) return std::nullopt;
  const std::size_t comma = range->find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto from = read_position(range->substr(0, comma));
  // A second comma in the range makes this part fail, since it is not a digit.
  const auto to = read_position(range->substr(comma + 1));
  if (!from || !to) return std::nullopt;
  return std::pair{*from, *to};
}

// The number of whole code points of `text` within its first `units` UTF-16
// code units.
std::uint64_t code_points_within(std::string_view text, std::uint64_t units) {
  std::uint64_t used = 0;
  std::uint64_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Code points from 0x10000 on take two UTF-16 units. If the limit falls between the two, the
    // code point is left out.
    const std::uint64_t width = core::next_code_point(text, pos) >= 0x10000 ? 2 : 1;
    if (used + width > units) break;
    used += width;
    ++count;
  }
  return count;
}

std::optional<core::NoteAnchor> place_note(const XmlElement& note,
                                           std::span<const core::ScreenplayElement> elements,
                                           const ScriptTextIndex& index) {
  const auto range = read_range(note);
  if (!range) return std::nullopt;
  const auto start = locate_script_position(index, range->first, false);
  // A range written backwards is treated as empty at its first position: 9,4 is read as 9,9.
  const auto end = locate_script_position(index, std::max(range->first, range->second), true);
  if (!start || !end || start->entry >= elements.size() || end->entry >= elements.size()) {
    return std::nullopt;
  }
  const core::ScreenplayElement& first = elements[start->entry];
  const core::ScreenplayElement& last = elements[end->entry];
  // The indexed text and the displayed text may differ in length, so offsets are kept within what
  // the element displays.
  std::uint64_t from = std::min<std::uint64_t>(start->offset, core::display_text_length(first));
  std::uint64_t to = std::min<std::uint64_t>(end->offset, core::display_text_length(last));
  // When both ends fall on the same spot of one element, the note is attached to the whole
  // element. An element without text still gives 0 to 0, which the next check turns down.
  if (start->entry == end->entry && from == to) {
    from = 0;
    to = core::display_text_length(first);
  }
  if (start->entry > end->entry || (start->entry == end->entry && from >= to)) return std::nullopt;
  core::NoteAnchor anchor{{first.id, from}, {last.id, to}};
  if (!core::anchored_text(elements, anchor)) return std::nullopt;
  return anchor;
}

}  // namespace

std::optional<ScriptPoint> locate_script_position(const ScriptTextIndex& index,
                                                  std::uint64_t position, bool end) {
  std::optional<std::size_t> found;
  // Searching from the back finds the last entry that begins before the position. An entry
  // beginning exactly there counts for a start but not for an end. With entries of five units at 0
  // and 6, position 6 is offset 0 of the second entry as a start, but offset 5 of the first as an
  // end.
  for (std::size_t i = index.size(); i-- > 0;) {
    const std::uint64_t start = index[i].second;
    if (end ? start < position : start <= position) {
      found = i;
      break;
    }
  }
  if (!found) {
    // No entry begins before 0, so an end at 0 needs its own answer.
    if (end && position == 0 && !index.empty()) return ScriptPoint{0, 0};
    return std::nullopt;
  }
  const std::string& text = index[*found].first;
  const std::uint64_t off = position - index[*found].second;
  const std::uint64_t units = utf16_length(text);
  // A start beyond the text of its entry lies in the gap before the next one and moves to the
  // beginning of that entry. An end in the gap is instead drawn back to the end of the text below.
  if (!end && off > units) {
    if (*found + 1 >= index.size()) return std::nullopt;
    return ScriptPoint{*found + 1, 0};
  }
  return ScriptPoint{*found, code_points_within(text, std::min(off, units))};
}

ScriptNotesImport import_script_notes(const XmlElement& root,
                                      std::span<const core::ScreenplayElement> elements,
                                      const ScriptTextIndex& index,
                                      std::vector<std::string>& kept) {
  ScriptNotesImport result;
  const XmlElement* section = xml_child(root, "ScriptNotes");
  if (!section) return result;
  std::unordered_set<core::Uuid> ids;
  for (const XmlNode& node : section->children) {
    if (!node.is_element() || node.element->name != "ScriptNote") continue;
    const XmlElement& element = *node.element;
    const auto anchor = place_note(element, elements, index);
    if (!anchor) {
      result.unplaced.push_back(xml_compact_text(element));
      continue;
    }
    core::TovikNote note;
    note.id = core::new_uuid_v4();
    if (const auto ref = xml_attribute(element, "RefId")) {
      // The first note with a given RefId keeps it; a repeated or unreadable one leaves the new id
      // in place, so ids stay distinct.
      if (auto parsed = core::parse_uuid(*ref); parsed && !ids.contains(*parsed)) note.id = *parsed;
    }
    ids.insert(note.id);
    note.anchor = *anchor;
    note.text = paragraphs_text(element.children);
    if (const auto color = xml_attribute(element, "Color")) note.color = colour_from_fdx(*color);
    json::JsonObject round_trip;
    round_trip.insert_or_assign("xml", xml_compact_text(element));
    // The signature is computed from the note, so id, anchor, text and colour must be set before
    // this line.
    round_trip.insert_or_assign("signature", note_signature(note));
    note.extra_fields = with_round_trip(note.extra_fields, std::move(round_trip));
    result.notes.push_back(std::move(note));
  }
  if (!result.unplaced.empty()) {
    const std::size_t count = result.unplaced.size();
    kept.push_back(std::to_string(count) + " ScriptNote" + (count == 1 ? "" : "s") +
                   " on text Brevane could not find");
  }
  return result;
}

}  // namespace brevane::fdx
