#include "bridge.hpp"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "brevane/host/dispatch.hpp"
#include "brevane/host/repeated_keys.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"

#include "host_functions.hpp"
#include "permissions.hpp"
#include "random_hex.hpp"
#include "scheme.hpp"

namespace brevane::shell {
namespace {

constexpr const char* handler_name = "brevane";
constexpr const char* unanswered_message = "the command ended without an answer";

// The shell's script in the page (page_script.js, compiled in by the build).
constexpr std::string_view page_script =
#include "page_script.inc"
    ;
constexpr std::string_view token_placeholder = "\"__BRIDGE_TOKEN__\"";
constexpr std::string_view signaling_placeholder = "\"__SIGNALING_ENDPOINT__\"";
constexpr std::string_view launch_file_placeholder = "\"__LAUNCH_FILE__\"";

// Holds the page's pending promise until the command answers. The reply and
// the JavaScript context are main-thread objects: they are only touched, and
// released, on the main thread.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;
};

void release(PendingReply* pending) {
  webkit_script_message_reply_unref(pending->reply);
  g_object_unref(pending->context);
  delete pending;
}

void send_reply(PendingReply* pending, const host::Reply& reply) {
  if (const auto* json = std::get_if<host::JsonReply>(&reply)) {
    JSCValue* value = jsc_value_new_string(pending->context, json->text.c_str());
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
  } else if (const auto* bytes = std::get_if<host::BytesReply>(&reply)) {
    gchar* text = g_base64_encode(bytes->bytes.data(), bytes->bytes.size());
    JSCValue* encoded = jsc_value_new_string(pending->context, text);
    g_free(text);
    JSCValue* value = jsc_value_new_object(pending->context, nullptr, nullptr);
    jsc_value_object_set_property(value, "bytes", encoded);
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
    g_object_unref(encoded);
  } else {
    const auto& error = std::get<host::ErrorReply>(reply);
    webkit_script_message_reply_return_error_message(pending->reply, error.message.c_str());
  }
}

struct MainThreadReply {
  PendingReply* pending;
  host::Reply reply;
};

// Runs on the main thread; g_main_context_invoke calls it at once when the
// answer already comes from there.
gboolean deliver_on_main_thread(gpointer data) {
  std::unique_ptr<MainThreadReply> task(static_cast<MainThreadReply*>(data));
  send_reply(task->pending, task->reply);
  release(task->pending);
  return G_SOURCE_REMOVE;
}

// The owner of one pending reply inside the request's `answer`. The first
// answer wins. A request dropped unanswered (a fault in a command) still
// settles the page's promise, with `unanswered_message`.
class ReplySlot {
 public:
  explicit ReplySlot(PendingReply* pending) : pending_(pending) {}
  ReplySlot(const ReplySlot&) = delete;
  ReplySlot& operator=(const ReplySlot&) = delete;
  ~ReplySlot() { answer(host::ErrorReply{unanswered_message}); }

  void answer(host::Reply reply) {
    if (PendingReply* pending = pending_.exchange(nullptr)) {
      g_main_context_invoke(nullptr, deliver_on_main_thread,
                            new MainThreadReply{pending, std::move(reply)});
    }
  }

