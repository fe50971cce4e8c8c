/*
 * Renders a set of documents to PDF and publishes them together as one folder. All documents are
 * validated and rendered in memory before the disk is touched. The results are then written into a
 * partial folder next to the target, along with links to whatever else the target held, and the
 * two folders change places. A failure before that exchange leaves the target as it was, and the
 * reply lists the written paths in request order.
 */
#include "export/issue_revision_command.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "brevane/core/unicode_text.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "commands/reached_path.hpp"
#include "export/pdf_export_commands.hpp"
#include "folder_tree.hpp"
#include "kill_points.hpp"
#include "partial_folders.hpp"

namespace brevane::host {

namespace {

namespace fs = std::filesystem;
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
             // Turns the result of `export_request_from_value` into the reader's own result type.
             // The lambda spells out its return type because its two returns would otherwise not
             // agree on one.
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

// Links every entry of the existing issue folder that this issue does not
// write into `partial`, so the writer's own files there stay when the
// folders are exchanged. The walk follows no link: links are kept as links
// (one to an outside folder, a loop or a dangling one changes nothing but
// itself), and only files that lie inside the folder are hard-linked.
core::Result<void> keep_other_entries(const fs::path& target, const fs::path& partial,
                                      const std::vector<IssueFile>& files) {
  // With "a.pdf" and "notes.txt" in the folder and an issue that writes "a.pdf", only "notes.txt"
  // is linked, which leaves the name free for the new file. A hard link shares the file's data, so
  // deleting the earlier folder later removes just one of its two names.
  const TreeCopy how{
      .hard_links = true,
      .keep_links = true,
      .skip_top =
          [&](std::string_view name) {
            return std::any_of(files.begin(), files.end(),
                               [&](const IssueFile& f) { return f.name == name; });
          },
      .after_file = {},
  };
  if (auto kept = copy_tree_entries(target, partial, how); !kept)
    return core::fail(format::message(kept.error()));
  return {};
}

}  // namespace

core::Result<IssueFile> issue_file_from_value(const JsonValue& value) {
  IssueFile file;
  if (ReadResult read = read_issue_file(value, file); !read) return core::fail(read.error());
  return file;
}

// Ensures that the name is a single path part, which `write_issue_files` relies on when it joins
// it to the partial folder. Names made only of white space are refused too. The loop ends because
// `next_code_point` moves `pos` forward.
bool is_issue_file_name(std::string_view name) {
  if (core::trim_white_space(name).empty() || name == "." || name == "..") return false;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const char32_t c = core::next_code_point(name, pos);
    if (c == U'/' || c == U'\\' || core::is_control_character(c)) return false;
  }
  return true;
}

// Builds the path shown in messages and in the reply; the writing itself goes through the partial
// folder. Both "/out" and "/out/" give "/out/a.pdf", and an empty folder gives just the name.
std::string issue_file_path(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.ends_with('/')) return folder + name;
  return folder + "/" + name;
}

// `folder` is the wording used in messages and replies, while `at` is where the files really go;
// an empty `at` falls back to `folder`.
core::Result<std::vector<std::string>> write_issue_files(const std::string& folder,
                                                         std::vector<IssueFile> files,
                                                         const format::FileSystem& disk,
                                                         const fs::path& at) {
  struct Rendered {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };
  // Kept in step with `files`: each file adds one element or ends the call, so the same index fits
  // both lists in the writing loop.
  std::vector<Rendered> rendered;
  rendered.reserve(files.size());
  for (IssueFile& file : files) {
    if (!is_issue_file_name(file.name)) {
      return core::fail("\"" + file.name + "\" is not a file name");
    }
    if (auto valid = format::validate_document(file.document); !valid) {
      return core::fail(format::message(valid.error()));
    }
    // Moves the options out of the file, so only its name may be relied on after this loop.
    auto output =
        pdf::export_pdf_document(file.document, pdf_options_from_request(std::move(file.options)));
    if (!output) return core::fail(file.name + ": " + std::string(pdf::message(output.error())));
    rendered.push_back({issue_file_path(folder, file.name), std::move(output->bytes)});
  }
  // Every file goes into a hidden folder beside the issue's folder, which
  // then takes that folder's place in one step: cut off at any point, the
  // folder holds the earlier issue or this one, never a mix.
  fs::path target = at.empty() ? fs::path(folder) : at;
  // A trailing slash leaves the last part empty, and the parent of "/out/issue/" would be
  // "/out/issue" itself, putting the partial folder inside the target. Dropping the slash first
  // makes the parent "/out".
  if (!target.has_filename()) target = target.parent_path();
  // A bare relative name such as "issue" has no parent part, so the current folder stands in.
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (auto made = disk.create_directories(parent); !made) {
    return core::fail("could not make the folder for the issue: " + format::message(made.error()));
  }
  // Runs before this call makes its own partial folder, so it can only meet those of other runs.
  remove_abandoned_partial_folders(parent);
  auto partial = make_partial_folder(parent);
  if (!partial) {
    return core::fail("could not make the folder for the issue: " +
                      format::message(partial.error()));
  }
  std::error_code error;
  // Looks at the target without following a link, so a link to a folder does not count as a folder
  // to replace. A missing target gives false as well.
  const bool replaces = fs::is_directory(fs::symlink_status(target, error));
  // Every failure after the partial folder exists goes through here, so none leaves it behind
  // unless the removal itself fails. That error is ignored to keep the original message.
  auto failed = [&](std::string message) {
    std::error_code ignored;
    fs::remove_all(*partial, ignored);
    return core::fail(std::move(message));
  };
  if (replaces) {
    if (auto kept = keep_other_entries(target, *partial, files); !kept) {
      return failed("could not save the issue in " + folder + ": " + kept.error());
    }
  }
  std::vector<std::string> written;
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    const fs::path staged = *partial / files[i].name;
    if (auto saved = format::write_file_atomically(staged, rendered[i].bytes, "write", disk);
        !saved) {
      return failed("could not save " + rendered[i].path + ": " + format::message(saved.error()));
    }
    progress_step();
    written.push_back(rendered[i].path);
  }
  // `replaces` tells whether an earlier folder has to be exchanged or the name is still free.
  if (auto placed = move_folder_into_place(*partial, target, replaces); !placed) {
    return failed("could not save the issue in " + folder + ": " + format::message(placed.error()));
  }
  progress_step();
  // After the exchange the hidden folder holds the earlier issue.
  if (replaces) fs::remove_all(*partial, error);
  return written;
}

Reply issue_revision_command(const Invocation& call) {
  auto folder = reached_path_argument(call, "folder");
  if (!folder) return error_reply(std::move(folder).error());
  // Both returns name the full result type, because a lambda with no declared return type must
  // deduce the same type from each.
  auto files = read_argument<std::vector<IssueFile>>(call, "files", [](const JsonValue& value) {
    std::vector<IssueFile> out;
    if (ReadResult read = read_issue_files(value, out); !read) {
      return core::Result<std::vector<IssueFile>>(core::fail(read.error()));
    }
    return core::Result<std::vector<IssueFile>>(std::move(out));
  });
  if (!files) return error_reply(std::move(files).error());
  // Passes on the folder as the caller wrote it, for messages, together with the file access and
  // real location that were resolved for it.
  auto written =
      write_issue_files(folder->given(), std::move(files).value(), folder->files(), folder->at());
  if (!written) return error_reply(std::move(written).error());
  return reply_text_list(*written);
}

}  // namespace brevane::host
