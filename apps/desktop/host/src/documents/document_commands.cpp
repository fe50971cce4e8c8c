#include "documents/document_commands.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "brevane/core/uuid.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/safe_write.hpp"
#include "commands/reached_path.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Whether content the loader refused holds no screenplay at all rather than a damaged one: it
// does not begin as a JSON object (after space and a byte-order mark: a Fountain or text file,
// a PDF, an empty file), or it is JSON without the format marker (another program's data). A
// file that begins as an object but breaks off, or carries the marker and fails a later rule,
// is a damaged screenplay and keeps its precise message.
bool holds_no_screenplay(std::string_view bytes, const format::DocumentError& error) {
  if (error.kind == format::DocumentErrorKind::Format && error.text.empty()) return true;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos || bytes[first] != '{';
}

}  // namespace

std::string not_a_screenplay_message(const fs::path& path) {
  return path.filename().string().append(not_a_screenplay_ending);
}

core::Result<core::BrevaneDocument> read_document_file(const fs::path& path,
                                                       const format::FileSystem& files) {
  auto bytes = files.read_file(path);
  if (!bytes) return core::fail(format::message(format::DocumentError::read(bytes.error())));
  auto loaded = format::load_document_json(*bytes);
  if (loaded) return std::move(loaded).value();
  if (holds_no_screenplay(*bytes, loaded.error()))
    return core::fail(not_a_screenplay_message(path));
  return core::fail(format::message(loaded.error()));
}

core::Result<ProjectRef> save_document_file(const RecoveryFolders& folders, const fs::path& path,
                                            core::BrevaneDocument document, std::uint64_t now,
                                            const SaveServices& services) {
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

  // FDX paragraphs kept in the plain form, which lives only in memory, are
  // written whole: every reader of the file expects them so.
  fdx::write_out_plain_kept_paragraphs(document.project.elements);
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
      save_document_file(*folders, path->given(), std::move(*document), now_ms(), services));
}

}  // namespace brevane::host
