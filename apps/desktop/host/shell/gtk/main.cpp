// The desktop program's start: the compiled-in context, built on a thread of
// its own; GTK; the one window with the compiled-in user interface; and the
// event loop until that window is gone.
//
//   brevane                        open the window
//   brevane --smoke-test [--screenshot FILE] [--hold]
//                                  open it, check that the page starts and
//                                  answers, report what it sees, and close
//                                  it (with --hold: once a line arrives on
//                                  standard input; lines starting "eval "
//                                  run script in the page first)

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/host/dispatch.hpp"
#include "brevane/host/path_reach.hpp"
#include "brevane/host/update_state.hpp"

#include "app_config.hpp"
#include "csp.hpp"
#include "embedded_files.hpp"
#include "events.hpp"
#include "host_app.hpp"
#include "peer_link.hpp"
#include "smoke_test.hpp"
#include "window.hpp"

namespace brevane::shell {
namespace {

struct Options {
  bool smoke_test = false;
  SmokeTestOptions smoke;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--smoke-test") {
      options.smoke_test = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.smoke.screenshot_path = std::string(argv[++i]);
    } else if (arg == "--hold") {
      options.smoke.hold = true;
    } else {
      std::fprintf(stderr, "brevane: unknown argument '%s'\n", argv[i]);
      return std::nullopt;
    }
  }
  if ((options.smoke.screenshot_path || options.smoke.hold) && !options.smoke_test) {
    std::fprintf(stderr, "brevane: --screenshot and --hold need --smoke-test\n");
    return std::nullopt;
  }
  return options;
}

std::string page_policy(const AppContext& context) {
  const EmbeddedFileTable& files = *context.files;
  return policy_with_script_hashes(
      context.content_security_policy,
      std::span<const std::string_view>(files.script_hashes, files.script_hash_count));
}

// Hands the update commands the state in `app`, the compiled-in updater
// settings and the way to send "update-progress" to the page.
void register_update_state(HostApp& app) {
  host::UpdateConfig config;
  config.current_version = app.context.version;
  if (auto settings = updater_settings(app.context)) {
    if (!settings->endpoints.empty()) config.endpoint = settings->endpoints.front();
    config.pubkey = settings->pubkey;
  }
  host::register_updates(app.updates, std::move(config), [&app](std::string payload) {
    post_event(app, std::string(update_progress_event), any_target(), std::move(payload));
  });
}

// Runs the program: the context, the window, and the event loop until the
// window is gone. The managed update state lives in `app` from here on, for
// the update commands; the command handler is `host::dispatch_invoke`,
// reached through the bridge.
int run(const Options& options) {
  HostApp app{build_app_context_on_thread(embedded_ui_files())};
  app.page_policy = page_policy(app.context);
  g_set_application_name(app.context.product_name.c_str());
  register_update_state(app);
  // The page's commands reach only Brevane's folders and what the writer
  // picks in the dialogs.
  host::bound_path_reach();
  // The test harness answers the file dialogs and messages itself. Only a
  // held smoke test does: a writer's ordinary run always shows them.
  if (options.smoke_test && options.smoke.hold) {
    if (const char* path = g_getenv("BREVANE_TEST_DIALOG_PATH")) app.test_dialog_path = path;
    app.test_answers_messages = true;
  }
  open_main_window(app);
  g_signal_connect(app.main.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  std::optional<SmokeTest> smoke;
  if (options.smoke_test) smoke.emplace(app, options.smoke);

  gtk_main();
  // Commands still running may answer into a page that is gone; let them end
  // before the process does.
  host::wait_for_tasks();
  // A program that gave up on its page ends in failure, also for the smoke test.
  if (app.page.gave_up) return 1;
  return smoke ? smoke->exit_code() : 0;
}

}  // namespace
}  // namespace brevane::shell

int main(int argc, char** argv) {
  // GTK takes its own options (--display and the like) out of argv first.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "error while running Brevane: cannot open the display\n");
    return 101;
  }
  const std::optional<brevane::shell::Options> options = brevane::shell::parse_options(argc, argv);
  if (!options) return 2;
  const int code = brevane::shell::run(*options);
  // Every peer link ended with the program's state in `run`; GStreamer's own
  // threads end here.
  brevane::shell::end_peer_engine();
  return code;
}
