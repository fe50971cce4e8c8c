/*
 * Checks the elements of a document against rules on ids, texts, colours, scene numbers, styles,
 * omitted scenes and page locks. Each public function walks its span in order and returns the
 * first refusal, with an error kind and sometimes a sentence, or an empty result when all is well.
 * They change nothing and share no state, so they can run in any order. Styles are checked against
 * the element's display length, and omitted scenes by a helper that looks inside the scene.
 */
#include "brevane/format/element_validation.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "brevane/core/colors.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/dates.hpp"
#include "brevane/core/unicode_text.hpp"
#include "validation_text.hpp"

namespace brevane::format {

using validation_text::Check;
using validation_text::covers;
using validation_text::refuse;

namespace {

// Counted in code points, not bytes: sixteen letters of two bytes each take 32 bytes and still
// fit.
constexpr std::size_t max_scene_number_length = 16;

// An empty string is refused by the lower bound; an element without a number leaves the field
// unset, and the caller skips it.
bool is_valid_scene_number(std::string_view number) {
  const std::size_t length = core::code_point_count(number);
  return length >= 1 && length <= max_scene_number_length && validation_text::is_trimmed(number) &&
         !validation_text::has_control_character(number);
}

bool takes_style_value(core::TextStyleKind kind) {
  return kind == core::TextStyleKind::color || kind == core::TextStyleKind::highlight;
}

// Types an omitted scene cannot keep: they begin or bound scenes and acts.
bool opens_or_bounds_scenes(core::ElementType type) {
  // A type not listed falls to the default and may be kept, so a new type that begins or bounds a
  // scene has to be added here.
  switch (type) {
    case core::ElementType::scene_heading:
    case core::ElementType::new_act:
    case core::ElementType::end_of_act:
    case core::ElementType::script_title:
    case core::ElementType::end_of_script:
      return true;
    default:
      return false;
  }
}

// `holder.omitted_scene` must be set, as it is dereferenced at once; `validate_omitted_scenes`
// skips elements without one.
Check check_omitted_scene(const core::ScreenplayElement& holder) {
  const core::OmittedScene& scene = *holder.omitted_scene;
  if (holder.type != core::ElementType::scene_heading) {
    return refuse(DocumentErrorKind::OmittedScene,
                  "only a scene heading can hold an omitted scene");
  }
  if (validation_text::contains_line_break_or_nul(scene.text)) {
    return refuse(DocumentErrorKind::OmittedScene, "the heading is one line");
  }
  // Filled completely before the notes are looked at, because a note may be anchored to any kept
  // line.
  std::unordered_set<core::Uuid> kept_ids;
  kept_ids.reserve(scene.elements.size());
  for (const core::ScreenplayElement& kept : scene.elements) {
    // Refusing a kept element that has an omitted scene of its own limits nesting to one level, so
    // this check needs no recursion.
    if (opens_or_bounds_scenes(kept.type) || kept.omitted_scene) {
      return refuse(DocumentErrorKind::OmittedScene, "an omitted scene keeps only its own lines");
    }
    kept_ids.insert(kept.id);
  }
  for (const core::TovikNote& note : scene.notes) {
    // Both ends must be kept lines: a note that starts on one and ends outside is refused, and a
    // scene without elements can have no notes.
    if (!kept_ids.contains(note.anchor.from.element_id) ||
        !kept_ids.contains(note.anchor.to.element_id)) {
      return refuse(DocumentErrorKind::OmittedScene,
                    "an omitted scene's notes are on its own lines");
    }
  }
  return {};
}

}  // namespace

// An empty list is refused here, while the element loops of the other checks let it pass.
Check validate_element_ids(std::span<const core::ScreenplayElement> elements) {
  if (elements.empty()) return refuse(DocumentErrorKind::NoElements);
  std::unordered_set<core::Uuid> ids;
  ids.reserve(elements.size());
  for (const core::ScreenplayElement& element : elements) {
    // `insert` reports false in `second` when the id is already in the set, so one pass finds a
    // repeat.
    if (!ids.insert(element.id).second) return refuse(DocumentErrorKind::DuplicateElementIds);
  }
  return {};
}

Check validate_element_texts(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    // An unset synopsis passes; the test before `contains_nul` also guards the dereference.
    if (validation_text::contains_nul(element.text) ||
        (element.synopsis && validation_text::contains_nul(*element.synopsis))) {
      return refuse(DocumentErrorKind::NulInText);
    }
  }
  return {};
}

Check validate_scene_colors(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    if (element.scene_color && !core::is_valid_color(*element.scene_color)) {
      return refuse(DocumentErrorKind::SceneColor);
    }
  }
  return {};
}

