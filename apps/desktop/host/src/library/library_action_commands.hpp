#pragma once
/// The library's action commands: projects, library items, screenplay
/// files, export targets and the desktop's file manager and PDF viewer.
/// Each reads its arguments in order (the first bad one answers with its
/// argument error), resolves the storage roots when its body needs them,
/// runs the body and writes its value, or answers its message unchanged.

#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// check_project_name(title): `ProjectNameCheck`.
Reply check_project_name_command(const Invocation& call);
/// create_project(title, document): `NewProject`.
Reply create_project_command(const Invocation& call);
/// create_screenplay_in_project(folder, name, document): the new path.
Reply create_screenplay_in_project_command(const Invocation& call);
/// rename_screenplay(path, name): the new path.
Reply rename_screenplay_command(const Invocation& call);
/// rename_project(folder, title): the new folder.
Reply rename_project_command(const Invocation& call);
/// duplicate_screenplay(path): the copy's path.
Reply duplicate_screenplay_command(const Invocation& call);
/// duplicate_project(folder): the copy's folder.
Reply duplicate_project_command(const Invocation& call);
/// set_favorite(id, favorite): null.
Reply set_favorite_command(const Invocation& call);
/// remove_from_library(id): null.
Reply remove_from_library_command(const Invocation& call);
/// delete_from_disk(path): null; the item goes into the trash.
Reply delete_from_disk_command(const Invocation& call);
/// locate_item(id, path): null.
Reply locate_item_command(const Invocation& call);
/// add_to_library(path): the screenplay to open, or null.
Reply add_to_library_command(const Invocation& call);
/// add_to_project(path, folder, copy): the screenplay's new path.
Reply add_to_project_command(const Invocation& call);
/// reveal_path(path): null.
Reply reveal_path_command(const Invocation& call);
/// open_pdf(path): null.
Reply open_pdf_command(const Invocation& call);
/// export_target(name, extension): `ExportTarget`.
Reply export_target_command(const Invocation& call);

}  // namespace brevane::host
