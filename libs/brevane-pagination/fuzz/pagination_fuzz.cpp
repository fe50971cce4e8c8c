// libFuzzer target for pagination: any screenplay file that loads is broken
// into pages without crashing, and paginating it again gives the very same
// pages (pagination is a pure function of the elements and the settings).
// Highlights laid over the elements' tag ranges (one value in three naming
// nothing) move no break, and every run they give lies on its line's text
// and names a value of the table.
//
// The input is a whole screenplay file, so the fixtures' files are seeds as
// they are. `make test-fuzz` builds it with libFuzzer (BREVANE_FUZZ); ctest
// replays the seeds and saved crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/core/unicode_text.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pagination/pagination_dump.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  auto document =
      format::load_document_json(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  const auto& project = document->project;
  const pagination::PaginatedScript first =
      pagination::paginate(project.elements, project.settings);
  const pagination::PaginatedScript second =
      pagination::paginate(project.elements, project.settings);
  if (first.pages.empty() || first.pages.size() != first.labels.size()) std::abort();
  if (pagination::pagination_dump(first) != pagination::pagination_dump(second)) std::abort();

  pagination::HighlightOverlay overlay{{"#ffff00", "tag-mark:box:red"}, {}};
  for (const core::ScreenplayElement& element : project.elements) {
    std::vector<pagination::HighlightSpan>& spans = overlay.spans.emplace_back();
    for (const core::TagMark& tag : element.tags) {
      spans.push_back({tag.from, tag.to, static_cast<std::uint32_t>(spans.size() % 3)});
    }
  }
  const pagination::PaginatedScript highlighted =
      pagination::paginate(project.elements, project.settings, &overlay);
  if (pagination::pagination_dump(highlighted) != pagination::pagination_dump(first)) std::abort();
  for (const auto& page : highlighted.pages) {
    for (const pagination::PageLine& line : page) {
      std::uint32_t end = 0;
      for (const pagination::HighlightRun& run : line.highlights) {
        if (run.from < end || run.from >= run.to || run.to > core::code_point_count(line.text) ||
            run.value >= highlighted.highlight_values.size()) {
          std::abort();
        }
        end = run.to;
      }
    }
  }
  return 0;
}
