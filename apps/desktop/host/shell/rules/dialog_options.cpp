/*
 * Reads the `options` argument of a dialog command from JSON into `DialogOptions`, and turns a
 * file extension into a glob pattern that matches both letter cases. The readers hand back a
 * `ReadResult`, and the first failure travels up unchanged until `read_dialog_options` puts the
 * command's name in front of it. An option that is missing or null keeps its default, but a filter
 * must have both its keys.
 */
#include "dialog_options.hpp"

#include "brevane/json/json_read.hpp"

namespace brevane::shell {
namespace {

using json::JsonValue;

std::string invalid_options(std::string_view command, const std::string& reason) {
  return "invalid args `options` for command `" + std::string(command) + "`: " + reason;
}

// A present, non-null `key` of `object` read by `rule` into `out`.
template <class T, class Rule>
json::ReadResult read_key(const json::JsonObject& object, std::string_view key, Rule rule, T& out) {
  const JsonValue* value = object.find(key);
  if (value == nullptr || value->is_null()) return {};
  return rule(*value, out);
}

json::ReadResult read_filter(const JsonValue& json, DialogFilter& out) {
  const json::JsonObject* object = json.as_object();
  if (object == nullptr) return json::invalid_type(json, "struct DialogFilter");
  // Unlike the options read through `read_key`, a null value here does not count as absent: it
  // goes on to the type check.
  const JsonValue* name = object->find("name");
  if (name == nullptr) return json::missing_field("name");
  if (auto read = json::field_rules::string(*name, out.name); !read) return read;
  const JsonValue* extensions = object->find("extensions");
  if (extensions == nullptr) return json::missing_field("extensions");
  const json::JsonArray* list = extensions->as_array();
  if (list == nullptr) return json::invalid_type(*extensions, "a sequence");
  for (const JsonValue& extension : *list) {
    std::string text;
    if (auto read = json::field_rules::string(extension, text); !read) return read;
    out.extensions.push_back(std::move(text));
  }
  return {};
}

json::ReadResult read_filters(const JsonValue& json, std::vector<DialogFilter>& out) {
  const json::JsonArray* list = json.as_array();
  if (list == nullptr) return json::invalid_type(json, "a sequence");
  for (const JsonValue& item : *list) {
    DialogFilter filter;
    if (auto read = read_filter(item, filter); !read) return read;
    out.push_back(std::move(filter));
  }
  return {};
}

// Reads into a plain string first, so `out` stays unset when the value is refused.
json::ReadResult read_default_path(const JsonValue& json, std::optional<std::string>& out) {
  std::string text;
  if (auto read = json::field_rules::string(json, text); !read) return read;
  out = std::move(text);
  return {};
}

}  // namespace

core::Result<DialogOptions> read_dialog_options(const JsonValue& arguments,
                                                std::string_view command) {
  DialogOptions options;
  const json::JsonObject* args = arguments.as_object();
  const JsonValue* value = args ? args->find("options") : nullptr;
  // Arguments that are not an object also end here, with every option at its default.
  if (value == nullptr || value->is_null()) return options;
  const json::JsonObject* object = value->as_object();
  if (object == nullptr) {
    return core::fail(
        invalid_options(command, json::invalid_type(*value, "struct DialogOptions").error));
  }
  // Each read runs only if the one before it succeeded, so with a bad `title` and bad `filters`
  // the message names the fault in `title`. Other keys are ignored.
  json::ReadResult read = read_key(*object, "title", json::field_rules::string, options.title);
  if (read) read = read_key(*object, "multiple", json::field_rules::boolean, options.multiple);
  if (read) read = read_key(*object, "directory", json::field_rules::boolean, options.directory);
  if (read) read = read_key(*object, "defaultPath", read_default_path, options.default_path);
  if (read) read = read_key(*object, "filters", read_filters, options.filters);
  if (!read) return core::fail(invalid_options(command, read.error()));
  return options;
}

// Puts each ASCII letter in a bracket pair, lower case first: "fdx" and "FDX" both give
// "*.[fF][dD][xX]". Other bytes, such as digits or UTF-8 sequences, are copied and match only as
// written.
std::string extension_pattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    if (c >= 'a' && c <= 'z') {
      pattern += {'[', c, static_cast<char>(c - 'a' + 'A'), ']'};
    } else if (c >= 'A' && c <= 'Z') {
      pattern += {'[', static_cast<char>(c - 'A' + 'a'), c, ']'};
    } else if (c == '*' || c == '?' || c == '[') {
      // Inside brackets a wildcard stands for itself, so "a*" gives "*.[aA][*]" and matches a real
      // asterisk only.
      pattern += {'[', c, ']'};
    } else if (c == '\\') {
      pattern += "\\\\";
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace brevane::shell
