/*
 * Takes the opened window through one check as a chain of callbacks: the load ends, the page is
 * polled until it names an outcome, a picture is taken, the probe runs and its report goes to
 * standard output. One State, passed as a raw pointer, carries the run from step to step. Success
 * and failure alike end in `finish`, where the first call settles the result; it then closes the
 * window or, for a held run that passed, listens on standard input. The object must exist before
 * the page finishes loading, since it learns of that by signal.
 */
#include "smoke_test.hpp"

#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "window_controls.hpp"

namespace brevane::shell {

struct SmokeTest::State {
  State(HostApp& a, SmokeTestOptions o) : app(a), options(std::move(o)) {}

  HostApp& app;
  SmokeTestOptions options;
  gint64 deadline = 0;  // monotonic time; 0 until the page has loaded
  // Both source ids are 0 when nothing is pending and are cleared as soon as their source ends,
  // because GLib complains when an id that is gone is removed.
  guint timer = 0;      // the pending load limit or poll, if any
  guint input = 0;      // the standard-input watch while holding
  bool finished = false;
  // Starts as failure, so a window closed before any result counts as one.
  int exit_code = 1;
  std::string ready;
};

namespace {

using State = SmokeTest::State;

// Limits the wait after loading. The load has a timer of its own in the constructor, so the two
// waits together can come to nearly 60 seconds; that timer and two failure messages repeat the 30.
constexpr gint64 wait_limit_us = 30 * G_USEC_PER_SEC;
constexpr guint poll_interval_ms = 100;

// The page probe, a function body (smoke_probe.js, compiled in by the build).
constexpr const char* probe_script =
#include "smoke_probe.inc"
    ;

// Reads both outcomes at once as "ready:VALUE" or "error:VALUE", or null
// while the page has set neither (or has no body yet).
constexpr const char* read_state_script =
    "(() => { const d = document.body ? document.body.dataset : {};"
    " return d.hostError !== undefined ? 'error:' + d.hostError"
    " : d.hostReady !== undefined ? 'ready:' + d.hostReady : null; })()";

void close_window(State* test) {
  if (test->input != 0) g_source_remove(test->input);
  test->input = 0;
  // The same request the system's close button makes.
  request_close(test->app);
}

void on_eval(GObject* source, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                          result, &error);
  if (value == nullptr) {
    std::printf("eval-error: %s\n", error ? error->message : "no value");
    if (error) g_error_free(error);
  } else {
    gchar* json = jsc_value_to_json(value, 0);
    std::printf("eval-result: %s\n", json ? json : "null");
    g_free(json);
    g_object_unref(value);
  }
  // Output to a pipe is buffered in blocks, so without the flush a waiting reader would not see
  // the answer yet.
  std::fflush(stdout);
}

// While holding, each line of standard input is one request of the test:
// "eval BODY" runs BODY as an async function in the page and prints
// "eval-result: JSON" (its value) or "eval-error: MESSAGE"; any other line,
// or the end of input, closes the window.
gboolean on_input(GIOChannel* channel, GIOCondition, gpointer data) {
  auto* test = static_cast<State*>(data);
  // One read may bring several lines into the channel's buffer, so the loop goes on until that
  // buffer is empty.
  do {
    gchar* line = nullptr;
    gsize length = 0;
    const GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
    if (status == G_IO_STATUS_AGAIN) {
      g_free(line);
      return G_SOURCE_CONTINUE;
    }
    // The end of input and a read error both become empty text, which lacks the "eval " prefix and
    // so closes the window below.
    const std::string text = status == G_IO_STATUS_NORMAL && line ? std::string(line, length) : "";
    g_free(line);
    if (!text.starts_with("eval ")) {
      // The return value already ends this watch; with the id cleared, `close_window` does not
      // remove it a second time.
      test->input = 0;
      close_window(test);
      return G_SOURCE_REMOVE;
    }
    // Skips the five characters of "eval ": the line "eval return 1" hands "return 1" and its line
    // break to the page. The call returns at once, and `on_eval` prints the value later.
    webkit_web_view_call_async_javascript_function(test->app.main.view, text.c_str() + 5,
                                                   static_cast<gssize>(text.size() - 5), nullptr,
                                                   nullptr, nullptr, nullptr, on_eval, nullptr);
  } while ((g_io_channel_get_buffer_condition(channel) & G_IO_IN) != 0);
  return G_SOURCE_CONTINUE;
}

void finish(State* test, int code, const std::string& message) {
  // Several callbacks may report an end, such as a failed load and then a lost web process; only
  // the first one counts.
  if (test->finished) return;
  test->finished = true;
  if (code != 0) std::fprintf(stderr, "smoke test failed: %s\n", message.c_str());
  test->exit_code = code;
  if (test->timer != 0) g_source_remove(test->timer);
  test->timer = 0;
  if (code == 0 && test->options.hold) {
    GIOChannel* in = g_io_channel_unix_new(STDIN_FILENO);
    test->input = g_io_add_watch(in, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                 on_input, test);
    // The watch keeps its own reference to the channel, so this drops only the local one.
    g_io_channel_unref(in);
    return;
  }
  close_window(test);
}

// When the process started, in milliseconds since 1970: its start in clock
// ticks since boot (/proc/self/stat, field 22) set against the boot clock.
// 0 when it cannot be read.
double process_start_epoch_ms() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may itself hold spaces or ")", so the fields are
  // counted from the last one.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;  // fields count from 1; the text after the name starts at field 3
  for (int index = 3; index <= 22; ++index) {
    if (!(fields >> field)) return 0;
  }
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  timespec boot{};
  timespec now{};
  if (ticks_per_second <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0 ||
      clock_gettime(CLOCK_REALTIME, &now) != 0) {
    return 0;
  }
  // With 100 ticks a second, a start field of 5000 is 50000 ms after boot; if the boot clock now
  // reads 52000 ms, the process started 2000 ms ago, and that is taken off the present time.
  const double started_after_boot_ms =
      std::strtod(field.c_str(), nullptr) * 1000.0 / static_cast<double>(ticks_per_second);
  const double boot_ms =
      static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) / 1e6;
  const double now_ms =
      static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return now_ms - (boot_ms - started_after_boot_ms);
}