 private:
  std::atomic<PendingReply*> pending_;
};

// The property `name` of `object` when it is a string.
std::optional<std::string> string_property(JSCValue* object, const char* name) {
  JSCValue* value = jsc_value_object_get_property(object, name);
  std::optional<std::string> out;
  if (jsc_value_is_string(value)) {
    gchar* text = jsc_value_to_string(value);
    out = text;
    g_free(text);
  }
  g_object_unref(value);
  return out;
}

// Reads the arguments of one message for the command `name`: JSON text in
// `args`, where no object may give a key twice, or Base64 text of raw bytes
// in `bytes`.
core::Result<host::Arguments> read_arguments(JSCValue* message, std::string_view name) {
  if (const std::optional<std::string> bytes = string_property(message, "bytes")) {
    gsize size = 0;
    guchar* data = g_base64_decode(bytes->c_str(), &size);
    host::Arguments out(std::vector<std::uint8_t>(data, data + size));
    g_free(data);
    return out;
  }
  const std::optional<std::string> text = string_property(message, "args");
  if (!text) return core::fail("the arguments are not JSON text");
  if (auto refusal = host::repeated_key_refusal(name, *text)) return core::fail(*refusal);
  auto parsed = json::parse_json(*text);
  if (!parsed) return core::fail(std::move(parsed).error());
  return host::Arguments(std::move(parsed).value());
}

// The origin of a message: local only when it carries the top frame's token
// and the view shows the program's own page. A sub-frame shares the message
// channel (and, for the PDF preview, the page's origin) but not the token.
CallOrigin origin_of(const HostApp& app, JSCValue* message) {
  const std::optional<std::string> token = string_property(message, "token");
  const char* uri = app.main.view ? webkit_web_view_get_uri(app.main.view) : nullptr;
  const bool own_page = uri != nullptr && is_ui_address(uri);
  return token && *token == app.bridge_token && own_page ? CallOrigin::local : CallOrigin::remote;
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  if (!jsc_value_is_object(message)) {
    webkit_script_message_reply_return_error_message(reply, "the message is not a command call");
    return TRUE;
  }
  const std::string name = string_property(message, "name").value_or("");
  const WindowSettings& window = app.context.windows.front();
  const CallRoute route = route_host_call(
      app.context.permissions, HostCall{name, window.label, window.label, origin_of(app, message)});
  if (const auto* refused = std::get_if<RefusedRoute>(&route)) {
    webkit_script_message_reply_return_error_message(reply, refused->message.c_str());
    return TRUE;
  }
  core::Result<host::Arguments> arguments = read_arguments(message, name);
  if (!arguments) {
    webkit_script_message_reply_return_error_message(reply, arguments.error().c_str());
    return TRUE;
  }

  auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                   JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
  auto slot = std::make_shared<ReplySlot>(pending);
  auto answer = [slot](host::Reply r) { slot->answer(std::move(r)); };
  if (const auto* plugin = std::get_if<PluginCommandRoute>(&route)) {
    call_host_function(app, *plugin, arguments.value(), std::move(answer));
    return TRUE;
  }
  const bool taken =
      host::dispatch_invoke(host::CommandRequest{name, std::move(arguments).value(), answer});
  if (!taken) slot->answer(host::ErrorReply{host::command_not_found_message(name)});
  return TRUE;
}

std::string random_token() {
  std::optional<std::string> token = random_hex(16);
  if (!token) {
    // Without the system's random source no token can be trusted; a desktop
    // program cannot start safely then.
    std::perror("brevane: getrandom");
    std::abort();
  }
  return *std::move(token);
}

}  // namespace

void install_command_bridge(HostApp& app, WebKitUserContentManager* manager) {
  app.bridge_token = random_token();
  std::string script(page_script);
  script.replace(script.find(token_placeholder), token_placeholder.size(),
                 "\"" + app.bridge_token + "\"");
  // The origin is "wss://" or "ws://127.0.0.1:" and a host name or port: no
  // character that would need escaping in a string literal.
  script.replace(script.find(signaling_placeholder), signaling_placeholder.size(),
                 "\"" + app.context.signaling_endpoint + "\"");
  // A JSON string is a JavaScript string literal; main() passes only UTF-8 paths.
  std::string launch_file = "null";
  if (!app.launch_file.empty()) {
    launch_file.clear();
    json::append_json_string(launch_file, app.launch_file);
  }
  script.replace(script.find(launch_file_placeholder), launch_file_placeholder.size(), launch_file);

  const std::string signal = std::string("script-message-with-reply-received::") + handler_name;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), &app);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler_name,
                                                                         nullptr);
  WebKitUserScript* user_script =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);
}

}  // namespace brevane::shell
