/*
 * Turns a dialog command's JSON arguments into DialogOptions, and file extensions into glob
 * patterns for the chooser's filters. read_dialog_options finds the `options` object and takes its
 * keys in turn through read_key, which pairs a key with the rule that checks and stores its value.
 * Rules report failure by return value, and the first failure becomes the command's error text.
 */
#include "dialog_options.hpp"

#include "brevane/format/json_read.hpp"

namespace brevane::shell {
namespace {

using format::JsonValue;

std::string invalid_options(std::string_view command, const std::string& reason) {
  return "invalid args `options` for command `" + std::string(command) + "`: " + reason;
}

// A present, non-null `key` of `object` read by `rule` into `out`.
template <class T, class Rule>
format::ReadResult read_key(const format::JsonObject& object, std::string_view key, Rule rule,
                            T& out) {
  // An absent or null key succeeds without calling `rule`, so `out` keeps the value it was
  // constructed with.
  const JsonValue* value = object.find(key);
  if (value == nullptr || value->is_null()) return {};
  return rule(*value, out);
}

// Unlike the keys of the options object, both keys of a filter are required, though `extensions`
// may be an empty list. `out` can be half filled on failure; read_dialog_options then drops the
// whole result.
format::ReadResult read_filter(const JsonValue& json, DialogFilter& out) {
  const format::JsonObject* object = json.as_object();
  if (object == nullptr) return format::invalid_type(json, "struct DialogFilter");
  const JsonValue* name = object->find("name");
  if (name == nullptr) return format::missing_field("name");
  if (auto read = format::field_rules::string(*name, out.name); !read) return read;
  const JsonValue* extensions = object->find("extensions");
  if (extensions == nullptr) return format::missing_field("extensions");
  const format::JsonArray* list = extensions->as_array();
  if (list == nullptr) return format::invalid_type(*extensions, "a sequence");
  for (const JsonValue& extension : *list) {
    std::string text;
    if (auto read = format::field_rules::string(extension, text); !read) return read;
    out.extensions.push_back(std::move(text));
  }
  return {};
}

format::ReadResult read_filters(const JsonValue& json, std::vector<DialogFilter>& out) {
  const format::JsonArray* list = json.as_array();
  if (list == nullptr) return format::invalid_type(json, "a sequence");
  for (const JsonValue& item : *list) {
    DialogFilter filter;
    if (auto read = read_filter(item, filter); !read) return read;
    out.push_back(std::move(filter));
  }
  return {};
}

// Adapts the string rule to an optional, so an absent path stays distinct from an empty one.
format::ReadResult read_default_path(const JsonValue& json, std::optional<std::string>& out) {
  std::string text;
  if (auto read = format::field_rules::string(json, text); !read) return read;
  out = std::move(text);
  return {};
}

}  // namespace

core::Result<DialogOptions> read_dialog_options(const JsonValue& arguments,
                                                std::string_view command) {
  DialogOptions options;
  const format::JsonObject* args = arguments.as_object();
  const JsonValue* value = args ? args->find("options") : nullptr;
  // Arguments that are not an object count as having no options, and give the defaults rather than
  // an error.
  if (value == nullptr || value->is_null()) return options;
  const format::JsonObject* object = value->as_object();
  if (object == nullptr) {
    return core::fail(
        invalid_options(command, format::invalid_type(*value, "struct DialogOptions").error));
  }
  format::ReadResult read = read_key(*object, "title", format::field_rules::string, options.title);
  // Once `read` holds an error the remaining keys are skipped, so a call with a bad title and bad
  // filters reports the title.
  if (read) read = read_key(*object, "multiple", format::field_rules::boolean, options.multiple);
  if (read) read = read_key(*object, "directory", format::field_rules::boolean, options.directory);
  if (read) read = read_key(*object, "defaultPath", read_default_path, options.default_path);
  if (read) read = read_key(*object, "filters", read_filters, options.filters);
  if (!read) return core::fail(invalid_options(command, read.error()));
  return options;
}

// Builds a glob that matches the extension in either letter case: `Mp3` gives `*.[mM][pP]3`. Only
// ASCII letters are folded; digits, dots and the bytes of other UTF-8 characters pass through
// unchanged.
std::string extension_pattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    if (c >= 'a' && c <= 'z') {
      pattern += {'[', c, static_cast<char>(c - 'a' + 'A'), ']'};
    } else if (c >= 'A' && c <= 'Z') {
      pattern += {'[', static_cast<char>(c - 'A' + 'a'), c, ']'};
    } else if (c == '*' || c == '?' || c == '[') {
      // Brackets make a glob character literal: `?` becomes `[?]` and matches only a question
      // mark.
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