// Reads "firstPaintEpochMs" out of the report without a JSON reader: the
// probe writes it last, as a plain number or null.
void print_startup(const std::string& report) {
  constexpr std::string_view key = "\"firstPaintEpochMs\":";
  const std::size_t at = report.rfind(key);
  if (at == std::string::npos) return;
  // A null in the report reads as 0 here, and the check below then prints no startup line.
  const double painted = std::strtod(report.c_str() + at + key.size(), nullptr);
  const double started = process_start_epoch_ms();
  if (painted > 0 && started > 0) {
    std::printf("startup-ms: %ld\n", std::lround(painted - started));
  }
}

void on_probe(GObject* source, GAsyncResult* result, gpointer data) {
  auto* test = static_cast<State*>(data);
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                          result, &error);
  // A value without a JSON form is printed as null.
  if (value == nullptr || !jsc_value_is_string(value)) {
    finish(test, 1, std::string("the page probe failed: ") + (error ? error->message : "no text"));
    if (error) g_error_free(error);
    if (value) g_object_unref(value);
    return;
  }
  gchar* text = jsc_value_to_string(value);
  const std::string report = text;
  g_free(text);
  g_object_unref(value);
  std::printf("host-ready: %s\nsmoke-report: %s\n", test->ready.c_str(), report.c_str());
  print_startup(report);
  std::fflush(stdout);
  finish(test, 0, {});
}

