#include "commands/replies.hpp"

#include "brevane/format/json_write.hpp"
#include "brevane/format/utf8.hpp"

namespace brevane::host {

Reply reply_path(const std::string& path) {
  if (!format::validate_utf8(path)) return error_reply("path contains invalid UTF-8 characters");
  format::JsonWriter writer;
  writer.string(path);
  return JsonReply{std::move(writer).finish()};
}

Reply reply_text_list(const std::vector<std::string>& texts) {
  format::JsonWriter writer;
  writer.begin_array();
  for (const std::string& text : texts) writer.string(text);
  writer.end_array();
  return JsonReply{std::move(writer).finish()};
}

}  // namespace brevane::host
