// The desktop program's start: GTK, the one window with the compiled-in user
// interface, and the event loop until that window closes.
//
//   brevane                                   open the window
//   brevane --smoke-test [--screenshot FILE]  open it, check that the page
//                                             starts and answers, and exit

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/host/dispatch.hpp"

#include "embedded_files.hpp"
#include "smoke_test.hpp"
#include "window.hpp"

namespace {

struct Options {
  bool smoke_test = false;
  brevane::shell::SmokeTestOptions smoke;
};

std::optional<Options> parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--smoke-test") {
      options.smoke_test = true;
    } else if (arg == "--screenshot" && i + 1 < argc) {
      options.smoke.screenshot_path = std::string(argv[++i]);
    } else {
      std::fprintf(stderr, "brevane: unknown argument '%s'\n", argv[i]);
      return std::nullopt;
    }
  }
  if (options.smoke.screenshot_path && !options.smoke_test) {
    std::fprintf(stderr, "brevane: --screenshot needs --smoke-test\n");
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // GTK takes its own options (--display and the like) out of argv first.
  if (!gtk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "brevane: cannot open a display\n");
    return 1;
  }
  const std::optional<Options> options = parse_options(argc, argv);
  if (!options) return 2;

  g_set_application_name("Brevane");
  const brevane::shell::MainWindow window = brevane::shell::open_main_window(
      brevane::shell::WindowSettings{}, brevane::shell::embedded_ui_files());
  g_signal_connect(window.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  std::optional<brevane::shell::SmokeTest> smoke;
  if (options->smoke_test) smoke.emplace(window, options->smoke);

  gtk_main();
  // Commands still running may answer into a page that is gone; let them end
  // before the process does.
  brevane::host::wait_for_tasks();
  return smoke ? smoke->exit_code() : 0;
}
