#pragma once
/// The page's own origin: the "brevane" URI scheme, which answers every
/// request from the compiled-in user-interface files under the content
/// security policy.

#include <webkit2/webkit2.h>

#include <string_view>

#include "host_app.hpp"

namespace brevane::shell {

/// The scheme name, without the colon.
inline constexpr std::string_view ui_scheme = "brevane";

/// The page's origin; a file's address is this, "/" and its key.
inline constexpr std::string_view ui_origin = "brevane://app";

/// Registers the scheme on `context`, secure (so the page is a secure
/// context, with local storage and the clipboard) and CORS-enabled (so
/// module scripts and workers may load from it), answering from
/// `app.context.files` with `app.page_policy` as every file's
/// Content-Security-Policy header. `app` must outlive the context.
void register_ui_scheme(WebKitWebContext* context, const HostApp& app);

/// Whether `uri` belongs to the page's own origin; navigation anywhere else
/// is refused so no foreign page ever reaches the command bridge.
bool is_ui_address(std::string_view uri);

}  // namespace brevane::shell
