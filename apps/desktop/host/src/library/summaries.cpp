/*
 * Condenses a screenplay into the small record the home screen lists, and writes and reads that
 * record as JSON. summarize_screenplay paginates the script once and takes both the page count and
 * the extent of the first page from that result, while the word count and the empty flag come from
 * a pass over the full elements. write_summary_json and read_summary are a pair: the reader
 * requires each key the writer puts out, so a key changed in one must change in the other.
 */
#include "library/summaries.hpp"

#include <algorithm>

#include "brevane/core/scene_numbers.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/preview_elements.hpp"
#include "brevane/format/settings_json.hpp"
#include "brevane/format/title_page_json.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/pagination/page_starts.hpp"
#include "library/text_records.hpp"

namespace brevane::host {
namespace {

using json::JsonTextReader;
using json::ReadResult;

// The copy of an element that a thumbnail needs: text cut to its first 400
// characters (ranges left as they are), no synopsis, no kept FDX data.
core::ScreenplayElement preview_copy(const core::ScreenplayElement& element) {
  core::ScreenplayElement copy = element;
  // The cut falls on a character boundary, so no UTF-8 sequence is split. Since ranges are not
  // adjusted, one may reach past the end of the shortened text.
  const std::size_t cut = core::code_point_offset(copy.text, summary_text_kept);
  if (cut != std::string_view::npos) copy.text.resize(cut);
  copy.synopsis.reset();
  copy.extra_fields = {};
  return copy;
}

ReadResult page_size_rule(const json::JsonValue& value, core::PageSize& out) {
  return json::read_enum(value, format::page_size_wire_names, out);
}
// Wraps the function as an object that value_field accepts in the same way as json::read_string.
constexpr json::FieldRule<core::PageSize, page_size_rule> read_page_size{};

}  // namespace

std::uint64_t count_words(std::string_view text) {
  std::uint64_t words = 0;
  bool in_word = false;
  // The loop has no step of its own because next_code_point moves `pos` past the character it
  // reads. A word is counted at its first character, so "INT. HOUSE - DAY" gives 4, the lone dash
  // included.
  for (std::size_t pos = 0; pos < text.size();) {
    const bool space = core::is_white_space(core::next_code_point(text, pos));
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

ScreenplaySummary summarize_screenplay(const core::BrevaneDocument& document) {
  const core::Project& project = document.project;
  const auto& elements = project.elements;
  const auto starts = pagination::page_breaks(elements, project.settings);

  std::size_t first_page = elements.size();
  // Adding 1 turns an index into a count that includes that element: page 2 beginning at element
  // 12 keeps 13 elements, and at element 75 the 76 are then limited to 60. With fewer than two
  // starts the whole script is the first page, under the same limit.
  if (starts.size() >= 2) first_page = std::min(starts[1].element + 1, elements.size());
  first_page = std::min(first_page, summary_elements_kept);

  ScreenplaySummary summary;
  summary.first_page.reserve(first_page);
  for (std::size_t i = 0; i < first_page; ++i)
    summary.first_page.push_back(preview_copy(elements[i]));

  summary.title = std::string(core::trim_white_space(project.metadata.title));
  // A metadata title of nothing but white space also falls through to the title page; when both
  // are blank the title stays empty.
  if (summary.title.empty())
    summary.title = std::string(core::trim_white_space(project.title_page.title));
  summary.title_page = project.title_page;
  summary.title_page.extra_fields = {};
  summary.page_size = project.settings.page_size;
  // A script for which the paginator reports no page start still counts as one page.
  summary.page_count = std::max<std::uint64_t>(starts.size(), 1);
  summary.scene_count = core::scene_list(elements).size();
  for (const core::ScreenplayElement& element : elements) {
    // Counted over the document's own elements, not the shortened copies, so the limits of the
    // preview do not lower the figures.
    summary.word_count += count_words(element.text);
    if (!core::trim_white_space(element.text).empty()) summary.empty = false;
  }
  return summary;
}

void write_summary_json(json::JsonWriter& writer, const ScreenplaySummary& summary) {
  writer.begin_object();
  writer.key("title");
  writer.string(summary.title);
  writer.key("titlePage");
  format::write_title_page_json(writer, summary.title_page);
  writer.key("pageSize");
  format::write_page_size_json(writer, summary.page_size);
  writer.key("firstPage");
  format::elements_to_json(writer, summary.first_page);
  writer.key("pageCount");
  writer.u64(summary.page_count);
  writer.key("sceneCount");
  writer.u64(summary.scene_count);
  writer.key("wordCount");
  writer.u64(summary.word_count);
  writer.key("empty");
  writer.boolean(summary.empty);
  writer.end_object();
}

ReadResult read_summary(JsonTextReader& reader, ScreenplaySummary& out) {
  // Values are read into a local, so a failed read leaves `out` as it was. The table below refers
  // to this local and is used before it is moved from.
  ScreenplaySummary summary;
  const TextField fields[] = {
      value_field("title", true, json::read_string, summary.title),
      TextField{"titlePage", true,
                [&](JsonTextReader& r) -> ReadResult {
                  auto page = format::title_page_from_json(r);
                  // The parser's result carries a value that ReadResult has no place for, so only
                  // its error is passed on; the value goes straight into the summary.
                  if (!page) return core::fail(std::move(page).error());
                  summary.title_page = std::move(page).value();
                  return {};
                }},
      value_field("pageSize", true, read_page_size, summary.page_size),
      TextField{"firstPage", true,
                [&](JsonTextReader& r) -> ReadResult {
                  auto elements = format::elements_from_json(r);
                  if (!elements) return core::fail(std::move(elements).error());
                  summary.first_page = std::move(elements).value();
                  return {};
                }},
      value_field("pageCount", true, json::read_u64, summary.page_count),
      value_field("sceneCount", true, json::read_u64, summary.scene_count),
      value_field("wordCount", true, json::read_u64, summary.word_count),
      value_field("empty", true, json::read_bool, summary.empty),
  };
  if (ReadResult read = read_text_record(reader, "ScreenplaySummary", fields); !read) return read;
  out = std::move(summary);
  return {};
}

}  // namespace brevane::host
