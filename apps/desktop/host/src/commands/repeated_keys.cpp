#include "brevane/host/repeated_keys.hpp"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "brevane/host/dispatch.hpp"
#include "brevane/json/json_members.hpp"
#include "brevane/json/json_text_reader.hpp"

namespace brevane::host {
namespace {

// One forward pass over the text with the streaming reader: keys are
// compared per object, values are stepped over without being built.
struct KeyWalk {
  std::string_view command;
  json::JsonTextReader reader;
  std::string argument;
  std::optional<std::string> refusal;

  // The keys met in one object: a short list searched in place, a set once
  // the object is large enough for a linear search to cost.
  struct Seen {
    static constexpr std::size_t listed = 16;
    std::vector<std::string> list;
    std::unordered_set<std::string> set;

    bool insert(const std::string& key) {
      if (!set.empty()) return set.insert(key).second;
      if (std::find(list.begin(), list.end(), key) != list.end()) return false;
      list.push_back(key);
      if (list.size() > listed) set.insert(list.begin(), list.end());
      return true;
    }
  };

  // False once the walk stops: at a repeated key (`refusal` set) or at a
  // fault in the text, which is left to the parser to report.
  bool value(bool top) {
    switch (reader.peek()) {
      case '{': {
        // No key is declared: every one is the walk's, and every repeat is
        // refused, not only those of a record's fields.
        Seen seen;
        const json::ReadResult walked = json::read_members(
            reader, {}, [&](json::JsonTextReader&, const std::string& key) -> json::ReadResult {
              if (!seen.insert(key)) {
                refusal = invalid_args_message(command, top ? key : argument,
                                               json::duplicate_field(reader, key).error);
                return core::fail(std::string());
              }
              if (top) argument = key;
              if (!value(false)) return core::fail(std::string());
              return {};
            });
        return walked.ok();
      }
      case '[': {
        if (!reader.begin_array()) return false;
        for (;;) {
          core::Result<bool> more = reader.next_item();
          if (!more || !*more) return more.ok();
          if (!value(false)) return false;
        }
      }
      default:
        return reader.skip_value().ok();
    }
  }
};

}  // namespace

std::optional<std::string> repeated_key_refusal(std::string_view command, std::string_view text) {
  KeyWalk walk{command, json::JsonTextReader(text), {}, std::nullopt};
  walk.value(true);
  return std::move(walk.refusal);
}

}  // namespace brevane::host
