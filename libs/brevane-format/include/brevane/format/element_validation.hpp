#pragma once
/// The rules over the script's elements that `validate_document` runs: the
/// element list and its ids, texts, scene colours and numbers, cue
/// extensions, text styles and dual dialogue, omitted scenes and locked
/// pages.
///
/// Each function goes over the top-level `elements` in stored order and
/// answers nothing or the first rule that fails, as the `DocumentError` of
/// its group; elements kept inside omitted scenes are looked at only by
/// `validate_omitted_scenes`. Offsets are measured in code points of an
/// element's display text (`element_display_text`: a cue with its
/// extensions). Nothing is changed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "brevane/core/element.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// At least one element (`NoElements`), and no two with the same id
/// (`DuplicateElementIds`).
core::Result<void, DocumentError> validate_element_ids(
    std::span<const core::ScreenplayElement> elements);

/// No U+0000 in any element's `text` or `synopsis` (`NulInText`).
core::Result<void, DocumentError> validate_element_texts(
    std::span<const core::ScreenplayElement> elements);

/// Every `scene_color` that is set is a palette name or "#rrggbb"
/// (`SceneColor`); any element type may carry one.
core::Result<void, DocumentError> validate_scene_colors(
    std::span<const core::ScreenplayElement> elements);

/// Every `scene_number` that is set has 1 to 16 code points, is trimmed and
/// holds no control character (`SceneNumber`); numbers need not be unique.
core::Result<void, DocumentError> validate_scene_numbers(
    std::span<const core::ScreenplayElement> elements);

/// Extensions only on `character` elements, each passing
/// `is_valid_cue_extension` (`CharacterExtensions`); an empty list passes
/// on every type.
core::Result<void, DocumentError> validate_character_extensions(
    std::span<const core::ScreenplayElement> elements);

/// The range, value and overlap rules of a list of styles over a text of
/// `length` code points, in this order: every range covers characters of
/// the text ("ranges must cover characters of the element's text"); every
/// colour and highlight has a "#rrggbb" value and no other kind has one
/// ("colour and highlight need a #rrggbb value; other styles take none");
/// then, ordered by kind, `from` and `to`, no two styles of one kind
/// overlap ("ranges of the same style must not overlap"). Ranges that only
/// touch, and styles of different kinds, may share characters. Failures are
/// `TextStyle`; title-page lines use the same rules.
core::Result<void, DocumentError> validate_text_styles(std::span<const core::TextStyle> styles,
                                                       std::uint64_t length);

/// Element by element: its styles by `validate_text_styles` over its display
/// text, then `dual_dialogue` only on a `character` element
/// (`DualDialogue`). So a dual-dialogue fault in the third element wins
/// over a style fault in the seventh.
core::Result<void, DocumentError> validate_element_styles(
    std::span<const core::ScreenplayElement> elements);

/// Each element holding an `omitted_scene`, in order (`OmittedScene`): it is
/// a scene heading; the kept heading holds no NUL, line feed or carriage
/// return; no kept element is a heading, act boundary, script title or end
/// of script, or holds an omitted scene itself; every kept note has both
/// anchor points on elements kept in the same scene.
core::Result<void, DocumentError> validate_omitted_scenes(
    std::span<const core::ScreenplayElement> elements);

/// `pages_locked_on`, when set, is a "yyyy-mm-dd" date; then every page
/// lock in script order has a one-line label, unique in the whole script
/// (exact text), and an offset at most its element's display-text length.
/// Failures are `LockedPages`.
core::Result<void, DocumentError> validate_locked_pages(
    const std::optional<std::string>& pages_locked_on,
    std::span<const core::ScreenplayElement> elements);

}  // namespace brevane::format
