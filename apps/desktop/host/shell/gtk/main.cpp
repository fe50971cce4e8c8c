// The desktop program's start: the command line (shell/rules/command_line),
// the compiled-in context, built on a thread of its own; GTK; the one window
// with the compiled-in user interface; and the event loop until that window
// is gone.
//
//   brevane [FILE...]              open the window; it opens the first FILE
//                                  as Open does (an .fdx file through
//                                  Import); each further FILE starts a
//                                  program of its own
//   brevane --version | --help     print and exit, without a display
//   brevane --smoke-test [--screenshot FILE] [--hold]
//                                  open it, check that the page starts and
//                                  answers, report what it sees, and close
//                                  it (with --hold: once a line arrives on
//                                  standard input; lines starting "eval "
//                                  run script in the page first)
//
// An unknown option is one line on standard error and exit code 2.

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/host/dispatch.hpp"
#include "brevane/host/path_reach.hpp"
#include "brevane/host/update_state.hpp"

#include "app_config.hpp"
#include "command_line.hpp"
#include "csp.hpp"
#include "embedded_files.hpp"
#include "events.hpp"
#include "host_app.hpp"
#include "peer_link.hpp"
#include "smoke_test.hpp"
#include "window.hpp"

namespace brevane::shell {
namespace {

// The absolute form of a file named on the command line, without following
// links: the path the page opens and the reach admits.
std::string absolute_path(const std::string& file) {
  gchar* absolute = g_canonicalize_filename(file.c_str(), nullptr);
  std::string path(absolute);
  g_free(absolute);
  return path;
}

// Starts this program once more for `file`, in a process of its own: every
// window is its own program, none hands files to another.
void open_in_another_program(const std::string& file) {
  gchar* self = g_file_read_link("/proc/self/exe", nullptr);
  if (self == nullptr) return;
  const std::string program(self);
  g_free(self);
  std::string dashes = "--";
  std::string named = file;
  gchar* argv[] = {const_cast<gchar*>(program.c_str()), dashes.data(), named.data(), nullptr};
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
    std::fprintf(stderr, "brevane: %s cannot be opened in a new window: %s\n", file.c_str(),
                 error->message);
    g_error_free(error);
  }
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
int run(const CommandLine& options) {
  HostApp app{build_app_context_on_thread(embedded_ui_files())};
  app.page_policy = page_policy(app.context);
  g_set_application_name(app.context.product_name.c_str());
  register_update_state(app);
  // The page's commands reach only Brevane's folders and what the writer
  // picks in the dialogs.
  host::bound_path_reach();
  // The file the writer opened the program with is one they chose, like a
  // file picked in the Open dialog; the page opens it once it has started
  // and says what stops it as Open would. The page carries text, so a name
  // that is not UTF-8 cannot reach it.
  if (!options.files.empty()) {
    const std::string path = absolute_path(options.files.front());
    if (g_utf8_validate(path.c_str(), -1, nullptr)) {
      host::note_chosen_path(path);
      app.launch_file = path;
    } else {
      std::fprintf(stderr, "brevane: the file name %s is not UTF-8 text\n", path.c_str());
    }
    for (std::size_t i = 1; i < options.files.size(); ++i)
      open_in_another_program(options.files[i]);
  }
  // The test harness answers the file dialogs and messages itself. Only a
  // held smoke test does: a writer's ordinary run always shows them.
  if (options.smoke_test && options.hold) {
    if (const char* path = g_getenv("BREVANE_TEST_DIALOG_PATH")) app.test_dialog_path = path;
    app.test_answers_messages = true;
  }
  open_main_window(app);
  g_signal_connect(app.main.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  std::optional<SmokeTest> smoke;
  if (options.smoke_test)
    smoke.emplace(app, SmokeTestOptions{options.screenshot_path, options.hold});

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
  using brevane::shell::CommandLine;
  // GTK takes its own options (--display and the like) out of argv first,
  // without opening the display, so --version and --help need none.
  if (!gtk_parse_args(&argc, &argv)) {
    std::fprintf(stderr, "brevane: GTK's options cannot be read\n");
    return 2;
  }
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const CommandLine line = brevane::shell::parse_command_line(args);
  switch (line.action) {
    case CommandLine::Action::version:
      std::fputs(brevane::shell::version_text(brevane::shell::product_version).c_str(), stdout);
      return 0;
    case CommandLine::Action::help:
      std::fputs(brevane::shell::help_text().c_str(), stdout);
      return 0;
    case CommandLine::Action::refuse:
      std::fprintf(stderr, "%s\n", line.refusal.c_str());
      return 2;
    case CommandLine::Action::run:
      break;
  }
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "error while running Brevane: cannot open the display\n");
    return 101;
  }
  const int code = brevane::shell::run(line);
  // Every peer link ended with the program's state in `run`; GStreamer's own
  // threads end here.
  brevane::shell::end_peer_engine();
  return code;
}
