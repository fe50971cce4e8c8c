/*
 * Loads the screenplays a library lists, gathers the file paths their issues recorded, and tells
 * whether a given path is among them. The list built by recorded_issue_files is what
 * is_recorded_issue_file searches, so gathering comes first. Both sides of that comparison go
 * through folder_resolved, so one folder reached through different links still matches.
 */
#include "library/recorded_issues.hpp"

#include <algorithm>
#include <set>
#include <string>

#include "brevane/format/document_file.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// `path` with the links of its folders followed and its last component as
// it stands.
fs::path folder_resolved(const fs::path& path) {
  std::error_code error;
  const fs::path normal = path.lexically_normal();
  // A folder that no longer exists is no error here: the part that exists is resolved and the rest
  // is kept. Other failures fall back to the unresolved path.
  const fs::path folder = fs::weakly_canonical(normal.parent_path(), error);
  if (error) return normal;
  return folder / normal.filename();
}

}  // namespace

std::vector<fs::path> recorded_issue_files(const Library& library) {
  // A set, so a screenplay that is both an item and recent is loaded once.
  std::set<std::string> screenplays;
  for (const LibraryItem& item : library.items) {
    if (item.kind == LibraryItemKind::screenplay) screenplays.insert(item.path.native());
  }
  for (const RecentFile& recent : library.recent) screenplays.insert(recent.path.native());
  std::vector<fs::path> files;
  for (const std::string& screenplay : screenplays) {
    auto document = format::load_document_file(screenplay);
    if (!document) continue;
    for (const core::Issue& issue : document->project.issues) {
      for (const std::string& file : issue.files) {
        const fs::path path(file);
        if (path.is_absolute() && path.has_filename()) files.push_back(path.lexically_normal());
      }
    }
  }
  return files;
}

bool is_recorded_issue_file(const fs::path& file, const std::vector<fs::path>& recorded) {
  const fs::path held = folder_resolved(file);
  return std::any_of(recorded.begin(), recorded.end(),
                     [&](const fs::path& known) { return folder_resolved(known) == held; });
}

}  // namespace brevane::host
