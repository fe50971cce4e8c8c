#pragma once
/// Handing a file to the desktop: showing it selected in the file manager,
/// or opening a PDF with the user's viewer. Neither waits for the program
/// it starts. A path always travels as one element of an argument vector
/// (or one URI of a D-Bus call), never through a shell, and is made
/// absolute first, so a name that begins with "-" is never read as an
/// option.

#include <filesystem>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// True when the last component's extension (the text after its last ".",
/// none when the only "." is the first character, or for "..") is "pdf" in
/// any ASCII letter case. Touches no disk.
bool has_pdf_extension(const std::filesystem::path& path);

/// The body of reveal_path: "It is no longer there." when nothing is at the
/// path (links followed); otherwise the file manager's
/// org.freedesktop.FileManager1.ShowItems on the session bus, else
/// xdg-open of the folder that holds it; "could not open the file
/// location: {}" when neither can be started.
core::Result<void> reveal_in_explorer(const std::filesystem::path& path);

/// The body of open_pdf, which opens the files of issued revisions:
/// "Only PDF files can be opened this way." (checked first, without the
/// disk), "It is no longer there." (nothing there, or not a regular file,
/// links followed), "Only issued revisions can be opened this way." (the
/// file, links resolved, does not end in ".pdf" or lies outside every
/// "<title> Issues" folder directly inside `exports_dir`, and is none of
/// the `recorded` issue files, a link there not counting), then xdg-open
/// of the resolved file; "could not open the PDF: {}" when it cannot be
/// started. A document names these files, so a path it holds never opens
/// anything else.
core::Result<void> open_pdf_in_viewer(const std::filesystem::path& path,
                                      const std::filesystem::path& exports_dir,
                                      const std::vector<std::filesystem::path>& recorded = {});

}  // namespace brevane::host
