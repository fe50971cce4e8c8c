#include "documents/document_commands.hpp"

#include <string>
#include <utility>

#include "brevane/core/uuid.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/safe_write.hpp"
#include "commands/reached_path.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

}  // namespace

core::Result<core::BrevaneDocument> read_document_file(const fs::path& path,
                                                       const format::FileSystem& files) {
  auto loaded = format::load_document_file(path, files);
  if (!loaded) return core::fail(format::message(loaded.error()));
  return std::move(loaded).value();
}

core::Result<ProjectRef> save_document_file(const RecoveryFolders& folders, const fs::path& path,
                                            const core::BrevaneDocument& document,
                                            std::uint64_t now, const SaveServices& services) {
  const fs::path versions_folder = folders.backups_dir / core::format_uuid(document.project.id);
  // The reader refuses FIFOs, devices and oversized files, so a path the
  // page chose cannot block the task or exhaust memory here.
  const fs::path& at = services.at.empty() ? path : services.at;
  if (auto current = services.files->read_file(at)) {
    if (auto folder = create_app_data_folder(folders); !folder) {
      return core::fail(std::string(keep_earlier_version_failed) + format::message(folder.error()));
    }
    auto kept = keep_earlier_version(versions_folder, *current, services.versions->modified_ms(at),
                                     now, *services.versions);
    if (!kept) return core::fail(std::move(kept).error());
  }

  auto bytes = format::save_document_json(document);
  if (!bytes) return core::fail(format::message(bytes.error()));
  if (auto written = format::write_file_atomically(at, *bytes, "write", *services.files);
      !written) {
    return core::fail("could not replace screenplay file: " + format::message(written.error()));
  }

  auto project = services.library(path, document);
  if (!project) return ProjectRef{};
  return std::move(project).value();
}

Reply read_document_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  return reply_document(read_document_file(path->at(), path->files()));
}

Reply save_document_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  SaveServices services;
  services.files = &path->files();
  services.at = path->at();
  return reply_project_ref(
      save_document_file(*folders, path->given(), *document, now_ms(), services));
}

}  // namespace brevane::host
