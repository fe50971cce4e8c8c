#include "fdx/fdx_import_command.hpp"

#include <utility>

#include "brevane/format/document_json.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_write.hpp"
#include "commands/reached_path.hpp"
#include "library/library_paths.hpp"

namespace brevane::host {

core::Result<FdxImportResult> read_fdx_import(const std::filesystem::path& path,
                                              const format::FileSystem& files) {
  auto bytes = files.read_file(path);
  if (!bytes) return core::fail("could not read the file: " + format::message(bytes.error()));
  FdxImportResult result{{}, name_without_extension(path)};
  auto imported = fdx::import_fdx_bytes(std::move(bytes).value(), result.name);
  if (!imported) return core::fail(fdx::message(imported.error()));
  if (auto valid = format::validate_document(imported->document); !valid) {
    return core::fail(format::message(valid.error()));
  }
  result.import = std::move(imported).value();
  return result;
}

namespace {

// The reply around the document, which `write_document` writes. `Result`
// is const for the plain writer and not for the one that releases the
// document as it writes it.
template <typename Result, typename WriteDocument>
std::string write_result(Result& result, WriteDocument write_document) {
  // Room for the whole reply up front: a large script's reply then never
  // stands in memory twice while its buffer grows, and is handed on as it
  // is. Pages reserved but not written are not resident, so a generous
  // guess costs nothing.
  std::size_t estimate = 4096;
  for (const core::ScreenplayElement& element : result.import.document.project.elements) {
    estimate += 2 * element.text.size() + 512;
  }
  std::string out;
  out.reserve(estimate);
  json::JsonWriter writer(out);
  writer.begin_object();
  writer.key("document");
  write_document(writer);
  writer.key("report");
  writer.begin_object();
  for (const auto& [key, texts] : {std::pair<std::string_view, const std::vector<std::string>*>{
                                       "kept", &result.import.report.kept},
                                   {"changed", &result.import.report.changed}}) {
    writer.key(key);
    writer.begin_array();
    for (const std::string& text : *texts) writer.string(text);
    writer.end_array();
  }
  writer.key("title_page_as_written");
  writer.boolean(result.import.report.title_page_as_written);
  writer.key("page_size_assumed");
  writer.boolean(result.import.report.page_size_assumed);
  writer.end_object();
  writer.key("name");
  writer.string(result.name);
  writer.end_object();
  return out;
}

}  // namespace

std::string fdx_import_result_json(const FdxImportResult& result) {
  return write_result(result, [&](json::JsonWriter& writer) {
    format::write_document_json(writer, result.import.document);
  });
}

std::string fdx_import_result_json(FdxImportResult&& result) {
  return write_result(result, [&](json::JsonWriter& writer) {
    format::write_document_json_releasing(writer, std::move(result.import.document));
  });
}

Reply import_fdx_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto result = read_fdx_import(path->at(), path->files());
  if (!result) return error_reply(std::move(result).error());
  return JsonReply{fdx_import_result_json(std::move(result).value())};
}

}  // namespace brevane::host
