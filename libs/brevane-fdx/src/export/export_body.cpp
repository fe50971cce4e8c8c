#include "brevane/fdx/export_body.hpp"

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
#include "brevane/fdx/export_cast.hpp"
#include "brevane/fdx/export_content.hpp"
#include "brevane/fdx/export_element_settings.hpp"
#include "brevane/fdx/export_header_footer.hpp"
#include "brevane/fdx/export_images.hpp"
#include "brevane/fdx/export_list_items.hpp"
#include "brevane/fdx/export_page_layout.hpp"
#include "brevane/fdx/export_revisions.hpp"
#include "brevane/fdx/export_script_notes.hpp"
#include "brevane/fdx/export_story_map.hpp"
#include "brevane/fdx/export_tag_data.hpp"
#include "brevane/fdx/export_text_runs.hpp"
#include "brevane/fdx/export_title_page.hpp"
#include "brevane/fdx/fdx_values.hpp"
#include "brevane/fdx/script_body.hpp"

namespace brevane::fdx {
namespace {

// The number after the largest one the kept TagData hands out.
std::uint32_t next_tag_number(const std::vector<XmlElement>& kept) {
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

bool is_beat_item(const core::OutlineItem& item, const std::unordered_set<core::Uuid>& beat_ids) {
  return item.goal && item.beat_id && beat_ids.contains(*item.beat_id);
}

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
    remove_xml_attribute(kept, "SortOption");
  }
  return kept;
}

// The hidden Summary and outline settings the Content needs and the kept
// file did not have.
void append_outline_settings(std::vector<XmlElement>& block, const core::Project& project,
                             bool summary_kept, const std::set<std::uint8_t>& kept_levels) {
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : project.beat_board.beats) beat_ids.insert(beat.id);
  std::set<std::uint8_t> levels;
  bool summaries = false;
  for (const core::OutlineItem& item : project.outline) {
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
    if (level >= 1 && !kept_levels.contains(level))
      block.push_back(outline_element_settings(level));
  }
}

// The settings parts the header and footer are written from.
constexpr std::string_view band_parts[] = {"page_numbers", "skip_first_page_number",
                                           "page_number_format", "header", "footer"};

}  // namespace

