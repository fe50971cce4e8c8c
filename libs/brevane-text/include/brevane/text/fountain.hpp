#pragma once
/// Fountain export: a whole document as the text of a Fountain screenplay,
/// a title-page block of key and value lines, then the script element by
/// element with the markers that make a Fountain reader take each line for
/// the kind of element it was (forced headings, cues and action, dual
/// dialogue, emphasis, notes, outline sections and synopses, page breaks).
///
/// Left out: element formats, revisions, tags, colours, pictures, page
/// locks, the Beat Board; no "(CONT'D)" or "(MORE)" is added and shots are
/// written as action.
///
/// Two texts are written in forms a reader cannot misread, beyond the usual
/// backslash before "*", "_" and "\": inside a note, two equal square
/// brackets in a row get a space between them and a note that starts with
/// "[" or ends with "]" gets a space on that side, so the note can neither
/// close early nor swallow a bracket of its own; a scene number loses every
/// "#", which would end it early, and one left empty is not written.

#include <string>

#include "brevane/core/document.hpp"

namespace brevane::text {

/// The whole Fountain text of `document`: UTF-8, lines ended by "\n", one
/// final "\n", no carriage return added. Never fails.
std::string export_fountain(const core::BrevaneDocument& document);

}  // namespace brevane::text
