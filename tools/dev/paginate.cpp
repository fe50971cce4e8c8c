// brevane-dev paginate FILE.brevane: the native pagination of a screenplay
// file as the pagination dump (pages, lines with kind, text, x and row,
// labels), the form the user interface's paginator is compared against.
//
// Until the document loader exists this reads just what pagination uses:
// the project's settings and elements, through the format library's readers.

#include <iostream>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/format/settings_json.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pagination/pagination_dump.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int paginate(const std::string& path) {
  auto bytes = format::default_file_system().read_file(path);
  if (!bytes) {
    std::cerr << "could not read " << path << ": " << format::message(bytes.error()) << '\n';
    return 1;
  }
  auto document = json::parse_json(*bytes);
  if (!document) {
    std::cerr << document.error() << '\n';
    return 1;
  }
  const json::JsonObject* envelope = document->as_object();
  const json::JsonValue* project = envelope ? envelope->find("project") : nullptr;
  if (!project || !project->as_object()) {
    std::cerr << "missing field `project`\n";
    return 1;
  }
  core::DocumentSettings settings = core::default_document_settings();
  if (const json::JsonValue* value = project->as_object()->find("settings")) {
    auto read = format::settings_from_value(*value);
    if (!read) {
      std::cerr << read.error() << '\n';
      return 1;
    }
    settings = std::move(*read);
  }
  std::vector<core::ScreenplayElement> elements;
  if (const json::JsonValue* value = project->as_object()->find("elements")) {
    auto read = format::read_elements(*value);
    if (!read) {
      std::cerr << read.error() << '\n';
      return 1;
    }
    elements = std::move(*read);
  }
  std::cout << pagination::pagination_dump(pagination::paginate(elements, settings));
  return 0;
}

}  // namespace brevane::dev
