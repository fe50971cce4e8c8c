#include "window_controls.hpp"

#include <array>
#include <string>

#include "events.hpp"
#include "host_functions.hpp"

namespace brevane::shell {
namespace {

using json::JsonValue;

constexpr std::string_view main_label = "main";
constexpr std::string_view window_not_found = "window not found";

// The page names the window by {label}; the window plug-in acts only on the
// window of that label, and this program has only "main".
bool names_main_window(HostFunctionCall& call) {
  const json::JsonObject* args = call.arguments.as_object();
  const JsonValue* label = args ? args->find("label") : nullptr;
  if (label == nullptr || label->is_null()) return true;
  const auto* text = label->as_string();
  if (text != nullptr && *text == main_label) return true;
  call.answer(host::ErrorReply{std::string(window_not_found)});
  return false;
}

// Each command below first checks that the window still exists: a call may
// arrive while the window is being destroyed.
GtkWindow* window_of(HostFunctionCall& call) {
  if (!names_main_window(call)) return nullptr;
  if (call.app.main.window == nullptr) {
    call.answer(host::ErrorReply{std::string(window_not_found)});
    return nullptr;
  }
  return call.app.main.window;
}

void toggle_maximized(GtkWindow* window) {
  if (gtk_window_is_maximized(window)) {
    gtk_window_unmaximize(window);
  } else if (gtk_window_get_resizable(window)) {
    gtk_window_maximize(window);
  }
}

void minimize(HostFunctionCall call) {
  if (GtkWindow* window = window_of(call)) {
    gtk_window_iconify(window);
    call.answer(json_reply(JsonValue()));
  }
}

void toggle_maximize(HostFunctionCall call) {
  if (GtkWindow* window = window_of(call)) {
    toggle_maximized(window);
    call.answer(json_reply(JsonValue()));
  }
}

void is_maximized(HostFunctionCall call) {
  if (GtkWindow* window = window_of(call)) {
    call.answer(json_reply(JsonValue(gtk_window_is_maximized(window) != FALSE)));
  }
}

void close(HostFunctionCall call) {
  if (window_of(call) != nullptr) {
    call.answer(json_reply(JsonValue()));
    request_close(call.app);
  }
}

// Answers first: destroying the window ends the main loop.
void destroy(HostFunctionCall call) {
  if (GtkWindow* window = window_of(call)) {
    call.answer(json_reply(JsonValue()));
    gtk_widget_destroy(GTK_WIDGET(window));
  }
}

// The call arrives after the page has seen the press, so the button may be
// up again already (a short click): then the window must not start moving,
// or it would follow the pointer until the next click.
void start_dragging(HostFunctionCall call) {
  GtkWindow* window = window_of(call);
  if (window == nullptr) return;
  const LastPress& press = call.app.last_press;
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  GdkModifierType state{};
  if (press.recorded && press.device != nullptr && surface != nullptr) {
    gdk_device_get_state(press.device, surface, nullptr, &state);
  }
  if ((state & GDK_BUTTON1_MASK) != 0) {
    gtk_window_begin_move_drag(window, 1, press.root_x, press.root_y, press.time);
  }
  call.answer(json_reply(JsonValue()));
}

// The web view changes its tooltip only when the pointer moves, so a tooltip shown over a
// control stays up over a dialog that opened under a still pointer. The view's tooltip is
// switched off for one query, which takes the shown one down; the next move of the pointer
// asks the page again.
void hide_tooltip(HostFunctionCall call) {
  if (window_of(call) == nullptr) return;
  GtkWidget* view = GTK_WIDGET(call.app.main.view);
  const gboolean had_tooltip = gtk_widget_get_has_tooltip(view);
  gtk_widget_set_has_tooltip(view, FALSE);
  gtk_widget_trigger_tooltip_query(view);
  gtk_widget_set_has_tooltip(view, had_tooltip);
  call.answer(json_reply(JsonValue()));
}

void internal_toggle_maximize(HostFunctionCall call) {
  toggle_maximize(std::move(call));
}

constexpr std::array window_commands{
    HostCommand{"close", close},
    HostCommand{"destroy", destroy},
    HostCommand{"hide_tooltip", hide_tooltip},
    HostCommand{"internal_toggle_maximize", internal_toggle_maximize},
    HostCommand{"is_maximized", is_maximized},
    HostCommand{"minimize", minimize},
    HostCommand{"start_dragging", start_dragging},
    HostCommand{"toggle_maximize", toggle_maximize},
};

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  request_close(*static_cast<HostApp*>(data));
  return TRUE;  // request_close destroys the window itself when nobody holds it
}

gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  if (event->width != app.last_width || event->height != app.last_height) {
    app.last_width = event->width;
    app.last_height = event->height;
    emit_event(app, resized_event, window_target(std::string(main_label)),
               "{\"width\":" + std::to_string(event->width) +
                   ",\"height\":" + std::to_string(event->height) + "}");
  }
  return FALSE;
}

// Runs before the web view's own handler and lets the press through.
gboolean on_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  if (event->button == 1 && (event->type == GDK_BUTTON_PRESS || event->type == GDK_2BUTTON_PRESS)) {
    app.last_press = LastPress{gdk_event_get_device(reinterpret_cast<GdkEvent*>(event)),
                               static_cast<int>(event->x_root), static_cast<int>(event->y_root),
                               event->time, true};
  }
  return FALSE;
}

// Real input only: the page's own synthetic events never reach the toolkit,
// and events another X client sends (`send_event`) are not the writer's.
// A press of a modifier alone asks for nothing.
gboolean on_input(GtkWidget*, GdkEvent* event, gpointer data) {
  const bool asks = (event->type == GDK_KEY_PRESS && event->key.is_modifier == 0) ||
                    event->type == GDK_BUTTON_PRESS || event->type == GDK_BUTTON_RELEASE;
  if (asks && event->any.send_event == FALSE) {
    static_cast<HostApp*>(data)->gesture.record(g_get_monotonic_time());
  }
  return FALSE;
}

void on_destroyed(GtkWidget*, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  app.main = MainWindow{};
  app.listeners.clear();
}

}  // namespace

std::span<const HostCommand> window_host_commands() {
  return window_commands;
}

void connect_window_controls(HostApp& app) {
  g_signal_connect(app.main.window, "delete-event", G_CALLBACK(on_delete), &app);
  g_signal_connect(app.main.window, "configure-event", G_CALLBACK(on_configure), &app);
  g_signal_connect(app.main.window, "destroy", G_CALLBACK(on_destroyed), &app);
  g_signal_connect(app.main.view, "button-press-event", G_CALLBACK(on_press), &app);
  for (const char* signal : {"key-press-event", "button-press-event", "button-release-event"}) {
    g_signal_connect(app.main.view, signal, G_CALLBACK(on_input), &app);
  }
}

void request_close(HostApp& app) {
  if (app.main.window == nullptr) return;
  if (has_listener(app, close_requested_event, window_target(std::string(main_label)))) {
    emit_event(app, close_requested_event, window_target(std::string(main_label)), "null");
  } else {
    gtk_widget_destroy(GTK_WIDGET(app.main.window));
  }
}

}  // namespace brevane::shell
