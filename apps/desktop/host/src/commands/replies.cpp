/*
 * Builds the replies that carry JSON, through a writer local to each call or the document
 * formatter, and answers a path that is not UTF-8 with an error reply instead of writing it.
 */
#include "commands/replies.hpp"

#include "brevane/format/document_json.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {

Reply reply_path(const std::string& path) {
  if (!format::validate_utf8(path)) return error_reply(std::string(invalid_utf8_path_message));
  json::JsonWriter writer;
  writer.string(path);
  return JsonReply{std::move(writer).finish()};
}

Reply reply_project_ref(const ProjectRef& ref) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("project");
  if (!ref.project) {
    writer.null();
  } else {
    const std::string folder = ref.project->folder.string();
    // The folder comes from the file system, where a name's bytes need not be UTF-8. Returning
    // here drops the writer with its half-written object, so no partial JSON leaves the function.
    if (!format::validate_utf8(folder)) return error_reply(std::string(invalid_utf8_path_message));
    writer.begin_object();
    writer.key("id");
    writer.string(core::format_uuid(ref.project->id));
    writer.key("title");
    writer.string(ref.project->title);
    writer.key("folder");
    writer.string(folder);
    writer.end_object();
  }
  writer.end_object();
  return JsonReply{std::move(writer).finish()};
}

Reply reply_document(const core::BrevaneDocument& document) {
  return JsonReply{format::document_to_json(document)};
}

Reply reply_text_list(const std::vector<std::string>& texts) {
  json::JsonWriter writer;
  writer.begin_array();
  // An empty list skips the loop and still gives an empty array, not null.
  for (const std::string& text : texts) writer.string(text);
  writer.end_array();
  return JsonReply{std::move(writer).finish()};
}

}  // namespace brevane::host
