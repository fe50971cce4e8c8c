/*
 * Takes a newly opened window through load, polling and picture to a single verdict. The signal
 * handlers, the timer and the asynchronous replies share one State. A finished load replaces the
 * load limit with a deadline; from then on poll_page and on_state take turns until the page
 * reports or the deadline passes. A ready report leads to on_snapshot, which judges the picture.
 * Each verdict goes through finish, which keeps the exit code and destroys the window.
 */
#include "smoke_test.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace brevane::shell {

struct SmokeTest::State {
  State(const MainWindow& w, SmokeTestOptions o) : window(w), options(std::move(o)) {}

  MainWindow window;
  SmokeTestOptions options;
  gint64 deadline = 0;  // monotonic time; 0 until the page has loaded
  guint timer = 0;      // the pending load limit or poll, if any
  bool finished = false;
  // Stays at failure until finish records a success, so a check that is cut short counts as
  // failed.
  int exit_code = 1;
  std::string ready;
};

namespace {

using State = SmokeTest::State;

// 30 × 1,000,000 = 30,000,000 microseconds, the unit of g_get_monotonic_time.
constexpr gint64 wait_limit_us = 30 * G_USEC_PER_SEC;
constexpr guint poll_interval_ms = 100;

// Reads both outcomes at once as "ready:VALUE" or "error:VALUE", or null
// while the page has set neither (or has no body yet).
constexpr const char* read_state_script =
    "(() => { const d = document.body ? document.body.dataset : {};"
    " return d.hostError !== undefined ? 'error:' + d.hostError"
    " : d.hostReady !== undefined ? 'ready:' + d.hostReady : null; })()";

// The first verdict wins: destroying the window can set off further callbacks, and a later call
// returns before it prints or changes the exit code.
void finish(State* test, int code, const std::string& message) {
  if (test->finished) return;
  test->finished = true;
  if (code == 0) {
    std::printf("host-ready: %s\n", message.c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "smoke test failed: %s\n", message.c_str());
  }
  test->exit_code = code;
  // Timer callbacks set this field to 0 before they get here, so a source that is already running
  // is not removed here and then again by its own G_SOURCE_REMOVE.
  if (test->timer != 0) g_source_remove(test->timer);
  test->timer = 0;
  // Destroying the window ends the main loop.
  gtk_widget_destroy(GTK_WIDGET(test->window.window));
}

// A picture of one colour means nothing was drawn (or the page is blank).
bool is_uniform(cairo_surface_t* surface) {
  // Cairo may still hold pending drawing; it has to reach the pixel memory before that is read
  // directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // A surface without pixels counts as uniform and so fails the check.
  if (data == nullptr || width <= 0 || height <= 0) return true;
  std::uint32_t first = 0;
  std::memcpy(&first, data, sizeof first);
  for (int y = 0; y < height; ++y) {
    // Rows lie stride bytes apart, which can be more than width × 4. The offset is widened before
    // the multiplication so that it is not computed in int.
    const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
      if (pixel != first) return false;
    }
  }
  return true;
}

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
  auto* test = static_cast<State*>(data);
  GError* error = nullptr;
  cairo_surface_t* surface =
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (surface == nullptr) {
    finish(test, 1, std::string("no picture of the window: ") + (error ? error->message : "?"));
    if (error) g_error_free(error);
    return;
  }
  std::string problem;
  // The type is tested first because is_uniform reads pixels through image-surface calls; another
  // kind of surface gets the same message.
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || is_uniform(surface)) {
    problem = "the window shows one uniform colour";
  }
  // The picture is saved even when it is uniform, so a failed run can be looked at. A save error
  // is reported only when there is no earlier problem to report.
  if (test->options.screenshot_path) {
    const cairo_status_t status =
        cairo_surface_write_to_png(surface, test->options.screenshot_path->c_str());
    if (status != CAIRO_STATUS_SUCCESS && problem.empty()) {
      problem =
          "cannot save " + *test->options.screenshot_path + ": " + cairo_status_to_string(status);
    }
  }
  cairo_surface_destroy(surface);
  if (problem.empty()) {
    finish(test, 0, test->ready);
  } else {
    finish(test, 1, problem);
  }
}

