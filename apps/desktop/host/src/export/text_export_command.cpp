/*
 * Turns a screenplay into one of two text formats and writes it to a path. The command reads path,
 * document and format in that order and hands them to `write_text_export`, which validates, builds
 * the whole text in memory and only then writes.
 */
#include "export/text_export_command.hpp"

#include <string>
#include <utility>

#include "brevane/format/safe_write.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/text/fountain.hpp"
#include "brevane/text/plain_text.hpp"
#include "commands/reached_path.hpp"

namespace brevane::host {

core::Result<void> write_text_export(const std::filesystem::path& path,
                                     const core::BrevaneDocument& document, std::string_view format,
                                     const format::FileSystem& files) {
  if (auto valid = format::validate_document(document); !valid) {
    return core::fail(format::message(valid.error()));
  }
  std::string text;
  if (format == "txt") {
    text = text::export_plain_text(document);
  } else if (format == "fountain") {
    text = text::export_fountain(document);
  } else {
    // An unknown format ends here, before the write, so the target stays as it was. "TXT" is
    // refused too, since the comparison is exact.
    return core::fail("unknown text format \"" + std::string(format) + "\"");
  }
  if (auto written = format::write_file_atomically(path, text, "write", files); !written) {
    return core::fail("could not save the file: " + format::message(written.error()));
  }
  return {};
}

Reply export_text_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto format = text_argument(call, "format");
  if (!format) return error_reply(std::move(format).error());
  // A failed write travels inside the result, so it needs no check of its own here.
  return reply_null(write_text_export(path->at(), *document, *format, path->files()));
}

}  // namespace brevane::host
