/*
 * Builds the sections under the FDX root from the export context. `write_fdx_body` takes the kept
 * sections, has the Content written, sends each kept section back through its writer or unchanged,
 * and then adds what the kept ones lacked. `BodyInput` carries the document and the results of the
 * Content stage; `KeptFacts` tells the later stages what the kept sections held. The order of the
 * stages matters: tag numbering is set before the Content is written, the Content precedes tags
 * and notes, and the element settings go in while the stored index still fits the output.
 */
#include "export/export_body.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "brevane/core/title_lines.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/settings_keys.hpp"
#include "export/export_cast.hpp"
#include "export/export_content.hpp"
#include "export/export_element_settings.hpp"
#include "export/export_header_footer.hpp"
#include "export/export_images.hpp"
#include "export/export_list_items.hpp"
#include "export/export_page_layout.hpp"
#include "export/export_revisions.hpp"
#include "export/export_script_notes.hpp"
#include "export/export_story_map.hpp"
#include "export/export_tag_data.hpp"
#include "export/export_text_runs.hpp"
#include "export/export_title_page.hpp"
#include "fdx_values.hpp"
#include "script_body.hpp"

namespace brevane::fdx {
namespace {

// The number after the largest one the kept TagData hands out.
std::uint32_t next_tag_number(const std::vector<XmlElement>& kept) {
  // Looks only at the first TagData. Kept numbers 3, 7 and 5 give 8; with no TagData, no Tags or
  // no readable Number the count starts at 1, and a Number that cannot be read is passed over.
  const auto data = std::find_if(kept.begin(), kept.end(),
                                 [](const XmlElement& node) { return node.name == "TagData"; });
  if (data == kept.end()) return 1;
  const XmlElement* tags = xml_child(*data, "Tags");
  if (!tags) return 1;
  std::optional<std::uint32_t> largest;
  for (const XmlNode& child : tags->children) {
    if (!child.is_element()) continue;
    const auto number = xml_attribute(*child.element, "Number");
    const auto value = number ? read_fdx_whole(*number) : std::nullopt;
    if (value && (!largest || *value > *largest)) largest = value;
  }
  return largest ? *largest + 1 : 1;
}

// An item whose beat is no longer on the board does not count. `outline_paragraphs` in
// export_content.cpp leaves out items by the same test, so the two must change together, or
// settings and written paragraphs would no longer match.
bool is_beat_item(const core::OutlineItem& item, const std::unordered_set<core::Uuid>& beat_ids) {
  return item.goal && item.beat_id && beat_ids.contains(*item.beat_id);
}

// Without a page target the text becomes "30". A kept section keeps its attributes, since only its
// children are replaced.
XmlElement target_length(std::optional<XmlElement> kept, std::optional<std::uint32_t> pages) {
  XmlElement section = kept ? std::move(*kept) : XmlElement{"TargetScriptLength", {}, {}};
  set_xml_text(section, std::to_string(pages.value_or(30)));
  return section;
}

// The kept CastList with its sort order brought up to date.
XmlElement cast_list(XmlElement kept, core::CastListOrder order) {
  if (order == core::CastListOrder::alphabetical) {
    set_xml_attribute(kept, "SortOption", "Alphabetical");
  } else if (xml_attribute(kept, "SortOption") == "Alphabetical") {
    // Only the value "Alphabetical" is taken away; another `SortOption` in the kept file stays as
    // it was.
    remove_xml_attribute(kept, "SortOption");
  }
  return kept;
}

// The hidden Summary and outline settings the Content needs and the kept
// file did not have.
void append_outline_settings(std::vector<XmlElement>& block, const core::Project& project,
                             bool summary_kept, const std::set<std::uint8_t>& kept_levels) {
  // Collects the levels and summaries that the outline brings into the Content, then appends
  // settings for those the kept file lacks. With items at levels 1, 2 and 2 and level 1 already
  // kept, only level 2 is added. The ordered set gives one entry per level, lowest first.
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : project.beat_board.beats) beat_ids.insert(beat.id);
  std::set<std::uint8_t> levels;
  bool summaries = false;
  for (const core::OutlineItem& item : project.outline) {
    // The same items are left out of the Content, so they must not ask for settings here.
    if (item.level >= 4 || is_beat_item(item, beat_ids)) continue;
    levels.insert(item.level);
    summaries = summaries || !item.summary.empty();
  }
  summaries = summaries || std::any_of(project.elements.begin(), project.elements.end(),
                                       [](const core::ScreenplayElement& element) {
                                         return element.synopsis.has_value();
                                       });
  if (!summary_kept && summaries) block.push_back(summary_element_settings());
  for (std::uint8_t level : levels) {
    // Level 0 passes the filter above but gets no settings of its own.
    if (level >= 1 && !kept_levels.contains(level))
      block.push_back(outline_element_settings(level));
  }
}

// The settings parts the header and footer are written from.
constexpr std::string_view band_parts[] = {
    format::settings_keys.page_numbers, format::settings_keys.skip_first_page_number,
    format::settings_keys.page_number_format, format::settings_keys.header,
    format::settings_keys.footer};

// What the stages of one body share: the document, the Content written
// first, and the tag numbers handed out so far.
struct BodyInput {
  // The references point into the context and its document, so both must outlive this value.
  FdxExportContext& context;
  const core::BrevaneDocument& document;
  const core::Project& project;
  const core::DocumentSettings& settings;
  // Shared by reference between the Content and the TagData writer, so that the tags in both use
  // one numbering.
  FdxTagRegistry registry;
  // The Content stays here until the end: a kept Content is replaced by a copy of it, and without
  // a kept one it is moved to the front.
  WrittenContent written;
  // The ids of the images that elements show, in script order, with repeats when two elements
  // share an image.
  std::vector<core::Uuid> element_image_ids;
  std::string timestamp;
};

// Which kept sections are written again by their writer.
struct ChangedParts {
  // Computed once before the loop over the kept sections; parts checked in a single place are
  // tested directly in `refreshed_section`.
  bool element_settings = false;
  bool board = false;
  bool bands = false;
};

// What the kept sections held, for the stages that add what they lacked.
struct KeptFacts {
  // The names of all kept sections, which stop `append_unkept_sections` from adding a second one
  // of the same name.
  std::unordered_set<std::string> names;
  std::set<core::ElementType> written_types;
  std::set<std::uint8_t> levels;
  bool summary = false;
  // The index in the output, not in the kept list, of the last ElementSettings; none when the file
  // had none.
  std::optional<std::size_t> last_settings;
};

// The Content is written first: the sections after it refer to its
// paragraphs and tags.
BodyInput start_body(FdxExportContext& context, const std::vector<XmlElement>& kept) {
  const core::Project& project = context.document->project;
  BodyInput input{context, *context.document, project, project.settings, {}, {}, {}, {}};
  // Must be set before the Content is written, because that may hand out numbers; starting past
  // the kept ones keeps new tags from taking a number already in use.
  input.registry.next_number = next_tag_number(kept);
  input.written = write_content(context, input.registry);
  for (const core::ScreenplayElement& element : project.elements) {
    if (element.image) input.element_image_ids.push_back(element.image->id);
  }
  input.timestamp = fdx_note_timestamp(std::chrono::system_clock::now());
  return input;
}

// The board counts as changed when either the beat board or the story map did, and the bands when
// one of the five settings in `band_parts` did, because the header and footer section is written
// from all of them together.
ChangedParts changed_parts(const FdxExportContext& context) {
  return {
      .element_settings = part_changed(context, format::settings_keys.element_formats),
      .board = part_changed(context, "beat_board") || story_map_changed(context),
      .bands = std::any_of(std::begin(band_parts), std::end(band_parts),
                           [&](std::string_view part) { return part_changed(context, part); }),
  };
}

// A kept ElementSettings, refreshed when the formats changed; notes which
// types and outline levels the file already sets.
XmlElement kept_element_settings(const core::DocumentSettings& settings, bool changed,
                                 XmlElement section, KeptFacts& facts) {
  // The facts are recorded even when the section goes back untouched, since
  // `insert_element_settings` needs them to avoid writing a type or level twice. A section without
  // a Type, or with one that maps to no element type, is never rewritten.
  const auto type_name = xml_attribute(section, "Type");
  if (type_name == "Summary") facts.summary = true;
  if (auto level = parse_outline_level(type_name)) facts.levels.insert(*level);
  const auto type = type_name ? element_type_from_fdx(*type_name) : std::nullopt;
  if (type) facts.written_types.insert(*type);
  if (!type || !changed) return section;
  return write_element_settings(
      *type, core::resolve_element_format(settings.page_size, settings.element_formats, *type),
      std::move(section));
}

// One kept section as it goes back: written again when the part behind it
// changed, else as kept.
XmlElement refreshed_section(BodyInput& input, const ChangedParts& changed, XmlElement section) {
  // Content, Cast, Images, TagData and ScriptNotes go through their writer without a change check;
  // the others are rewritten only when their part changed, and an unknown name falls through to
  // the end. `name` refers into `section`, so it must not be read after the section is moved; each
  // branch that moves it returns at once.
  const FdxExportContext& context = input.context;
  const core::Project& project = input.project;
  const core::DocumentSettings& settings = input.settings;
  const std::string& name = section.name;
  // Copied rather than moved, so the written Content stays whole in `input` for later use.
  if (name == "Content") return clone_xml_element(input.written.content);
  if (name == "Cast") return write_cast_list(project.characters, std::move(section));
  if (name == "Images") {
    // The result is dereferenced unchecked, so the writer has to answer a section whenever it is
    // given a kept one. The same holds for TagData below.
    return *write_images(project.images, input.element_image_ids, std::move(section));
  }
  if (name == "TagData") {
    return *write_tag_data(project.breakdown, std::move(section), input.registry);
  }
  if (name == "ScriptNotes") {
    return write_script_notes(input.document, std::move(section), input.written.positions,
                              input.timestamp);
  }
  if (name == "TitlePage" && part_changed(context, "title_page")) {
    return write_title_page(input.document, std::move(section));
  }
  if (name == "ListItems" && changed.board) return write_list_items(context, std::move(section));
  if (name == "DisplayBoards" && changed.board) return write_story_map(context, std::move(section));
  if (name == "Revisions" && part_changed(context, format::settings_keys.revisions)) {
    return write_revisions(settings.revisions, std::move(section));
  }
  if (name == "HeaderAndFooter" && changed.bands) {
    return write_header_and_footer(input.document, std::move(section));
  }
  if (name == "CastList" && part_changed(context, format::settings_keys.cast_list_order)) {
    return cast_list(std::move(section), settings.cast_list_order);
  }
  // One section holds three settings, so a change to the page size, the whole-sentence rule or the
  // margins is enough to write it again.
  if (name == "PageLayout" && (part_changed(context, format::settings_keys.page_size) ||
                               part_changed(context, format::settings_keys.whole_sentences) ||
                               part_changed(context, format::settings_keys.margins))) {
    return write_page_layout(settings, std::move(section));
  }
  if (name == "Watermarking" && part_changed(context, format::settings_keys.watermark)) {
    return write_watermarking(settings, std::move(section));
  }
  if (name == "MoresAndContinueds" && part_changed(context, format::settings_keys.continuations)) {
    return write_mores_and_continueds(settings, std::move(section));
  }
  if (name == "TargetScriptLength" && part_changed(context, format::settings_keys.target_pages)) {
    return target_length(std::move(section), settings.target_pages);
  }
  if (name == "SceneNumberOptions" &&
      part_changed(context, format::settings_keys.scene_number_display)) {
    return write_scene_number_options(settings, std::move(section));
  }
  return section;
}

// The kept sections in the imported file's order.
std::vector<XmlElement> write_kept_sections(BodyInput& input, std::vector<XmlElement> kept,
                                            KeptFacts& facts) {
  const ChangedParts changed = changed_parts(input.context);
  std::vector<XmlElement> output;
  for (XmlElement& section : kept) {
    // Recorded before the section is moved away below, after which its name can no longer be
    // relied on.
    facts.names.insert(section.name);
    if (section.name == "ElementSettings") {
      output.push_back(kept_element_settings(input.settings, changed.element_settings,
                                             std::move(section), facts));
      // Overwritten on each ElementSettings, so the last one wins.
      facts.last_settings = output.size() - 1;
    } else {
      output.push_back(refreshed_section(input, changed, std::move(section)));
    }
  }
  return output;
}

// The element settings the kept ones lack, as one block after the last kept
// one (or at the end).
void insert_element_settings(BodyInput& input, const KeptFacts& facts,
                             std::vector<XmlElement>& output) {
  const core::Project& project = input.project;
  std::vector<XmlElement> block = default_element_settings(
      facts.written_types, input.context.no_kept_nodes, project.elements, input.settings);
  append_outline_settings(block, project, facts.summary, facts.levels);
  // With kept Content, ElementSettings, ElementSettings and TitlePage the last index is 2, so the
  // block goes in at 3, ahead of TitlePage. The index is only right while nothing has been
  // inserted further forward.
  const std::size_t at = facts.last_settings ? *facts.last_settings + 1 : output.size();
  output.insert(output.begin() + static_cast<std::ptrdiff_t>(at),
                std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
}

// The sections that were not kept, in a fixed order, each built only when
// the document has something for it.
void append_unkept_sections(BodyInput& input, const KeptFacts& facts, bool nothing_kept,
                            std::vector<XmlElement>& output) {
  const FdxExportContext& context = input.context;
  const core::BrevaneDocument& document = input.document;
  const core::Project& project = input.project;
  const core::DocumentSettings& settings = input.settings;
  // `build` runs only for a wanted section that was not kept. It may still answer none, which adds
  // nothing; TagData and Images rely on this by passing `true` and leaving the decision to their
  // writers.
  const auto append_unless_kept = [&](std::string_view name, bool wanted, auto build) {
    if (!wanted || facts.names.contains(std::string(name))) return;
    if (std::optional<XmlElement> section = build()) output.push_back(std::move(*section));
  };
  const std::array<std::string, 6> band_texts = fdx_header_footer_texts(settings);
  append_unless_kept("TitlePage", core::title_page_has_text(project.title_page),
                     [&] { return std::optional(write_title_page(document, std::nullopt)); });
  // PageLayout and MoresAndContinueds are added only when no section at all was kept; a file
  // imported without them does not gain them here.
  append_unless_kept("PageLayout", nothing_kept,
                     [&] { return std::optional(write_page_layout(settings, std::nullopt)); });
  append_unless_kept("MoresAndContinueds", nothing_kept, [&] {
    return std::optional(write_mores_and_continueds(settings, std::nullopt));
  });
  append_unless_kept("Watermarking", !settings.watermark.empty(),
                     [&] { return std::optional(write_watermarking(settings, std::nullopt)); });
  append_unless_kept(
      "HeaderAndFooter",
      std::any_of(band_texts.begin(), band_texts.end(),
                  [](const std::string& text) { return !text.empty(); }),
      [&] { return std::optional(write_header_and_footer(document, std::nullopt)); });
  append_unless_kept(
      "SceneNumberOptions",
      std::any_of(
          project.elements.begin(), project.elements.end(),
          [](const core::ScreenplayElement& element) { return element.scene_number.has_value(); }),
      [&] { return std::optional(write_scene_number_options(settings, std::nullopt)); });
  append_unless_kept("CastList", settings.cast_list_order == core::CastListOrder::alphabetical, [] {
    return std::optional(XmlElement{"CastList", {{"SortOption", "Alphabetical"}}, {}});
  });
  append_unless_kept(
      "Cast",
      std::any_of(project.characters.begin(), project.characters.end(),
                  [](const core::CharacterProfile& character) {
                    // An actor of white space alone does not count, which agrees with
                    // `write_cast_list`: it would make no member for one.
                    return !core::trim_white_space(character.actor).empty();
                  }),
      [&] { return std::optional(write_cast_list(project.characters, std::nullopt)); });
  append_unless_kept("ScriptNotes", !project.notes.empty(), [&] {
    return std::optional(
        write_script_notes(document, std::nullopt, input.written.positions, input.timestamp));
  });
  append_unless_kept("TargetScriptLength", settings.target_pages.has_value(), [&] {
    return std::optional(target_length(std::nullopt, settings.target_pages));
  });
  append_unless_kept("Revisions", !settings.revisions.sets.empty(), [&] {
    return std::optional(write_revisions(settings.revisions, std::nullopt));
  });
  append_unless_kept("TagData", true, [&] {
    return write_tag_data(project.breakdown, std::nullopt, input.registry);
  });
  append_unless_kept("Images", true, [&] {
    return write_images(project.images, input.element_image_ids, std::nullopt);
  });
  // Both board sections hang on the same condition, so a document with beats gets whichever of the
  // two was not kept.
  append_unless_kept("ListItems", !project.beat_board.beats.empty(),
                     [&] { return std::optional(write_list_items(context, std::nullopt)); });
  append_unless_kept("DisplayBoards", !project.beat_board.beats.empty(),
                     [&] { return std::optional(write_story_map(context, std::nullopt)); });
}

}  // namespace

// Consumes `kept_nodes`, so a second call on the same context would find nothing kept and lose
// those sections.
std::vector<XmlElement> write_fdx_body(FdxExportContext& context) {
  std::vector<XmlElement> kept = std::move(context.kept_nodes);
  context.kept_nodes.clear();
  // Has to be read before `kept` is moved into `write_kept_sections`.
  const bool nothing_kept = kept.empty();

  BodyInput input = start_body(context, kept);
  KeptFacts facts;
  std::vector<XmlElement> output = write_kept_sections(input, std::move(kept), facts);
  // Runs before the Content is put at the front, as that insertion would shift `last_settings` by
  // one.
  insert_element_settings(input, facts, output);
  if (!facts.names.contains("Content")) {
    output.insert(output.begin(), std::move(input.written.content));
  }
  append_unkept_sections(input, facts, nothing_kept, output);
  return output;
}

}  // namespace brevane::fdx
