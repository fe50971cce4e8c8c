/*
 * Converts a screenplay to Final Draft text, writes it to a path and reports what the format could
 * not hold. The command passes its arguments to `write_fdx_export`, whose list of left-out texts
 * then becomes the JSON reply. That list exists only after a successful write; any earlier failure
 * gives an error reply instead.
 */
#include "fdx/fdx_export_command.hpp"

#include <utility>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_write.hpp"
#include "commands/reached_path.hpp"

namespace brevane::host {

core::Result<std::vector<std::string>> write_fdx_export(const std::filesystem::path& path,
                                                        const core::BrevaneDocument& document,
                                                        const format::FileSystem& files) {
  if (auto valid = format::validate_document(document); !valid) {
    return core::fail(format::message(valid.error()));
  }
  fdx::FdxExportOutput output = fdx::export_fdx_document(document);
  // The conversion is complete in memory before the target is touched, and texts left out do not
  // stop the write.
  if (auto written = format::write_file_atomically(path, output.text, "write", files); !written) {
    return core::fail("could not save the Final Draft file: " + format::message(written.error()));
  }
  return std::move(output.left_out);
}

std::string fdx_export_result_json(const std::vector<std::string>& left_out) {
  std::string out;
  json::JsonWriter writer(out);
  writer.begin_object();
  writer.key("left_out");
  writer.begin_array();
  // With nothing left out the loop adds nothing and the reply is {"left_out":[]}, so the key is
  // present either way.
  for (const std::string& text : left_out) writer.string(text);
  writer.end_array();
  writer.end_object();
  return out;
}

Reply export_fdx_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto left_out = write_fdx_export(path->at(), *document, path->files());
  if (!left_out) return error_reply(std::move(left_out).error());
  return JsonReply{fdx_export_result_json(*left_out)};
}

}  // namespace brevane::host
