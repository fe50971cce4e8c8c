#include "scheme.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brevane::shell {

bool is_ui_address(std::string_view uri) {
  return uri.starts_with(ui_origin) &&
         (uri.size() == ui_origin.size() || uri[ui_origin.size()] == '/');
}

namespace {

void fail_request(WebKitURISchemeRequest* request, const char* message) {
  GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, message);
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// The path arrives percent-encoded; keys are plain file names. A path that
// does not decode (or decodes to a NUL) matches no key and so gets the page.
std::string decoded_path(const char* path) {
  if (path == nullptr) return {};
  gchar* decoded = g_uri_unescape_string(path, nullptr);
  if (decoded == nullptr) return {};
  std::string out(decoded);
  g_free(decoded);
  return out;
}

void answer_request(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto& app = *static_cast<const HostApp*>(user_data);
  const EmbeddedFileTable& files = *app.context.files;
  // Only the one host is served, so the page's origin is always the same.
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (uri == nullptr || !is_ui_address(uri)) {
    fail_request(request, "unknown address");
    return;
  }
  const EmbeddedFile* file =
      resolve_embedded_file(files, decoded_path(webkit_uri_scheme_request_get_path(request)));
  std::optional<std::vector<std::uint8_t>> bytes;
  if (file != nullptr) bytes = decode_embedded_file(*file);
  if (!bytes) {
    fail_request(request, "the compiled-in user interface is damaged");
    return;
  }

  const auto size = static_cast<gint64>(bytes->size());
  auto* owned = new std::vector<std::uint8_t>(std::move(*bytes));
  GBytes* data = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, owned);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(data);
  g_bytes_unref(data);

  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  g_object_unref(stream);
  const std::string type(content_type_for(file->key));
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  webkit_uri_scheme_response_set_status(response, 200, nullptr);
  // Every file carries the policy, not only the page: a worker's policy comes
  // from its own script's response, so a worker served without it could eval.
  // A ".gz" data file goes out as the gzip bytes it is, with no
  // Content-Encoding: the page decompresses it itself.
  // Under nosniff WebKit checks the Content-Type header itself rather than
  // the type set above: without the header a style sheet loads but stays empty.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", app.page_policy.c_str());
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

}  // namespace

void register_ui_scheme(WebKitWebContext* context, const HostApp& app) {
  const std::string scheme(ui_scheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), answer_request,
                                         const_cast<HostApp*>(&app), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

}  // namespace brevane::shell
