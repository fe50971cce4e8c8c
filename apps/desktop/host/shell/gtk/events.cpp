/*
 * Lets the page subscribe to named events and delivers them by running script in its web view.
 * `listen` stores a listener in `app.listeners` and answers with its id, which `unlisten` takes
 * back together with the event name. emit_event asks the same store who hears an event and
 * evaluates one deliverEvent call per listener; post_event reaches it from other threads through
 * the main context.
 */
#include "events.hpp"

#include <array>
#include <memory>
#include <utility>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_write.hpp"

#include "host_functions.hpp"

namespace brevane::shell {
namespace {

using json::JsonValue;

// `key` of the call's argument object, or null when absent.
const JsonValue* argument(const HostFunctionCall& call, std::string_view key) {
  // Null also when the arguments are not an object, which callers then report as a missing field.
  // A key holding JSON null gives a non-null pointer and goes on to its rule.
  const json::JsonObject* object = call.arguments.as_object();
  return object ? object->find(key) : nullptr;
}

// {kind: "Any"} or {kind: "Window", label}.
core::Result<EventTarget> read_target(const JsonValue* json) {
  if (json == nullptr) return core::fail(json::missing_field("target").error);
  const json::JsonObject* object = json->as_object();
  if (object == nullptr) return core::fail(json::invalid_type(*json, "enum EventTarget").error);
  const JsonValue* kind = object->find("kind");
  if (kind == nullptr) return core::fail(json::missing_field("kind").error);
  constexpr std::array<std::string_view, 2> kinds{"Any", "Window"};
  const auto* name = kind->as_string();
  if (name == nullptr) return core::fail(json::invalid_type(*kind, "variant identifier").error);
  // A `label` sent along with Any is ignored; only Window requires one.
  if (*name == "Any") return any_target();
  if (*name != "Window") return core::fail(json::unknown_variant(*name, kinds).error);
  const JsonValue* label = object->find("label");
  if (label == nullptr) return core::fail(json::missing_field("label").error);
  std::string text;
  if (auto read = json::field_rules::string(*label, text); !read) {
    return core::fail(std::move(read).error());
  }
  return window_target(std::move(text));
}

// Reads `key` with `rule`; on failure answers the call and returns false.
template <class T, class Rule>
bool read_argument(HostFunctionCall& call, std::string_view key, Rule rule, T& out) {
  const JsonValue* value = argument(call, key);
  json::ReadResult read = value ? rule(*value, out) : json::ReadResult(json::missing_field(key));
  if (!read) call.answer(invalid_args_reply(call.command, key, read.error()));
  return read.ok();
}

void listen(HostFunctionCall call) {
  std::string event;
  std::uint32_t handler = 0;
  // False means the call has already been answered, so the command must return without answering
  // again.
  if (!read_argument(call, "event", json::field_rules::string, event)) return;
  core::Result<EventTarget> target = read_target(argument(call, "target"));
  if (!target) {
    call.answer(invalid_args_reply(call.command, "target", target.error()));
    return;
  }
  if (!read_argument(call, "handler", json::field_rules::u32, handler)) return;
  // Registering waits until all three arguments are read, so a refused call leaves no listener
  // behind. `handler` is the page's own number for its callback, which emit_event passes back to
  // deliverEvent.
  const std::uint32_t id = call.app.listeners.add(std::move(event), *std::move(target), handler);
  call.answer(json_reply(JsonValue(id)));
}

void unlisten(HostFunctionCall call) {
  std::string event;
  std::uint32_t id = 0;
  if (!read_argument(call, "event", json::field_rules::string, event)) return;
  if (!read_argument(call, "eventId", json::field_rules::u32, id)) return;
  call.app.listeners.remove(event, id);
  // The answer is null whether or not a listener with that event and id was found.
  call.answer(json_reply(JsonValue()));
}

constexpr std::array event_commands{
    HostCommand{"listen", listen},
    HostCommand{"unlisten", unlisten},
};

// Owns its strings and target because it can outlive the post_event call that made it; `app` is
// only borrowed.
struct QueuedEvent {
  HostApp* app;
  std::string event;
  EventTarget target;
  std::string payload_json;
};

// Takes ownership of the QueuedEvent, so it must run exactly once for it; G_SOURCE_REMOVE keeps
// the main loop from calling it again.
gboolean emit_queued(gpointer data) {
  std::unique_ptr<QueuedEvent> queued(static_cast<QueuedEvent*>(data));
  emit_event(*queued->app, queued->event, queued->target, queued->payload_json);
  return G_SOURCE_REMOVE;
}

}  // namespace

std::span<const HostCommand> event_host_commands() {
  return event_commands;
}

void emit_event(HostApp& app, std::string_view event, const EventTarget& target,
                const std::string& payload_json) {
  // Without a view the event is dropped, not kept for a later page.
  if (app.main.view == nullptr) return;
  for (const EventListener& listener : app.listeners.hearing(event, target)) {
    // The call text is built by the JSON writer, so names from the page
    // arrive as string literals; the payload is JSON text, itself a valid
    // script expression.
    std::string script = "window.__BREVANE_HOST__&&window.__BREVANE_HOST__.deliverEvent(";
    // With handler 3, listener id 7 and payload {"width":800}, the finished call for
    // window:resized is deliverEvent(3,{"event":"window:resized","id":7,"payload":{"width":800}}).
    // An empty payload_json would leave no value after the last colon, and the script would not
    // parse.
    script += std::to_string(listener.handler);
    json::JsonWriter writer;
    writer.begin_object();
    writer.key("event");
    writer.string(event);
    writer.key("id");
    writer.u64(listener.id);
    writer.end_object();
    std::string envelope = std::move(writer).finish();
    envelope.pop_back();  // reopen the object to append the payload
    script += "," + envelope + ",\"payload\":" + payload_json + "})";
    // The script runs asynchronously in the page's own script world, where `__BREVANE_HOST__`
    // lives. No callback is given, so an exception in the page does not come back here.
    webkit_web_view_evaluate_javascript(app.main.view, script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
  }
}

void post_event(HostApp& app, std::string event, EventTarget target, std::string payload_json) {
  // If the caller already owns the main context, emit_queued runs before this returns; otherwise
  // the event waits for the main loop.
  g_main_context_invoke(
      nullptr, emit_queued,
      new QueuedEvent{&app, std::move(event), std::move(target), std::move(payload_json)});
}

// Uses the same matching as emit_event but does not check the view, so it can be true when
// emit_event would drop the event.
bool has_listener(const HostApp& app, std::string_view event, const EventTarget& target) {
  return !app.listeners.hearing(event, target).empty();
}

}  // namespace brevane::shell
