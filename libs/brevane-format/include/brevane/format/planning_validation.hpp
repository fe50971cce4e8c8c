#pragma once
/// The rules a document's planning records keep: the Beat Board, the notes,
/// the character profiles, the breakdown and the outline with its layers.
///
/// Each function checks one record family and answers nothing or the first
/// rule that fails, as the `DocumentError` document validation reports; it
/// reads only what it is given and changes nothing. The records are visited
/// in stored order and, within a record, the rules in the order listed;
/// a rule that goes over a list finishes the list before the next rule
/// starts. Uniqueness and membership use hash sets, so each check is linear.
///
/// A NUL character in any text gives the `NulInText` error, whose message
/// speaks of screenplay element text whatever record held it.

#include <span>
#include <string>

#include "brevane/core/beat_board.hpp"
#include "brevane/core/breakdown.hpp"
#include "brevane/core/cast_list.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/outline.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// Checks the board, in this order: every beat's picture is one of the
/// board's own images (`Image`: "a beat shows an image that is not
/// stored"); no two of all beats, groups and connections share an id;
/// every beat's and then group's position is finite and size finite and
/// positive; colours, where set, are a palette name or "#rrggbb"; no NUL in
/// beat titles, bodies, tags and characters, group names, connection labels;
/// every connection joins two different beats of this board (`BeatBoard`
/// with the rule's text otherwise).
///
/// The stored-image rules over `board.images` come first and are the
/// caller's, who runs them on the board's images just before this check.
core::Result<void, DocumentError> validate_beat_board(const core::BeatBoard& board);

/// Checks the project's notes against the script's top-level `elements`,
/// note by note: its id is new ("note IDs must be unique"); its text holds no
/// NUL; its colour, where set, is valid ("colours must be a palette name or
/// #rrggbb"); its anchor points forwards into existing elements' display
/// text, offsets at most the text's length in code points ("anchors must
/// point forwards into existing elements' text"). Failures are `Note`.
core::Result<void, DocumentError> validate_notes(std::span<const core::TovikNote> notes,
                                                 std::span<const core::ScreenplayElement> elements);

/// Checks the character profiles, profile by profile: its id is new; its
/// name is not empty after `normalize_name`, and differs so normalised from
/// every earlier one; no NUL in name, description, actor or notes; its
/// colour, where set, is valid. Failures are `Character`.
core::Result<void, DocumentError> validate_characters(
    std::span<const core::CharacterProfile> profiles);

/// Checks the breakdown and the tags of `elements` (the top-level elements,
/// then those kept in omitted scenes): category ids are built-in keys or
/// UUID texts, unique as text, with one-line names and "#rrggbb" colours;
/// item ids are unique, their categories among those in force, names one
/// line, notes free of NUL; ignored suggestions are one-line words; every
/// tag names an item and covers characters of its element's display text;
/// only scene headings list scene items, each a known item listed once.
/// Failures are `Breakdown`.
core::Result<void, DocumentError> validate_breakdown(
    const core::Breakdown& breakdown, std::span<const core::ScreenplayElement> elements);

/// Checks the outline items against the script's top-level `elements`, item
/// by item: unique ids; level 1 to 8; a title without control characters; a
/// summary without NUL; a valid colour where set; start and (where set) end
/// at elements of the script; a goal, where set, that runs forwards from
/// page 1 by at least an eighth of a page and ends by page 10001. Then the
/// layer names: at most 8, each a valid layer name (`is_valid_layer_name`).
/// Failures are `Outline`.
core::Result<void, DocumentError> validate_outline(
    std::span<const core::OutlineItem> items, std::span<const std::string> layers,
    std::span<const core::ScreenplayElement> elements);

}  // namespace brevane::format
