#pragma once
/// The bridge's reach over the writer's files, behind the page's content
/// security policy: once bounded, a command that reads, writes, moves or
/// deletes files accepts a path only inside Brevane's own folders (the
/// folders of the application-data folder, with recovery copies and
/// dictionaries; Documents/Brevane; the projects and exports folders in
/// effect), inside a folder or at a file the writer picked in a native
/// dialog during this run, or at a file or project folder the library or
/// its recent list holds. Anything else is refused with
/// `outside_reach_message` before the command touches the disk. The files
/// directly in the application-data folder (library.json and the preview
/// cache) are never in reach, and files and folders whose names start with
/// "." directly in the home folder are written only when the writer picked
/// them (the file itself, or a folder in such a dot-folder), or the library
/// or its recent list holds them.

#include <string>
#include <string_view>

namespace brevane::host {

/// The one refusal of a path outside the reach.
inline constexpr std::string_view outside_reach_message =
    "Brevane may only use files you chose or its own folders.";

/// Bounds the reach of every later command call of this process. The window
/// does this before its page loads; developer programs run unbounded, since
/// their paths come from the person who typed them.
void bound_path_reach();

/// Records a path the writer picked in a native dialog (a file, or a folder
/// with everything below it), for the rest of the run, and answers the path
/// the page is to use: a picked link is resolved once, here, and its target
/// stands for it (the commands refuse a link as a path's last component).
std::string note_chosen_path(const std::string& path);

}  // namespace brevane::host