std::vector<XmlElement> write_fdx_body(FdxExportContext& context) {
  const core::Project& project = context.document->project;
  const core::DocumentSettings& settings = project.settings;
  std::vector<XmlElement> kept = std::move(context.kept_nodes);
  context.kept_nodes.clear();

  FdxTagRegistry registry;
  registry.next_number = next_tag_number(kept);
  WrittenContent written = write_content(context, registry);

  std::vector<XmlElement> output;
  std::unordered_set<std::string> kept_names;
  std::set<core::ElementType> written_types;
  std::set<std::uint8_t> kept_levels;
  bool summary_kept = false;
  std::optional<std::size_t> last_settings;
  const bool settings_changed = part_changed(context, "element_formats");

  const core::BrevaneDocument& document = *context.document;
  std::vector<core::Uuid> element_image_ids;
  for (const core::ScreenplayElement& element : project.elements) {
    if (element.image) element_image_ids.push_back(element.image->id);
  }
  const std::string timestamp = fdx_note_timestamp(std::chrono::system_clock::now());
  const bool board_changed = part_changed(context, "beat_board") || story_map_changed(context);
  const bool bands_changed =
      std::any_of(std::begin(band_parts), std::end(band_parts),
                  [&](std::string_view part) { return part_changed(context, part); });

  for (XmlElement& section : kept) {
    kept_names.insert(section.name);
    const std::string& name = section.name;
    if (name == "Content") {
      output.push_back(clone_xml_element(written.content));
    } else if (name == "Cast") {
      output.push_back(write_cast_list(project.characters, std::move(section)));
    } else if (name == "Images") {
      output.push_back(*write_images(project.images, element_image_ids, std::move(section)));
    } else if (name == "TagData") {
      output.push_back(*write_tag_data(project.breakdown, std::move(section), registry));
    } else if (name == "ScriptNotes") {
      output.push_back(
          write_script_notes(document, std::move(section), written.positions, timestamp));
    } else if (name == "TitlePage" && part_changed(context, "title_page")) {
      output.push_back(write_title_page(document, std::move(section)));
    } else if (name == "ListItems" && board_changed) {
      output.push_back(write_list_items(context, std::move(section)));
    } else if (name == "DisplayBoards" && board_changed) {
      output.push_back(write_story_map(context, std::move(section)));
    } else if (name == "Revisions" && part_changed(context, "revisions")) {
      output.push_back(write_revisions(settings.revisions, std::move(section)));
    } else if (name == "HeaderAndFooter" && bands_changed) {
      output.push_back(write_header_and_footer(document, std::move(section)));
    } else if (name == "CastList" && part_changed(context, "cast_list_order")) {
      output.push_back(cast_list(std::move(section), settings.cast_list_order));
    } else if (name == "PageLayout" &&
               (part_changed(context, "page_size") || part_changed(context, "whole_sentences") ||
                part_changed(context, "margins"))) {
      output.push_back(write_page_layout(settings, std::move(section)));
    } else if (name == "Watermarking" && part_changed(context, "watermark")) {
      output.push_back(write_watermarking(settings, std::move(section)));
    } else if (name == "MoresAndContinueds" && part_changed(context, "continuations")) {
      output.push_back(write_mores_and_continueds(settings, std::move(section)));
    } else if (name == "TargetScriptLength" && part_changed(context, "target_pages")) {
      output.push_back(target_length(std::move(section), settings.target_pages));
    } else if (name == "SceneNumberOptions" && part_changed(context, "scene_number_display")) {
      output.push_back(write_scene_number_options(settings, std::move(section)));
    } else if (name == "ElementSettings") {
      const auto type_name = xml_attribute(section, "Type");
      if (type_name == "Summary") summary_kept = true;
      if (auto level = parse_outline_level(type_name)) kept_levels.insert(*level);
      const auto type = type_name ? element_type_from_fdx(*type_name) : std::nullopt;
      if (type) written_types.insert(*type);
      if (type && settings_changed) {
        output.push_back(write_element_settings(
            *type,
            core::resolve_element_format(settings.page_size, settings.element_formats, *type),
            std::move(section)));
      } else {
        output.push_back(std::move(section));
      }
      last_settings = output.size() - 1;
    } else {
      output.push_back(std::move(section));
    }
  }

  std::vector<XmlElement> block =
      default_element_settings(written_types, context.no_kept_nodes, project.elements, settings);
  append_outline_settings(block, project, summary_kept, kept_levels);
  const std::size_t at = last_settings ? *last_settings + 1 : output.size();
  output.insert(output.begin() + static_cast<std::ptrdiff_t>(at),
                std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));

  if (!kept_names.contains("Content")) output.insert(output.begin(), std::move(written.content));

  const bool nothing_kept = kept.empty();
  // Each candidate is built only when its section was not kept.
  const auto append_unless_kept = [&](std::string_view name, bool wanted, auto build) {
    if (!wanted || kept_names.contains(std::string(name))) return;
    if (std::optional<XmlElement> section = build()) output.push_back(std::move(*section));
  };
  const std::array<std::string, 6> band_texts = fdx_header_footer_texts(settings);
  append_unless_kept("TitlePage", core::title_page_has_text(project.title_page),
                     [&] { return std::optional(write_title_page(document, std::nullopt)); });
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
                    return !core::trim_white_space(character.actor).empty();
                  }),
      [&] { return std::optional(write_cast_list(project.characters, std::nullopt)); });
  append_unless_kept("ScriptNotes", !project.notes.empty(), [&] {
    return std::optional(write_script_notes(document, std::nullopt, written.positions, timestamp));
  });
  append_unless_kept("TargetScriptLength", settings.target_pages.has_value(), [&] {
    return std::optional(target_length(std::nullopt, settings.target_pages));
  });
  append_unless_kept("Revisions", !settings.revisions.sets.empty(), [&] {
    return std::optional(write_revisions(settings.revisions, std::nullopt));
  });
  append_unless_kept("TagData", true,
                     [&] { return write_tag_data(project.breakdown, std::nullopt, registry); });
  append_unless_kept("Images", true,
                     [&] { return write_images(project.images, element_image_ids, std::nullopt); });
  append_unless_kept("ListItems", !project.beat_board.beats.empty(),
                     [&] { return std::optional(write_list_items(context, std::nullopt)); });
  append_unless_kept("DisplayBoards", !project.beat_board.beats.empty(),
                     [&] { return std::optional(write_story_map(context, std::nullopt)); });
  return output;
}

}  // namespace brevane::fdx
