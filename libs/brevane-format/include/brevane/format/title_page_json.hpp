#pragma once
/// JSON forms of the title page (`TitlePage`) and its lines as written
/// (`TitleLine`), and of the alignment that title lines share with the
/// element formats.
///
/// Three ways in and one way out:
/// - from a parsed value (`read_title_page`, `title_page_from_value`): the
///   document file and the documents that arrive with commands;
/// - from JSON text (`title_page_from_json`): readers that stream their own
///   text, such as the preview cache. It reads members in text order, so it
///   can refuse a key given twice, and every message ends with the place;
/// - out: `write_title_page_json`, one writer for the pretty file form and the
///   compact reply form, which differ only in layout.
/// No key is required; undeclared keys (the builder's "tovikcover" among
/// them) are kept and written back after the declared ones.

#include <array>
#include <optional>
#include <string_view>

#include "brevane/core/element_format.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_text_reader.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// Wire names of the alignments, in declared order; the title lines and the
/// element formats both read and write through this table.
inline constexpr std::array<WireName<core::Alignment>, 3> alignment_wire_names{{
    {core::Alignment::left, core::alignment_names[0]},
    {core::Alignment::center, core::alignment_names[1]},
    {core::Alignment::right, core::alignment_names[2]},
}};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult alignment(const JsonValue& json, core::Alignment& out);
ReadResult inches(const JsonValue& json, double& out);
ReadResult optional_inches(const JsonValue& json, std::optional<double>& out);
ReadResult title_line(const JsonValue& json, core::TitleLine& out);
ReadResult title_page(const JsonValue& json, core::TitlePage& out);
}  // namespace field_rules

/// An alignment: "left", "center" or "right", or a one-key object naming one
/// with null as its value. Another name: "unknown variant `Center`, expected
/// one of `left`, `center`, `right`"; another kind: "... expected string or
/// map".
inline constexpr FieldRule<core::Alignment, field_rules::alignment> text_alignment_from_value{};

/// A length in inches: any JSON number as a 64-bit float ("f64"). A value
/// that is not finite is refused ("invalid value: floating point `inf`,
/// expected f64"): it would be written as null and the file could not be
/// read again. Parsed text never holds one; values built in code might.
inline constexpr FieldRule<double, field_rules::inches> read_inches{};

/// null (absent) or a length as `read_inches` reads it.
inline constexpr FieldRule<std::optional<double>, field_rules::optional_inches>
    read_optional_inches{};

/// One line as written, from an object only ("struct TitleLine"): `text`,
/// `styles`, `alignment`, `left_indent`, `right_indent`, `space_before`
/// (u32), other keys kept.
inline constexpr FieldRule<core::TitleLine, field_rules::title_line> read_title_line{};

/// A title page, from an object only ("struct TitlePage"). The first bad
/// member in ascending key order fails the read.
inline constexpr FieldRule<core::TitlePage, field_rules::title_page> read_title_page{};

/// The title page read from a parsed value, or the reader's message.
core::Result<core::TitlePage> title_page_from_value(const JsonValue& json);

/// Reads the title page object that is the reader's next value, leaving
/// the reader just past its closing brace.
///
/// Same members, defaults and messages as the value form, except that
/// members are taken in text order: a declared key given twice in the page
/// or in one of its lines fails with "duplicate field `title`", and of
/// several bad members the first in the text is reported. Every message,
/// grammar errors included, ends with the reader's " at line L column C".
core::Result<core::TitlePage> title_page_from_json(JsonTextReader& reader);

/// Writes the page as an object: `title`, `episode` when not empty,
/// `underline_title` only when true, `credit`, `authors` (also as []),
/// `source`, `contact`, `date`, `as_written` when it has lines, then the
/// kept keys in ascending order.
void write_title_page_json(JsonWriter& writer, const core::TitlePage& page);

/// Writes a line as an object: `text`, `styles` when not empty, `alignment`
/// when center or right, each indent that is present, `space_before` unless
/// 0, then the kept keys.
void write_title_line_json(JsonWriter& writer, const core::TitleLine& line);

}  // namespace brevane::format
