#pragma once
/// The page's own origin: the "brevane" URI scheme, which answers every
/// request from the compiled-in user-interface files under the content
/// security policy.

#include <webkit2/webkit2.h>

#include <string_view>

#include "embedded_files.hpp"

namespace brevane::shell {

/// The scheme name, without the colon.
inline constexpr std::string_view ui_scheme = "brevane";

/// The address the window loads first.
inline constexpr const char* ui_start_address = "brevane://app/index.html";

/// The Content-Security-Policy header sent with every answered file.
std::string_view content_security_policy();

/// Registers the scheme on `context`, secure (so the page is a secure
/// context) and CORS-enabled (so module scripts and workers may load from
/// it), answering from `files`, which must outlive the context.
void register_ui_scheme(WebKitWebContext* context, const EmbeddedFileTable& files);

/// Whether `uri` belongs to the page's own origin; navigation anywhere else
/// is refused so no foreign page ever reaches the command bridge.
bool is_ui_address(std::string_view uri);

}  // namespace brevane::shell
