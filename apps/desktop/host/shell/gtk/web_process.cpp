#include "web_process.hpp"

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "brevane/host/recovery_run.hpp"
#include "host_functions.hpp"

namespace brevane::shell {
namespace {

constexpr const char* given_up_detail =
    "The page of the window ended several times within a minute, so Brevane closes. Unsaved work "
    "kept as a recovery copy is offered the next time Brevane starts.";

const char* reason_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "it crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "it ran out of memory";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "it was ended";
  }
  return "unknown reason";
}

// Any answer, the Quit button or closing the message, quits: the page
// behind it is gone.
void on_message_response(GtkDialog* dialog, gint, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (app.main.window != nullptr) gtk_widget_destroy(GTK_WIDGET(app.main.window));
}

gboolean answer_message(gpointer dialog) {
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CLOSE);
  return G_SOURCE_REMOVE;
}

void give_up(HostApp& app) {
  app.page.gave_up = true;
  GtkWidget* dialog = gtk_message_dialog_new(app.main.window, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                             GTK_BUTTONS_NONE, "%s", page_given_up_text);
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", given_up_detail);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "_Quit", GTK_RESPONSE_CLOSE);
  gtk_window_set_title(GTK_WINDOW(dialog), app.context.product_name.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(on_message_response), &app);
  gtk_widget_show_all(dialog);
  // Test harness only: the message is reported and answered, since nobody
  // can press its button under a virtual X server.
  if (app.test_answers_messages) {
    std::printf("page-message: %s\n", page_given_up_text);
    std::fflush(stdout);
    g_idle_add(answer_message, dialog);
  }
}

void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  // The page's listeners and peer links went with it.
  app.listeners.clear();
  app.peers.close_all();
  if (app.main.window == nullptr || app.page.gave_up) return;
  std::fprintf(stderr, "brevane: the page's process ended (%s)\n", reason_text(reason));
  if (!may_restart_page(app.page.restarts, g_get_monotonic_time() / 1000)) {
    give_up(app);
    return;
  }
  host::start_new_recovery_run();
  // The mark tells the reloaded page that its predecessor died, so it reopens
  // the script that was open instead of starting on the home screen, and
  // whether typing was lost with it. The new page has kept everything it holds.
  const std::string address = restarted_page_address(app.page.address, app.page.unkept_changes);
  app.page.unkept_changes = false;
  webkit_web_view_load_uri(view, address.c_str());
}

// {unkept: boolean}: the page holds typing that no recovery copy or save has
// kept (true), or everything it holds is kept (false).
void unkept_changes(HostFunctionCall call) {
  const json::JsonObject* args = call.arguments.as_object();
  const json::JsonValue* unkept = args != nullptr ? args->find("unkept") : nullptr;
  const bool* flag = unkept != nullptr ? unkept->as_bool() : nullptr;
  if (flag == nullptr) {
    call.answer(invalid_args_reply(call.command, "unkept", "expected a boolean"));
    return;
  }
  call.app.page.unkept_changes = *flag;
  call.answer(json_reply(json::JsonValue(json::JsonNull{})));
}

constexpr std::array page_commands{
    HostCommand{"unkept_changes", unkept_changes},
};

}  // namespace

std::span<const HostCommand> page_host_commands() {
  return page_commands;
}

void watch_web_process(HostApp& app, std::string address) {
  app.page.address = std::move(address);
  g_signal_connect(app.main.view, "web-process-terminated", G_CALLBACK(on_terminated), &app);
}

}  // namespace brevane::shell
