#pragma once
/// The files of issued revisions that the library's screenplays record. A
/// screenplay keeps the full paths of the files each of its issues wrote,
/// which may lie in an exports folder no longer in effect; these files (and
/// their folders) can still be opened and shown.

#include <filesystem>
#include <vector>

#include "library/library_file.hpp"

namespace brevane::host {

/// The absolute file paths recorded by the issues of every screenplay the
/// library holds as an item or in its recent list, as recorded (lexically
/// normal). Screenplays that cannot be read add nothing.
std::vector<std::filesystem::path> recorded_issue_files(const Library& library);

/// Whether `file` (links followed) is one of `recorded`, links of their
/// folders followed but not one standing as the last component.
bool is_recorded_issue_file(const std::filesystem::path& file,
                            const std::vector<std::filesystem::path>& recorded);

}  // namespace brevane::host
