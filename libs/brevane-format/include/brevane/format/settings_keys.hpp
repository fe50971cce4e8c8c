/*
 * Holds the JSON key text for each settings record as default member initialisers of a struct,
 * with one inline constexpr object per struct through which callers read it. The views point at
 * string literals, so a key can be stored or passed on without lifetime concerns. Some spellings
 * recur with different meanings, so a key means something only together with its table.
 */
#pragma once
/// The key names of the document settings and the records inside them, one
/// table per record. The document file's writer and reader spell their keys
/// from here, and so do the FDX signatures of the settings, so that a key
/// renamed in one place is renamed in all three.

#include <string_view>

namespace brevane::format {

// The reader takes members in ascending key order, not in the order below: with bad values under
// both `page_size` and `auto_scene_numbers`, the latter is reported. After renaming an optional
// key, files with the old spelling load its default and carry the old entry along as undeclared.
struct DocumentSettingsKeys {
  std::string_view page_size = "page_size";
  std::string_view language = "language";
  std::string_view scene_number_display = "scene_number_display";
  std::string_view page_numbers = "page_numbers";
  std::string_view skip_first_page_number = "skip_first_page_number";
  std::string_view page_number_format = "page_number_format";
  // Holds a page band, whereas `margins_keys.header` names a distance and `revisions_keys.header`
  // the revised-page header.
  std::string_view header = "header";
  std::string_view footer = "footer";
  std::string_view margins = "margins";
  std::string_view auto_scene_numbers = "auto_scene_numbers";
  std::string_view notes_in_pdf = "notes_in_pdf";
  std::string_view continuations = "continuations";
  std::string_view watermark = "watermark";
  std::string_view cast_list_order = "cast_list_order";
  // The value is a map keyed by element type names, which no table here holds;
  // `element_format_keys` applies one level below them.
  std::string_view element_formats = "element_formats";
  std::string_view whole_sentences = "whole_sentences";
  std::string_view pages_locked_on = "pages_locked_on";
  std::string_view target_pages = "target_pages";
  std::string_view revisions = "revisions";
};
// A member added without an initialiser would still compile here and give an empty key, since a
// string view is empty by default.
inline constexpr DocumentSettingsKeys settings_keys;

struct SceneNumberDisplayKeys {
  std::string_view left = "left";
  std::string_view right = "right";
  std::string_view left_position = "left_position";
  std::string_view right_position = "right_position";
};
inline constexpr SceneNumberDisplayKeys scene_number_display_keys;

struct PageNumberFormatKeys {
  std::string_view position = "position";
  std::string_view style = "style";
};
inline constexpr PageNumberFormatKeys page_number_format_keys;

// Serves both the `header` and `footer` bands, so a rename changes both.
struct PageBandKeys {
  std::string_view left = "left";
  std::string_view center = "center";
  std::string_view right = "right";
  std::string_view first_page = "first_page";
};
inline constexpr PageBandKeys page_band_keys;

struct PageMarginsKeys {
  std::string_view top = "top";
  std::string_view bottom = "bottom";
  std::string_view header = "header";
  std::string_view footer = "footer";
};
inline constexpr PageMarginsKeys margins_keys;

struct ContinuationsKeys {
  std::string_view returning_speaker = "returning_speaker";
  std::string_view split_speeches = "split_speeches";
  std::string_view split_scenes = "split_scenes";
};
inline constexpr ContinuationsKeys continuations_keys;

struct ElementFormatKeys {
  std::string_view left_indent = "left_indent";
  std::string_view right_indent = "right_indent";
  std::string_view alignment = "alignment";
  std::string_view space_before = "space_before";
  std::string_view space_after = "space_after";
  std::string_view uppercase = "uppercase";
  std::string_view bold = "bold";
  std::string_view italic = "italic";
  std::string_view underline = "underline";
  std::string_view starts_new_page = "starts_new_page";
  std::string_view line_spacing = "line_spacing";
  std::string_view next_element = "next_element";
};
inline constexpr ElementFormatKeys element_format_keys;

struct RevisionsKeys {
  std::string_view mode = "mode";
  std::string_view current = "current";
  std::string_view sets = "sets";
  std::string_view preset = "preset";
  std::string_view custom_order = "custom_order";
  std::string_view shown = "shown";
  std::string_view shown_pass = "shown_pass";
  std::string_view text_color = "text_color";
  std::string_view marks = "marks";
  // A switch, written only when true; in a pass or a custom colour step the same spelling holds a
  // text.
  std::string_view page_color = "page_color";
  std::string_view print_page_color = "print_page_color";
  std::string_view header = "header";
};
inline constexpr RevisionsKeys revisions_keys;

// Renaming `id`, `name` or `color` makes stored passes fail to read, because all three are
// required.
struct RevisionSetKeys {
  std::string_view id = "id";
  std::string_view name = "name";
  std::string_view color = "color";
  std::string_view page_color = "page_color";
  std::string_view mark = "mark";
  std::string_view started = "started";
  std::string_view issued = "issued";
};
inline constexpr RevisionSetKeys revision_set_keys;

// Steps given as arrays carry no key names, so a rename affects only the object form.
struct RevisionColorKeys {
  std::string_view name = "name";
  std::string_view color = "color";
  std::string_view page_color = "page_color";
};
inline constexpr RevisionColorKeys revision_color_keys;

// Undeclared keys are dropped in this record, so a value under an old spelling is lost at the next
// write.
struct RevisionHeaderKeys {
  std::string_view pages = "pages";
  std::string_view style = "style";
  std::string_view custom = "custom";
  std::string_view position = "position";
};
inline constexpr RevisionHeaderKeys revision_header_keys;

}  // namespace brevane::format
