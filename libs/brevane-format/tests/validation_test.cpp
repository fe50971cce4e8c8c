/*
 * Exercises `validate_document` with tables of small changes to one valid document. `run_cases`
 * builds that document anew for every row, applies the change and compares the message, so rows
 * cannot affect one another. The tables go from the envelope and elements through omitted scenes
 * and page locks to planning records. Several rows break two rules at once, because one fault is
 * reported and the order of the checks is part of what is tested.
 */
#include "brevane/format/validation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "validation_cases.hpp"

namespace brevane::format {
namespace {

using namespace validation_cases;
using core::ElementType;

const std::string nul = "screenplay element text contains a NUL character";
// A range runs from `from` up to but not including `to`, and must be neither empty nor pass the
// end. In "Hello" 0 to 5 is the longest; 2 to 6 and 2 to 2 both fail.
const std::string style_range =
    "invalid text style: ranges must cover characters of the element's text";
const std::string style_value =
    "invalid text style: colour and highlight need a #rrggbb value; other styles take none";
const std::string style_overlap = "invalid text style: ranges of the same style must not overlap";
const std::string scene_number =
    "scene number must be 1 to 16 printable characters without surrounding spaces";
const std::string scene_colour = "scene colour must be a palette name or #rrggbb";
const std::string extensions =
    "character extensions belong to character cues and must be 1 to 32 printable characters "
    "without parentheses or surrounding spaces";

core::TextStyle style(core::TextStyleKind kind, std::uint64_t from, std::uint64_t to,
                      std::optional<std::string> value = std::nullopt) {
  return core::TextStyle{kind, from, to, std::move(value)};
}

TEST(Validation, EnvelopeAndElementRules) {
  using K = core::TextStyleKind;
  run_cases({
      {"the minimal document passes", [](Document&) {}, ""},
      {"format differs in letter case", [](Document& d) { d.format = "brevane"; },
       "unsupported document format 'brevane'; expected 'Brevane'"},
      {"empty format", [](Document& d) { d.format = ""; },
       "unsupported document format ''; expected 'Brevane'"},
      {"version 0", [](Document& d) { d.format_version = 0; }, "format version 0 is invalid"},
      {"version 2", [](Document& d) { d.format_version = 2; },
       "unsupported format version 2; this build supports up to version 1"},
      {"format before version",
       [](Document& d) {
         // Both fields are wrong, yet the format is what gets reported, so it is judged before the
         // version.
         d.format = "X";
         d.format_version = 0;
       },
       "unsupported document format 'X'; expected 'Brevane'"},
      {"no elements", [](Document& d) { d.project.elements.clear(); },
       "screenplay must contain at least one element"},
      {"repeated element id", [](Document& d) { action(d).id = heading(d).id; },
       "screenplay element IDs must be unique"},
      {"NUL in text", [](Document& d) { action(d).text += '\0'; }, nul},
      {"NUL in a synopsis", [](Document& d) { heading(d).synopsis = std::string("a\0b", 3); }, nul},
      {"palette name in capitals", [](Document& d) { heading(d).scene_color = "Red"; },
       scene_colour},
      {"hex colour of five digits", [](Document& d) { heading(d).scene_color = "#12345"; },
       scene_colour},
      {"mixed-case hex on an action", [](Document& d) { action(d).scene_color = "#A1b2C3"; }, ""},
      {"scene number of 16", [](Document& d) { heading(d).scene_number = "1234567890(ABCD)"; }, ""},
      {"scene number of 17", [](Document& d) { heading(d).scene_number = "1234567890ABCDEFG"; },
       scene_number},
      {"empty scene number", [](Document& d) { heading(d).scene_number = ""; }, scene_number},
      {"scene number with a leading blank", [](Document& d) { heading(d).scene_number = " 1"; },
       scene_number},
      {"scene number with a tab inside", [](Document& d) { heading(d).scene_number = "1\t2"; },
       scene_number},
      {"valid extension on a cue", [](Document& d) { cue(d).character_extensions = {"V.O."}; }, ""},
      {"extension on dialogue", [](Document& d) { action(d).character_extensions = {"V.O."}; },
       extensions},
      {"extension in its own parentheses",
       [](Document& d) { cue(d).character_extensions = {"(V.O.)"}; }, extensions},
      // "JANE (V.O.)" is 11 code points.
      {"cue style over the display text",
       [](Document& d) {
         // Styles on a cue are measured against its display text, the name with its extension in
         // parentheses. The name alone has 4 code points, so a range to 11 fits only once the
         // extension is added.
         cue(d).character_extensions = {"V.O."};
         cue(d).styles = {style(K::bold, 0, 11)};
       },
       ""},
      {"cue style past the display text",
       [](Document& d) {
         cue(d).character_extensions = {"V.O."};
         cue(d).styles = {style(K::bold, 0, 12)};
       },
       style_range},
      {"style past the text end", [](Document& d) { action(d).styles = {style(K::bold, 2, 6)}; },
       style_range},
      {"empty style range", [](Document& d) { action(d).styles = {style(K::bold, 2, 2)}; },
       style_range},
      {"highlight without a value",
       [](Document& d) { action(d).styles = {style(K::highlight, 0, 2)}; }, style_value},
      {"colour by palette name",
       [](Document& d) { action(d).styles = {style(K::color, 0, 2, "red")}; }, style_value},
      {"bold with a value",
       [](Document& d) { action(d).styles = {style(K::bold, 0, 2, "#000000")}; }, style_value},
      {"range checked before value, style by style",
       [](Document& d) {
         // The first range fits but carries a forbidden value; the second runs to 9 in a text of
         // 5. The value message wins because one style is checked in full before the next.
         // Checking all ranges first would report the range.
         action(d).styles = {style(K::bold, 0, 2, "#000000"), style(K::bold, 0, 9)};
       },
       style_value},
      {"touching bold ranges",
       [](Document& d) {
         // `to` is exclusive, so 0 to 3 and 3 to 5 meet without sharing a character, and being
         // stored in reverse does no harm.
         action(d).styles = {style(K::bold, 3, 5), style(K::bold, 0, 3)};
       },
       ""},
      {"overlapping bold ranges, stored out of order",
       [](Document& d) {
         // Both bold ranges hold the character at offset 2. The one stored later starts first and
         // an italic run stands between them, so comparing only neighbours in the stored list
         // would miss the overlap.
         action(d).styles = {style(K::bold, 2, 5), style(K::italic, 0, 5), style(K::bold, 0, 3)};
       },
       style_overlap},
      {"overlap after a later bad range is the range fault",
       [](Document& d) {
         // The ranges share offset 2, and the second also passes the end at 5. The range message
         // wins, so overlaps are looked for only after that later style has been checked on its
         // own.
         action(d).styles = {style(K::bold, 0, 3), style(K::bold, 2, 9)};
       },
       style_range},
      {"bold and italic over the same text",
       [](Document& d) {
         // Overlap counts within one kind, so different kinds may cover the same characters.
         action(d).styles = {style(K::bold, 0, 5), style(K::italic, 0, 5),
                             style(K::highlight, 0, 5, "#ffff00")};
       },
       ""},
      {"dual dialogue on a cue", [](Document& d) { cue(d).dual_dialogue = true; }, ""},
      {"dual dialogue on an action", [](Document& d) { action(d).dual_dialogue = true; },
       "dual dialogue belongs to character cues"},
  });
}

TEST(Validation, OmittedScenesAndLockedPages) {
  const std::string omitted = "invalid omitted scene: ";
  const std::string locked = "invalid locked pages: ";
  // Gives `holder` a valid omitted scene, with a heading and one action of id 20, and returns a
  // reference into it so that a row can go on to break one thing. A scene already held is
  // replaced.
  const auto omit = [](core::ScreenplayElement& holder) -> core::OmittedScene& {
    holder.omitted_scene = core::OmittedScene{};
    holder.omitted_scene->text = "EXT. YARD - DAY";
    holder.omitted_scene->elements.push_back(element(20, ElementType::action, "kept"));
    return *holder.omitted_scene;
  };
  // The anchor runs from offset 0 to offset 1, which fits both "kept" and "Hello", so the ids
  // alone decide whether a row passes.
  const auto kept_note = [](std::uint8_t from, std::uint8_t to) {
    core::TovikNote note;
    note.id = id(30);
    note.anchor = {{id(from), 0}, {id(to), 1}};
    return note;
  };
  // Rows capture `omit` and `kept_note` by reference, which holds because `run_cases` calls them
  // before it returns.
  run_cases({
      {"omitted scene with a note on its own line",
       [&](Document& d) { omit(heading(d)).notes.push_back(kept_note(20, 20)); }, ""},
      {"omitted scene on an action, whatever it keeps",
       [&](Document& d) { omit(action(d)).text = "a\nb"; },
       omitted + "only a scene heading can hold an omitted scene"},
      {"heading with a line feed", [&](Document& d) { omit(heading(d)).text = "a\nb"; },
       omitted + "the heading is one line"},
      {"heading with a tab", [&](Document& d) { omit(heading(d)).text = "a\tb"; }, ""},
      {"keeps a new act",
       [&](Document& d) {
         // The element's type is what is refused here. The next row gets the same message by
         // giving the kept line an omitted scene of its own, so omission does not nest.
         omit(heading(d)).elements.push_back(element(21, ElementType::new_act, ""));
       },
       omitted + "an omitted scene keeps only its own lines"},
      {"keeps an omitted scene", [&](Document& d) { omit(omit(heading(d)).elements[0]); },
       omitted + "an omitted scene keeps only its own lines"},
      {"note reaching a top-level line",
       [&](Document& d) { omit(heading(d)).notes.push_back(kept_note(20, 3)); },
       omitted + "an omitted scene's notes are on its own lines"},
      {"note in a scene that keeps no lines",
       [&](Document& d) {
         // Once its lines are cleared the scene has no element 20, so the same note that passes in
         // the first row has nothing to stand on.
         core::OmittedScene& scene = omit(heading(d));
         scene.elements.clear();
         scene.notes.push_back(kept_note(20, 20));
       },
       omitted + "an omitted scene's notes are on its own lines"},
      {"bad lock date", [](Document& d) { settings(d).pages_locked_on = "2024-02-30"; },
       locked + "the date pages were locked is yyyy-mm-dd"},
      {"lock offset at the text end",
       [](Document& d) {
         // Offset 5 is the end of "Hello" and is still accepted, unlike 6 in the next row.
         action(d).page_locks = {{"2A", 5}};
       },
       ""},
      {"lock offset past the text end",
       [](Document& d) {
         action(d).page_locks = {{"2A", 6}};
       },
       locked + "a page starts inside its element's text"},
      {"label with a trailing blank",
       [](Document& d) {
         action(d).page_locks = {{"2A ", 0}};
       },
       locked + "a page label is one line of text without surrounding spaces"},
      {"same label on two elements",
       [](Document& d) {
         // Offset 9 is also past the end of "Hello", so the repeated label is reported ahead of
         // the bad offset. Labels must differ across elements, not just within one.
         heading(d).page_locks = {{"2A", 0}};
         action(d).page_locks = {{"2A", 9}};
       },
       locked + "page labels must be unique"},
  });
}

TEST(Validation, PlanningStepsRunInTheirPlaces) {
  run_cases({
      {"Beat Board images are stored images",
       [](Document& d) {
         // The empty connection would fail the Beat Board rules too, as the next row shows, but
         // the image type is checked first.
         core::EmbeddedImage image;
         image.media_type = "image/gif";
         d.project.beat_board.images.push_back(image);
         d.project.beat_board.connections.push_back({});
       },
       "invalid image: images must be image/png or image/jpeg"},
      {"Beat Board rules", [](Document& d) { d.project.beat_board.connections.push_back({}); },
       "invalid Beat Board: connections must join two different beats on the board"},
      {"notes",
       [](Document& d) {
         // The document has elements 1 to 3, so the anchor starts in a real element and ends in a
         // missing one, id 9.
         core::TovikNote note;
         note.anchor = {{id(3), 0}, {id(9), 0}};
         d.project.notes.push_back(note);
       },
       "invalid TovikNote: anchors must point forwards into existing elements' text"},
      {"characters", [](Document& d) { d.project.characters.push_back({}); },
       "invalid character: characters need a name"},
      {"breakdown",
       [](Document& d) {
         d.project.breakdown.items.push_back({id(40), "nope", "Gun", "", {}});
       },
       "invalid breakdown: every item belongs to one of the categories"},
      {"outline", [](Document& d) { d.project.outline_layers.assign(9, "Layer"); },
       "invalid outline: at most 8 layers"},
  });
}

// The first failing step wins, whatever record holds the later fault.
TEST(Validation, EarlierStepsWin) {
  using K = core::TextStyleKind;
  // Each row plants two faults and expects the message of the step that runs first, so swapping
  // those checks fails a row even when both still work.
  run_cases({
      {"NUL in the last element before a colour in the first",
       [](Document& d) {
         // The colour fault comes first in the document, yet the NUL is reported, so the search
         // for NUL reaches the last element before the first one's colour is judged. The length of
         // 2 keeps the NUL in the string.
         heading(d).scene_color = "mauve";
         action(d).text = std::string("a\0", 2);
       },
       nul},
      {"dual dialogue on element 1 before a style on element 3",
       [](Document& d) {
         heading(d).dual_dialogue = true;
         action(d).styles = {style(K::bold, 0, 9)};
       },
       "dual dialogue belongs to character cues"},
      {"a cue style before a Beat Board fault",
       [](Document& d) {
         // Without extensions the cue shows just "JANE", 4 code points, so a range to 5 is one too
         // long.
         cue(d).styles = {style(K::bold, 0, 5)};
         d.project.beat_board.connections.push_back({});
       },
       style_range},
      {"characters before the watermark",
       [](Document& d) {
         d.project.characters.push_back({});
         settings(d).watermark = " x";
       },
       "invalid character: characters need a name"},
      {"target length before margins",
       [](Document& d) {
         // 1001 is one above the limit. Both faults sit in the settings, so the order matters
         // within one record too.
         settings(d).target_pages = 1001;
         settings(d).margins.top = 9;
       },
       "the target script length must be 1 to 1000 pages"},
  });
}

}  // namespace
}  // namespace brevane::format
