// brevane-dev issued FILE.brevane: loads a screenplay file and prints, one
// compact document per line in stored order, the document as it stood at
// each of its issues (the native rebuild that validation uses). The user
// interface rebuilds the same versions; comparing the two outputs checks
// that both halves read the archive alike.

#include <iostream>
#include <string>

#include "brevane/core/uuid.hpp"
#include "brevane/format/document_error.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/issue_rebuild.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int issued(const std::string& path) {
  auto document = format::load_document_file(path);
  if (!document) {
    std::cerr << format::message(document.error()) << '\n';
    return 1;
  }
  for (const core::Issue& issue : document->project.issues) {
    auto project = format::rebuild_issued_document(document->project, issue.id);
    if (!project) {
      std::cerr << "issue " << core::format_uuid(issue.id) << " does not rebuild\n";
      return 1;
    }
    core::BrevaneDocument version = *document;
    version.project = std::move(*project);
    std::cout << format::document_to_json(version) << '\n';
  }
  return 0;
}

}  // namespace brevane::dev
