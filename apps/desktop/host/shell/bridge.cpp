#include "bridge.hpp"

#include "brevane/format/json_parse.hpp"
#include "brevane/host/dispatch.hpp"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace brevane::shell {
namespace {

constexpr const char* handler_name = "brevane";
constexpr const char* unanswered_message = "the command ended without an answer";

// The page's side of the bridge. The message channel carries only JSON-like
// values (array buffers and typed arrays arrive as plain objects), so
// arguments travel as JSON text made by the page's own JSON.stringify, and
// raw bytes, either way, as Base64 text in a `bytes` field. A reply is JSON
// text, parsed here, or `{bytes}`, given to the page as an ArrayBuffer.
// Failures reject with the bare message string, never an Error. Built-ins
// are captured before any page script runs.
constexpr const char* page_script = R"JS((() => {
  const channel = window.webkit.messageHandlers.brevane;
  const post = channel.postMessage.bind(channel);
  const { parse, stringify } = JSON;
  const { atob, btoa } = window;
  const fromCharCode = String.fromCharCode;
  const messageOf = (e) =>
    typeof e === "string" ? e : e && typeof e.message === "string" ? e.message : String(e);
  const toBase64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
  const fromBase64 = (text) => {
    const raw = atob(text);
    const out = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) out[i] = raw.charCodeAt(i);
    return out.buffer;
  };
  const invoke = (name, args) => {
    const message = { name: String(name) };
    try {
      if (args instanceof ArrayBuffer) message.bytes = toBase64(new Uint8Array(args));
      else if (ArrayBuffer.isView(args))
        message.bytes = toBase64(new Uint8Array(args.buffer, args.byteOffset, args.byteLength));
      else message.args = stringify(args === undefined ? {} : args);
    } catch (e) {
      return Promise.reject(messageOf(e));
    }
    return post(message)
      .then((reply) => (typeof reply === "string" ? parse(reply) : fromBase64(reply.bytes)))
      .catch((e) => {
        throw messageOf(e);
      });
  };
  Object.defineProperty(window, "__BREVANE_HOST__", {
    value: Object.freeze({ invoke }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();)JS";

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

// Reads the arguments of one message: JSON text in `args`, or Base64 text
// of raw bytes in `bytes`.
core::Result<host::Arguments> read_arguments(JSCValue* message) {
  if (const std::optional<std::string> bytes = string_property(message, "bytes")) {
    gsize size = 0;
    guchar* data = g_base64_decode(bytes->c_str(), &size);
    host::Arguments out(std::vector<std::uint8_t>(data, data + size));
    g_free(data);
    return out;
  }
  const std::optional<std::string> text = string_property(message, "args");
  if (!text) return core::fail("the arguments are not JSON text");
  auto parsed = format::parse_json(*text);
  if (!parsed) return core::fail(std::move(parsed).error());
  return host::Arguments(std::move(parsed).value());
}

gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                    gpointer) {
  if (!jsc_value_is_object(message)) {
    webkit_script_message_reply_return_error_message(reply, "the message is not a command call");
    return TRUE;
  }
  const std::string name = string_property(message, "name").value_or("");
  core::Result<host::Arguments> arguments = read_arguments(message);
  if (!arguments) {
    webkit_script_message_reply_return_error_message(reply, arguments.error().c_str());
    return TRUE;
  }

  auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                   JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)))};
  auto slot = std::make_shared<ReplySlot>(pending);
  const bool taken = host::dispatch_invoke(host::CommandRequest{
      name, std::move(arguments).value(), [slot](host::Reply r) { slot->answer(std::move(r)); }});
  if (!taken) slot->answer(host::ErrorReply{host::command_not_found_message(name)});
  return TRUE;
}

}  // namespace

void install_command_bridge(WebKitUserContentManager* manager) {
  const std::string signal = std::string("script-message-with-reply-received::") + handler_name;
  g_signal_connect(manager, signal.c_str(), G_CALLBACK(on_message), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler_name,
                                                                         nullptr);
  WebKitUserScript* script =
      webkit_user_script_new(page_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace brevane::shell