// A picture of one colour means nothing was drawn (or the page is blank).
bool is_uniform(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // A picture without pixels counts as uniform, so it fails the check too.
  if (data == nullptr || width <= 0 || height <= 0) return true;
  std::uint32_t first = 0;
  std::memcpy(&first, data, sizeof first);
  for (int y = 0; y < height; ++y) {
    // Rows are `stride` bytes apart, which may be more than four bytes times the width; stepping
    // by width could compare padding instead of pixels.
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
  // The type is tested first because `is_uniform` reads the pixels of an image surface directly.
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE || is_uniform(surface)) {
    problem = "the window shows one uniform colour";
  }
  // The picture is saved even when it is uniform, so a failed run still leaves it to look at; the
  // first problem found is the one reported.
  if (test->options.screenshot_path) {
    const cairo_status_t status =
        cairo_surface_write_to_png(surface, test->options.screenshot_path->c_str());
    if (status != CAIRO_STATUS_SUCCESS && problem.empty()) {
      problem =
          "cannot save " + *test->options.screenshot_path + ": " + cairo_status_to_string(status);
    }
  }
  cairo_surface_destroy(surface);
  if (!problem.empty()) {
    finish(test, 1, problem);
    return;
  }
  webkit_web_view_call_async_javascript_function(WEBKIT_WEB_VIEW(source), probe_script, -1, nullptr,
                                                 nullptr, nullptr, nullptr, on_probe, test);
}

// `poll_page` and `on_state` take turns: one asks the page, the other reads the answer and sets
// the timer for the next question.
gboolean poll_page(gpointer data);

void on_state(GObject* source, GAsyncResult* result, gpointer data) {
  auto* test = static_cast<State*>(data);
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
  // The script gives null while the page has no outcome; `text` then stays empty and the deadline
  // decides.
  if (jsc_value_is_string(state)) {
    gchar* value = jsc_value_to_string(state);
    text = value;
    g_free(value);
  }
  g_object_unref(state);

  if (text.starts_with("error:")) {
    finish(test, 1, "the page reports hostError: " + text.substr(6));
  } else if (text.starts_with("ready:")) {
    test->ready = text.substr(6);
    webkit_web_view_get_snapshot(test->app.main.view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
                                 WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr, on_snapshot, test);
  } else if (g_get_monotonic_time() >= test->deadline) {
    finish(test, 1, "the page set neither hostReady nor hostError within 30 seconds");
  } else {
    // The next poll is set only once this answer is in, so two questions never overlap.
    test->timer = g_timeout_add(poll_interval_ms, poll_page, test);
  }
}

gboolean poll_page(gpointer data) {
  auto* test = static_cast<State*>(data);
  // Also right for the direct call from `on_load_changed`, which has removed the load timer by
  // then.
  test->timer = 0;
  if (!test->finished) {
    webkit_web_view_evaluate_javascript(test->app.main.view, read_state_script, -1, nullptr,
                                        nullptr, nullptr, on_state, test);
  }
  return G_SOURCE_REMOVE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* test = static_cast<State*>(data);
  // A nonzero deadline marks the first finished load; later loads neither extend the wait nor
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
  // Lets WebKit go on with its own handling. It still reports the load as finished afterwards,
  // which `on_load_changed` ignores because the result is settled.
  return FALSE;
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
  finish(static_cast<State*>(data), 1, "the web process ended");
}

// The page itself must load within the same limit.
gboolean on_load_timeout(gpointer data) {
  auto* test = static_cast<State*>(data);
  // This source ends with the return below, so `finish` must not find its id and remove it.
  test->timer = 0;
  if (test->deadline == 0) finish(test, 1, "the page did not finish loading within 30 seconds");
  return G_SOURCE_REMOVE;
}

}  // namespace

SmokeTest::SmokeTest(HostApp& app, SmokeTestOptions options)
    : state_(std::make_unique<State>(app, std::move(options))) {
  State* test = state_.get();
  const MainWindow& window = app.main;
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
  if (state_->input != 0) g_source_remove(state_->input);
}

int SmokeTest::exit_code() const {
  // Reached when the writer or the system closes the window mid-check; the code returned is then
  // the initial 1.
  if (!state_->finished) {
    std::fprintf(stderr, "smoke test failed: the window closed before the check ended\n");
  }
  return state_->exit_code;
}

}  // namespace brevane::shell