gboolean poll_page(gpointer data);

void on_state(GObject* source, GAsyncResult* result, gpointer data) {
  auto* test = static_cast<State*>(data);
  // A reply that arrives after the verdict is dropped unread, since the window has been destroyed
  // by then.
  if (test->finished) return;
  GError* error = nullptr;
  JSCValue* state =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (state == nullptr) {
    finish(test, 1, std::string("cannot read the page: ") + (error ? error->message : "?"));
    if (error) g_error_free(error);
    return;
  }
  std::string text;
  // A null from the script leaves the text empty, which leads to the deadline test and another
  // poll below.
  if (jsc_value_is_string(state)) {
    gchar* value = jsc_value_to_string(state);
    text = value;
    g_free(value);
  }
  g_object_unref(state);

  // Both prefixes are six characters long, so "ready:ok" yields "ok". The script looks at
  // hostError first, so an error wins when the page has set both.
  if (text.starts_with("error:")) {
    finish(test, 1, "the page reports hostError: " + text.substr(6));
  } else if (text.starts_with("ready:")) {
    test->ready = text.substr(6);
    webkit_web_view_get_snapshot(test->window.view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, test);
  } else if (g_get_monotonic_time() >= test->deadline) {
    finish(test, 1, "the page set neither hostReady nor hostError within 30 seconds");
  } else {
    // The next poll is scheduled only once this answer is in, so two evaluations never overlap,
    // however slowly the page replies.
    test->timer = g_timeout_add(poll_interval_ms, poll_page, test);
  }
}

gboolean poll_page(gpointer data) {
  auto* test = static_cast<State*>(data);
  // The return value below ends this source, so its id is forgotten first; on the direct call from
  // on_load_changed the field is already 0.
  test->timer = 0;
  if (!test->finished) {
    webkit_web_view_evaluate_javascript(test->window.view, read_state_script, -1, nullptr, nullptr,
                                        nullptr, on_state, test);
  }
  return G_SOURCE_REMOVE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* test = static_cast<State*>(data);
  // A non-zero deadline marks that a load has finished; a later one must not extend the wait or
  // start a second chain of polls.
  if (event != WEBKIT_LOAD_FINISHED || test->deadline != 0 || test->finished) return;
  if (test->timer != 0) g_source_remove(test->timer);
  test->timer = 0;
  test->deadline = g_get_monotonic_time() + wait_limit_us;
  poll_page(test);
}

gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
  finish(static_cast<State*>(data), 1,
         std::string("the page did not load (") + uri + "): " + error->message);
  // FALSE lets WebKit's own handling of the failed load go on.
  return FALSE;
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  finish(static_cast<State*>(data), 1, "the web process ended");
}

// The page itself must load within the same limit.
gboolean on_load_timeout(gpointer data) {
  auto* test = static_cast<State*>(data);
  test->timer = 0;
  if (test->deadline == 0) finish(test, 1, "the page did not finish loading within 30 seconds");
  return G_SOURCE_REMOVE;
}

}  // namespace

// The callbacks keep a raw pointer to the State, which stays at one heap address for the life of
// this object. The load limit counts from here, not from the first load event.
SmokeTest::SmokeTest(const MainWindow& window, SmokeTestOptions options)
    : state_(std::make_unique<State>(window, std::move(options))) {
  State* test = state_.get();
  g_signal_connect(window.view, "load-changed", G_CALLBACK(on_load_changed), test);
  g_signal_connect(window.view, "load-failed", G_CALLBACK(on_load_failed), test);
  g_signal_connect(window.view, "web-process-terminated", G_CALLBACK(on_web_process_terminated),
                   test);
  test->timer = g_timeout_add_seconds(30, on_load_timeout, test);
}

// Runs after the main loop has ended, so no callback can still reach the
// state except through the timer removed here.
SmokeTest::~SmokeTest() {
  if (state_->timer != 0) g_source_remove(state_->timer);
}

int SmokeTest::exit_code() const {
  if (!state_->finished) {
    std::fprintf(stderr, "smoke test failed: the window closed before the check ended\n");
  }
  return state_->exit_code;
}

}  // namespace brevane::shell
