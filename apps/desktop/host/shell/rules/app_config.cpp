#include "app_config.hpp"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

#include "csp.hpp"

namespace brevane::shell {
namespace {

// The shell's local IPC origin as the policy names it. Calls travel over the
// web view's script message channel, so nothing listens there; it stays in
// the policy so the directive list is the same on every platform.
constexpr const char* ipc_origin = "http://ipc.brevane.localhost";

// The release manifest of the update service.
constexpr const char* update_endpoint = "https://updates.brevane.app/latest.json";

// The publisher's minisign public key: Base64 of the two-line key file (a
// comment line and the key line). Update packages are accepted only with a
// valid signature by this key.
constexpr const char* update_pubkey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgODBGOUZFREQwMzEwOTBGQgpSV1Q3a0JBRDNm"
    "NzVnQ3lIWnJOTVlia0RNbGZvYm0rR29kZE1reThSaFM0cktMcURQTDJzZWdXcAo=";

json::JsonObject build_plugin_settings() {
  json::JsonObject windows;
  windows.insert_or_assign("installMode", "passive");
  json::JsonObject updater;
  updater.insert_or_assign("endpoints", json::JsonArray{json::JsonValue(update_endpoint)});
  updater.insert_or_assign("pubkey", update_pubkey);
  updater.insert_or_assign("windows", std::move(windows));
  json::JsonObject plugins;
  plugins.insert_or_assign("updater", std::move(updater));
  return plugins;
}

struct ContextThread {
  const EmbeddedFileTable* files;
  std::optional<AppContext> context;
  std::string failure;
};

void* context_thread_entry(void* data) {
  auto* job = static_cast<ContextThread*>(data);
  // The name shows in debuggers and /proc; at most 15 bytes.
  pthread_setname_np(pthread_self(), "app-context");
  try {
    job->context = build_app_context(*job->files);
  } catch (const std::exception& error) {
    job->failure = error.what();
  } catch (...) {
    job->failure = "unknown failure";
  }
  return nullptr;
}

}  // namespace

bool is_loopback_signaling_origin(std::string_view origin) {
  constexpr std::string_view prefix = "ws://127.0.0.1:";
  if (!origin.starts_with(prefix)) return false;
  const std::string_view port = origin.substr(prefix.size());
  if (port.empty() || port.size() > 5 || port.front() == '0') return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return std::stoul(std::string(port)) <= 65535;
}

std::string run_signaling_origin() {
#ifdef BREVANE_TEST_SIGNALING
  const char* wanted = std::getenv("BREVANE_TEST_SIGNALING_ENDPOINT");
  if (wanted != nullptr && *wanted != '\0') {
    if (is_loopback_signaling_origin(wanted)) return wanted;
    std::fprintf(stderr, "brevane: BREVANE_TEST_SIGNALING_ENDPOINT is not ws://127.0.0.1:PORT\n");
  }
#endif
  return signaling_origin;
}

AppContext build_app_context(const EmbeddedFileTable& files) {
  AppContext context;
  context.product_name = product_name;
  context.version = product_version;
  context.identifier = app_identifier;
  context.windows.push_back(WindowSettings{});
  context.signaling_endpoint = run_signaling_origin();
  context.content_security_policy =
      configured_content_security_policy(ipc_origin, context.signaling_endpoint);
  context.plugin_settings = build_plugin_settings();
  context.files = &files;
  context.permissions = granted_host_permissions();
  return context;
}

// The main thread only waits: the context, with its permission table, is
// complete before any window exists, and its construction has a stack eight
// times the main thread's own reserve however large the tables grow.
AppContext build_app_context_on_thread(const EmbeddedFileTable& files) {
  ContextThread job{&files, std::nullopt, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int error = pthread_attr_setstacksize(&attributes, context_thread_stack_size);
  pthread_t thread{};
  if (error == 0) error = pthread_create(&thread, &attributes, context_thread_entry, &job);
  pthread_attr_destroy(&attributes);
  if (error != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(error));
    std::exit(101);
  }
  pthread_join(thread, nullptr);
  if (!job.context) {
    std::fprintf(stderr, "brevane: the application context failed during its creation: %s\n",
                 job.failure.c_str());
    std::exit(101);
  }
  return *std::move(job.context);
}

core::Result<UpdaterSettings> updater_settings(const AppContext& context) {
  const auto fault = [](const char* what) {
    return core::fail(std::string("the updater settings are malformed: ") + what);
  };
  const json::JsonValue* entry = context.plugin_settings.find("updater");
  const json::JsonObject* updater = entry ? entry->as_object() : nullptr;
  if (updater == nullptr) return fault("no \"updater\" object");

  UpdaterSettings settings;
  const json::JsonValue* endpoints = updater->find("endpoints");
  if (endpoints == nullptr || endpoints->as_array() == nullptr) return fault("\"endpoints\"");
  for (const json::JsonValue& endpoint : *endpoints->as_array()) {
    if (endpoint.as_string() == nullptr) return fault("\"endpoints\"");
    settings.endpoints.push_back(*endpoint.as_string());
  }
  const json::JsonValue* pubkey = updater->find("pubkey");
  if (pubkey == nullptr || pubkey->as_string() == nullptr) return fault("\"pubkey\"");
  settings.pubkey = *pubkey->as_string();
  const json::JsonValue* windows = updater->find("windows");
  const json::JsonValue* mode =
      windows && windows->as_object() ? windows->as_object()->find("installMode") : nullptr;
  if (mode == nullptr || mode->as_string() == nullptr) return fault("\"windows.installMode\"");
  settings.install_mode = *mode->as_string();
  return settings;
}

const WindowSettings* find_window_settings(const AppContext& context, std::string_view label) {
  const auto it = std::find_if(context.windows.begin(), context.windows.end(),
                               [&](const WindowSettings& window) { return window.label == label; });
  return it == context.windows.end() ? nullptr : &*it;
}

}  // namespace brevane::shell
