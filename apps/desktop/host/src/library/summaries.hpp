#pragma once
/// What the home screen shows of one screenplay: its title and title page,
/// the elements of its first page (for the page thumbnail) and a few
/// figures. The first page comes from the same paginator that prints the
/// script, so the thumbnail ends where the printed first page ends.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_text_reader.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {

/// The most elements a summary keeps of the first page.
inline constexpr std::size_t summary_elements_kept = 60;
/// The most characters (Unicode scalar values) a summary keeps of an
/// element's text.
inline constexpr std::size_t summary_text_kept = 400;

/// One screenplay as the home screen lists it.
struct ScreenplaySummary {
  /// The metadata title trimmed, else the title page's title trimmed.
  std::string title;
  /// The title page without its own undeclared keys.
  core::TitlePage title_page;
  core::PageSize page_size = core::PageSize::letter;
  /// The elements up to and including the one on which page 2 begins, at
  /// most 60, texts cut to 400 characters, without synopses or kept keys.
  std::vector<core::ScreenplayElement> first_page;
  /// Pages holding text, at least 1.
  std::uint64_t page_count = 1;
  /// Scene headings in the whole script.
  std::uint64_t scene_count = 0;
  /// Words in the text of every element.
  std::uint64_t word_count = 0;
  /// No element holds anything but white space.
  bool empty = true;
};

/// The summary of `document`. Pure; paginates the whole script once.
ScreenplaySummary summarize_screenplay(const core::BrevaneDocument& document);

/// The maximal runs of characters that are not Unicode White_Space.
std::uint64_t count_words(std::string_view text);

/// Writes the summary as a compact object with the keys title, titlePage,
/// pageSize, firstPage, pageCount, sceneCount, wordCount, empty.
void write_summary_json(json::JsonWriter& writer, const ScreenplaySummary& summary);

/// Reads a summary at the reader: an object with all eight keys (others
/// skipped, a repeated one refused) or an array of the eight values.
json::ReadResult read_summary(json::JsonTextReader& reader, ScreenplaySummary& out);

}  // namespace brevane::host
