// The start-up benchmark's peer: a bare GTK 3 window holding one WebKitGTK
// web view with the toolkit's defaults, loading one local page.
//
//   brevane-bench-bare-window PAGE.html [--hold]
//
// A script put into every page before it runs reports the page's first
// contentful paint as "first-paint: ORIGIN PAINT": the page's time origin in
// milliseconds since the epoch (the clock a parent process reads at spawn)
// and the paint's time after it. A page may post its own lines to the "bench" message
// handler; each is printed as "page: TEXT". Without --hold the program exits
// after the first paint; with --hold it runs until standard input ends, so
// that its memory can be read once the page is settled.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstring>

namespace {

// The paint entry may be there already when the observer starts (buffered),
// or come later; it is reported once either way.
constexpr const char* paint_probe = R"(
(() => {
  let sent = false;
  const send = (entry) => {
    if (sent || entry.name !== "first-contentful-paint") return;
    sent = true;
    window.webkit.messageHandlers.bench.postMessage(
      "first-paint " + performance.timeOrigin.toFixed(1) + " " + entry.startTime.toFixed(1));
  };
  new PerformanceObserver((list) => list.getEntries().forEach(send))
    .observe({ type: "paint", buffered: true });
})();
)";

bool holding = false;

void on_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  gchar* text = jsc_value_to_string(value);
  if (std::strncmp(text, "first-paint ", 12) == 0) {
    std::printf("first-paint: %s\n", text + 12);
    std::fflush(stdout);
    if (!holding) gtk_main_quit();
  } else {
    std::printf("page: %s\n", text);
    std::fflush(stdout);
  }
  g_free(text);
}

gboolean on_input(GIOChannel*, GIOCondition, gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc < 2 || (argc == 3 && std::strcmp(argv[2], "--hold") != 0) || argc > 3) {
    std::fprintf(stderr, "usage: brevane-bench-bare-window PAGE.html [--hold]\n");
    return 2;
  }
  holding = argc == 3;
  gchar* uri = g_filename_to_uri(argv[1], nullptr, nullptr);
  if (uri == nullptr) {
    std::fprintf(stderr, "brevane-bench-bare-window: %s is not an absolute path\n", argv[1]);
    return 2;
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  WebKitUserScript* probe =
      webkit_user_script_new(paint_probe, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, probe);
  webkit_user_script_unref(probe);
  g_signal_connect(content, "script-message-received::bench", G_CALLBACK(on_message), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, "bench");

  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  g_object_unref(content);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The size the program opens at on a screen of the size writers use.
  gtk_window_set_default_size(GTK_WINDOW(window), 1440, 900);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  webkit_web_view_load_uri(view, uri);
  g_free(uri);
  gtk_widget_show_all(window);

  GIOChannel* input = g_io_channel_unix_new(0);
  if (holding)
    g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_input, nullptr);
  gtk_main();
  g_io_channel_unref(input);
  return 0;
}