Check validate_scene_numbers(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    if (element.scene_number && !is_valid_scene_number(*element.scene_number)) {
      return refuse(DocumentErrorKind::SceneNumber);
    }
  }
  return {};
}

// An element without extensions passes whatever its type. With extensions it must be a character,
// and a single invalid one refuses it.
Check validate_character_extensions(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    if (element.character_extensions.empty()) continue;
    const bool valid =
        element.type == core::ElementType::character &&
        std::all_of(element.character_extensions.begin(), element.character_extensions.end(),
                    [](const std::string& e) { return core::is_valid_cue_extension(e); });
    if (!valid) return refuse(DocumentErrorKind::CharacterExtensions);
  }
  return {};
}

// First judges each style alone, then looks for overlaps. `length` must be in the same unit as
// `from` and `to`.
Check validate_text_styles(std::span<const core::TextStyle> styles, std::uint64_t length) {
  for (const core::TextStyle& style : styles) {
    if (!covers(style.from, style.to, length)) {
      return refuse(DocumentErrorKind::TextStyle,
                    "ranges must cover characters of the element's text");
    }
    // A colour or highlight with no value fails just like one with a malformed value, and any
    // other kind fails if it has a value at all.
    const bool value_fits = takes_style_value(style.style)
                                ? style.value && core::is_hex_color(*style.value)
                                : !style.value.has_value();
    if (!value_fits) {
      return refuse(DocumentErrorKind::TextStyle,
                    "colour and highlight need a #rrggbb value; other styles take none");
    }
  }
  if (styles.size() < 2) return {};

  // Every range is now non-empty, so once sorted a run of one kind can only
  // overlap where two neighbours do.
  using Key = std::tuple<core::TextStyleKind, std::uint64_t, std::uint64_t>;
  // Sorting works on copied keys, since the styles are read-only and their order in the document
  // must stay as it is.
  std::vector<Key> sorted;
  sorted.reserve(styles.size());
  for (const core::TextStyle& style : styles)
    sorted.emplace_back(style.style, style.from, style.to);
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const auto& [kind, from, to] = sorted[i];
    const auto& [previous_kind, previous_from, previous_to] = sorted[i - 1];
    // Ranges that only touch are fine: 0 to 5 then 5 to 9 passes because 5 is not below 5, while 4
    // to 9 after 0 to 5 is refused. Different kinds may overlap freely.
    if (kind == previous_kind && from < previous_to) {
      return refuse(DocumentErrorKind::TextStyle, "ranges of the same style must not overlap");
    }
  }
  return {};
}

Check validate_element_styles(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    if (!element.styles.empty()) {
      // The display length is worked out only for elements that have styles.
      if (Check checked = validate_text_styles(element.styles, core::display_text_length(element));
          !checked) {
        return checked;
      }
    }
    if (element.dual_dialogue && element.type != core::ElementType::character) {
      return refuse(DocumentErrorKind::DualDialogue);
    }
  }
  return {};
}

Check validate_omitted_scenes(std::span<const core::ScreenplayElement> elements) {
  for (const core::ScreenplayElement& element : elements) {
    if (!element.omitted_scene) continue;
    if (Check checked = check_omitted_scene(element); !checked) return checked;
  }
  return {};
}

// Page locks are checked whether or not a lock date is set; a missing date is accepted.
Check validate_locked_pages(const std::optional<std::string>& pages_locked_on,
                            std::span<const core::ScreenplayElement> elements) {
  if (pages_locked_on && !core::parse_iso_date(*pages_locked_on)) {
    return refuse(DocumentErrorKind::LockedPages, "the date pages were locked is yyyy-mm-dd");
  }
  // Declared outside the loop so that labels are unique across all elements, not just within one.
  // The views point into the elements' own strings, which outlive the set.
  std::unordered_set<std::string_view> labels;
  for (const core::ScreenplayElement& element : elements) {
    if (element.page_locks.empty()) continue;
    const std::uint64_t length = core::display_text_length(element);
    for (const core::PageLock& lock : element.page_locks) {
      if (!validation_text::is_one_line_word(lock.label)) {
        return refuse(DocumentErrorKind::LockedPages,
                      "a page label is one line of text without surrounding spaces");
      }
      if (!labels.insert(lock.label).second) {
        return refuse(DocumentErrorKind::LockedPages, "page labels must be unique");
      }
      // An offset equal to the length is allowed: with length 10, offset 10 passes and 11 is
      // refused, and an empty text accepts offset 0.
      if (lock.offset > length) {
        return refuse(DocumentErrorKind::LockedPages, "a page starts inside its element's text");
      }
    }
  }
  return {};
}

}  // namespace brevane::format
