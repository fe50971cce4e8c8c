/*
 * Works out which kinds of content an FDX export has to drop and names each in words.
 * collect_left_out first gathers the ids of the board's beats, then evaluates one test per kind
 * into a table that pairs the result with its text, and last copies the texts whose test held. The
 * order of the table is the order of the output, and a kind appears once however many records show
 * it.
 */
#include "export/export_report.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "export/export_images.hpp"

namespace brevane::fdx {
namespace {

// An empty range answers false, so a document without records of a kind reports nothing for it.
template <class Range, class Test>
bool any(const Range& records, Test test) {
  return std::any_of(records.begin(), records.end(), test);
}

// The array holds pointers, so the three texts of the band are searched without being copied.
bool mentions_page_count(const core::PageBand& band) {
  return any(std::array{&band.left, &band.center, &band.right},
             [](const std::string* text) { return text->find("{pages}") != std::string::npos; });
}

// A picture an element shows whose data is no PNG or JPEG image.
bool shows_unusable_picture(const core::Project& project) {
  // The ids come from the elements first, so that a stored image no element shows is not reported,
  // even when its data is unusable.
  std::unordered_set<core::Uuid> shown;
  for (const core::ScreenplayElement& element : project.elements) {
    if (element.image) shown.insert(element.image->id);
  }
  return any(project.images, [&](const core::EmbeddedImage& image) {
    return shown.contains(image.id) && !fdx_image_bytes(image);
  });
}

}  // namespace

void collect_left_out(const core::BrevaneDocument& document, std::vector<std::string>& left_out) {
  const core::Project& project = document.project;
  const core::BeatBoard& board = project.beat_board;
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : board.beats) beat_ids.insert(beat.id);
  // An item with a goal whose beat_id matches no beat on the board counts as a plain item, so its
  // goal, end and colour are reported.
  const auto is_beat_item = [&](const core::OutlineItem& item) {
    return item.goal && item.beat_id && beat_ids.contains(*item.beat_id);
  };
  // Items of the three layers FDX has that are not written as beats.
  const auto plain_item = [&](auto test) {
    // Deeper levels stay out because the entry on the third layer covers them: a coloured item at
    // level 5 gives that one text and not the colour text as well.
    return any(project.outline, [&](const core::OutlineItem& item) {
      return item.level <= 3 && !is_beat_item(item) && test(item);
    });
  };

  // All tests run while this array is built, before the first text is appended. A new kind needs
  // one more pair, at the place its text should take in the output.
  const std::pair<bool, const char*> kinds[] = {
      {any(project.notes, [](const core::TovikNote& note) { return note.resolved; }),
       "Resolved marks on TovikNotes (they go as open ScriptNotes)"},
      {!board.groups.empty(), "Beat Board groups"},
      {any(board.beats, [](const core::Beat& beat) { return beat.image_id.has_value(); }),
       "Pictures on Beat Board beats"},
      {any(board.beats,
           [](const core::Beat& beat) { return !beat.tags.empty() || !beat.characters.empty(); }),
       "Beat tags and characters"},
      {any(board.beats, [](const core::Beat& beat) { return !beat.scene_ids.empty(); }),
       "Links between beats and scenes"},
      {any(board.connections,
           [](const core::BeatConnection& connection) { return !connection.label.empty(); }),
       "Labels on Beat Board connections"},
      {any(project.characters,
           [](const core::CharacterProfile& profile) {
             return !profile.description.empty() || profile.color || !profile.notes.empty();
           }),
       "Character descriptions, colours and notes"},
      {mentions_page_count(project.settings.header) || mentions_page_count(project.settings.footer),
       "The page count in the header or footer (Final Draft gets it as typed)"},
      {any(project.outline, [](const core::OutlineItem& item) { return item.level >= 4; }),
       "Outline items below the third layer (Final Draft has three)"},
      {plain_item([](const core::OutlineItem& item) { return item.goal.has_value(); }),
       "Page goals of outline items that are not beats"},
      {plain_item([](const core::OutlineItem& item) { return item.end_element_id.has_value(); }),
       "Where outline items end early (in Final Draft they run to the next item)"},
      {plain_item([](const core::OutlineItem& item) { return item.color.has_value(); }),
       "Outline item colours"},
      {shows_unusable_picture(project), "Pictures whose data is not a PNG or JPEG image"},
  };
  for (const auto& [applies, text] : kinds) {
    if (applies) left_out.emplace_back(text);
  }
}

}  // namespace brevane::fdx
