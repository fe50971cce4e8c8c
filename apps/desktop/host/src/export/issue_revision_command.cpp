#include "export/issue_revision_command.hpp"

#include <utility>

#include "brevane/core/unicode_text.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "export/pdf_export_commands.hpp"

namespace brevane::host {

namespace {

using json::Field;
using json::JsonValue;
using json::ReadResult;

ReadResult read_issue_file(const JsonValue& value, IssueFile& out) {
  return json::read_record(
      value, "IssueFile",
      {
          {"name", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.name); }},
          {"document", Field::required,
           [&](const JsonValue& v) { return format::document_from_value(v, out.document); }},
          {"options", Field::required,
           [&](const JsonValue& v) -> ReadResult {
             auto request = export_request_from_value(v);
             if (!request) return core::fail(std::move(request).error());
             out.options = std::move(request).value();
             return {};
           }},
      },
      {.accepts_array = true});
}

ReadResult read_issue_files(const JsonValue& value, std::vector<IssueFile>& out) {
  return json::read_list(value, out, read_issue_file);
}

}  // namespace

core::Result<IssueFile> issue_file_from_value(const JsonValue& value) {
  IssueFile file;
  if (ReadResult read = read_issue_file(value, file); !read) return core::fail(read.error());
  return file;
}

bool is_issue_file_name(std::string_view name) {
  if (core::trim_white_space(name).empty() || name == "." || name == "..") return false;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const char32_t c = core::next_code_point(name, pos);
    if (c == U'/' || c == U'\\' || core::is_control_character(c)) return false;
  }
  return true;
}

std::string issue_file_path(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.ends_with('/')) return folder + name;
  return folder + "/" + name;
}

core::Result<std::vector<std::string>> write_issue_files(const std::string& folder,
                                                         std::vector<IssueFile> files,
                                                         const format::FileSystem& disk) {
  struct Rendered {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Rendered> rendered;
  rendered.reserve(files.size());
  for (IssueFile& file : files) {
    if (!is_issue_file_name(file.name)) {
      return core::fail("\"" + file.name + "\" is not a file name");
    }
    if (auto valid = format::validate_document(file.document); !valid) {
      return core::fail(format::message(valid.error()));
    }
    auto output =
        pdf::export_pdf_document(file.document, pdf_options_from_request(std::move(file.options)));
    if (!output) return core::fail(file.name + ": " + std::string(pdf::message(output.error())));
    rendered.push_back({issue_file_path(folder, file.name), std::move(output->bytes)});
  }
  if (auto made = disk.create_directories(folder); !made) {
    return core::fail("could not make the folder for the issue: " + format::message(made.error()));
  }
  std::vector<std::string> written;
  for (const Rendered& file : rendered) {
    if (auto saved = format::write_file_atomically(file.path, file.bytes, "write", disk); !saved) {
      return core::fail("could not save " + file.path + ": " + format::message(saved.error()));
    }
    written.push_back(file.path);
  }
  return written;
}

Reply issue_revision_command(const Invocation& call) {
  auto folder = path_argument(call, "folder");
  if (!folder) return error_reply(std::move(folder).error());
  auto files = read_argument<std::vector<IssueFile>>(call, "files", [](const JsonValue& value) {
    std::vector<IssueFile> out;
    if (ReadResult read = read_issue_files(value, out); !read) {
      return core::Result<std::vector<IssueFile>>(core::fail(read.error()));
    }
    return core::Result<std::vector<IssueFile>>(std::move(out));
  });
  if (!files) return error_reply(std::move(files).error());
  auto written = write_issue_files(*folder, std::move(files).value());
  if (!written) return error_reply(std::move(written).error());
  return reply_text_list(*written);
}

}  // namespace brevane::host
