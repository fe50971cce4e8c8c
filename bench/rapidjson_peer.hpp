// RapidJSON doing the same work as our JSON engine, for the benchmarks to
// print beside their own figures: a full parse into a DOM (with copied
// strings, as ours keeps them), and writing that DOM back, pretty or compact.

#pragma once

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

namespace brevane::bench {

/// `text` parsed by RapidJSON; `HasParseError()` tells a failure.
inline rapidjson::Document rapidjson_parse(const std::string& text) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
  return document;
}

/// `document` written by RapidJSON, indented by two spaces or on one line.
inline std::string rapidjson_write(const rapidjson::Document& document, bool pretty) {
  rapidjson::StringBuffer buffer;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    document.Accept(writer);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
  }
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace brevane::bench
