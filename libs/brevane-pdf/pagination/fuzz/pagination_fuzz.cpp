// libFuzzer target for pagination: any screenplay file that loads is broken
// into pages without crashing, and paginating it again gives the very same
// pages (pagination is a pure function of the elements and the settings).
//
// The input is a whole screenplay file, so the fixtures' files are seeds as
// they are. `make test-fuzz` builds it with libFuzzer (BREVANE_FUZZ); ctest
// replays the seeds and saved crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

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
  return 0;
}
