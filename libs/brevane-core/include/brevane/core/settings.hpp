#pragma once
/// The document settings record (the project's `settings`) and the records
/// it holds: revisions, header and footer bands, page-number format,
/// margins, continuations and scene-number display.
///
/// Plain data: the format library reads and writes the JSON form (values at
/// their defaults left out, undeclared keys kept in `extra_fields`), the
/// model rules read the fields. Every default below is the value a document
/// has when its key is absent.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_format.hpp"

namespace brevane::core {

/// The wire name at `ordinal` of a names table, for the enumerations below.
template <class Enum, std::size_t N>
constexpr std::string_view wire_name(const std::array<std::string_view, N>& names, Enum value) {
  return names[static_cast<std::size_t>(value)];
}

/// The value whose wire name in `names` is exactly `name`, or none.
template <class Enum, std::size_t N>
constexpr std::optional<Enum> find_wire_name(const std::array<std::string_view, N>& names,
                                             std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

/// Colour orders of revision passes.
enum class RevisionPreset : std::uint8_t { wga, final_draft, custom };
/// Wire names of `RevisionPreset`, by ordinal.
inline constexpr std::array<std::string_view, 3> revision_preset_names = {"wga", "final_draft",
                                                                          "custom"};

/// Which passes the editor and the page view show.
enum class RevisionsShown : std::uint8_t { active, all, collated, pass, none };
/// Wire names of `RevisionsShown`, by ordinal.
inline constexpr std::array<std::string_view, 5> revisions_shown_names = {
    "active", "all", "collated", "pass", "none"};

/// Pages that carry the revised-page header.
enum class RevisionHeaderPages : std::uint8_t { revised, all, off };
/// Wire names of `RevisionHeaderPages`, by ordinal.
inline constexpr std::array<std::string_view, 3> revision_header_pages_names = {"revised", "all",
                                                                                "off"};

/// Forms of the revised-page header text ("short" and "long" are keywords,
/// hence the underscores).
enum class RevisionDateStyle : std::uint8_t { short_, long_, custom };
/// Wire names of `RevisionDateStyle`, by ordinal.
inline constexpr std::array<std::string_view, 3> revision_date_style_names = {"short", "long",
                                                                              "custom"};

/// The header slot that takes the revised-page header text.
enum class RevisionHeaderSide : std::uint8_t { right, left };
/// Wire names of `RevisionHeaderSide`, by ordinal.
inline constexpr std::array<std::string_view, 2> revision_header_side_names = {"right", "left"};

/// Where the page number is printed.
enum class PageNumberPosition : std::uint8_t { top_right, top_center, bottom_center, bottom_right };
/// Wire names of `PageNumberPosition`, by ordinal.
inline constexpr std::array<std::string_view, 4> page_number_position_names = {
    "top_right", "top_center", "bottom_center", "bottom_right"};

/// How the page number is printed: "12.", "12", "- 12 -", "Page 12".
enum class PageNumberStyle : std::uint8_t { period, plain, dashes, word };
/// Wire names of `PageNumberStyle`, by ordinal.
inline constexpr std::array<std::string_view, 4> page_number_style_names = {"period", "plain",
                                                                            "dashes", "word"};

/// Orders of the cast list.
enum class CastListOrder : std::uint8_t { appearance, speeches, alphabetical };
/// Wire names of `CastListOrder`, by ordinal.
inline constexpr std::array<std::string_view, 3> cast_list_order_names = {"appearance", "speeches",
                                                                          "alphabetical"};

/// A pass style: an entry of a colour order, or the style a pass gets.
struct RevisionColor {
  std::string name;
  /// Colour of marks and revised text, "#rrggbb".
  std::string color;
  /// Paper colour, "#rrggbb".
  std::string page_color;

  friend bool operator==(const RevisionColor&, const RevisionColor&) = default;
};

/// One revision pass; marks name it by `id`.
struct RevisionSet {
  std::uint32_t id = 0;
  std::string name;
  std::string color;
  std::optional<std::string> page_color;
  /// One visible character printed in the margin of revised lines.
  std::string mark = "*";
  /// Stored dates ("yyyy-mm-dd").
  std::optional<std::string> started;
  std::optional<std::string> issued;
  /// Undeclared JSON keys, written back after the declared ones. `==`
  /// compares this pointer, not the keys behind it.
  ExtraFields extra_fields;

  friend bool operator==(const RevisionSet&, const RevisionSet&) = default;
};

/// The revised-page header.
struct RevisionHeader {
  RevisionHeaderPages pages = RevisionHeaderPages::revised;
  RevisionDateStyle style = RevisionDateStyle::short_;
  /// The template of the custom style ({PASS}, {pass}, {date}).
  std::string custom;
  RevisionHeaderSide position = RevisionHeaderSide::right;

  friend bool operator==(const RevisionHeader&, const RevisionHeader&) = default;
};

/// The revisions block of the settings.
struct Revisions {
  /// Revision Mode: new and changed text is marked with the current pass.
  bool mode = false;
  std::optional<std::uint32_t> current;
  std::vector<RevisionSet> sets;
  RevisionPreset preset = RevisionPreset::wga;
  std::vector<RevisionColor> custom_order;
  RevisionsShown shown = RevisionsShown::all;
  std::optional<std::uint32_t> shown_pass;
  bool text_color = true;
  bool marks = true;
  bool page_color = false;
  bool print_page_color = false;
  RevisionHeader header;
  ExtraFields extra_fields;
};

/// A header or footer band: three slot templates.
struct PageBand {
  std::string left;
  std::string center;
  std::string right;
  /// Printed on the first page too.
  bool first_page = false;
  ExtraFields extra_fields;
};

/// The page-number format.
struct PageNumberFormat {
  PageNumberPosition position = PageNumberPosition::top_right;
  PageNumberStyle style = PageNumberStyle::period;
  ExtraFields extra_fields;
};

/// Vertical margins in inches. `top` and `bottom` bound the text rows;
/// `header` and `footer` are the bands' distances from the paper's edges.
struct PageMargins {
  double top = 1;
  double bottom = 1;
  double header = 0.5;
  double footer = 0.5;

  friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

/// The paginator's continuation rules.
struct Continuations {
  /// A returning speaker's cue prints with "(CONT'D)".
  bool returning_speaker = true;
  /// A speech broken across pages gets "(MORE)" and a repeated cue.
  bool split_speeches = true;
  /// A scene running off a page gets "(CONTINUED)" and "CONTINUED:".
  bool split_scenes = false;

  friend bool operator==(const Continuations&, const Continuations&) = default;
};

/// Where scene numbers print, in inches from the left edge of the page.
struct SceneNumberDisplay {
  bool left = true;
  bool right = true;
  double left_position = 0.75;
  double right_position = 7.375;

  friend bool operator==(const SceneNumberDisplay&, const SceneNumberDisplay&) = default;
};

/// The project's `settings`.
struct DocumentSettings {
  PageSize page_size = PageSize::letter;
  std::string language = "en";
  PageBand header;
  PageBand footer;
  std::string watermark;
  Revisions revisions;
  /// The stored date on which pages were last locked.
  std::optional<std::string> pages_locked_on;
  std::optional<std::uint32_t> target_pages;
  SceneNumberDisplay scene_number_display;
  bool page_numbers = false;
  bool skip_first_page_number = false;
  PageNumberFormat page_number_format;
  PageMargins margins;
  bool auto_scene_numbers = false;
  bool notes_in_pdf = false;
  Continuations continuations;
  bool whole_sentences = true;
  CastListOrder cast_list_order = CastListOrder::appearance;
  ElementFormatOverrides element_formats;
  ExtraFields extra_fields;
};

/// The settings with every field at its default: Letter, English, empty
/// bands, default revisions, margins and continuations, no overrides. The
/// FDX importer starts from it.
inline DocumentSettings default_document_settings() {
  return {};
}

}  // namespace brevane::core
