// The compiled-in configuration and the page's Content-Security-Policy
// header.

#include "app_config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "csp.hpp"

namespace brevane::shell {
namespace {

// Checks the compiled-in application context, the text of the page's policy and the updater's
// settings. The tests that need a context build their own from this empty file table, so what they
// compare comes from the settings and not from embedded page files. Policies and errors are
// compared as whole strings, so a changed order, space or source fails the test.
constexpr EmbeddedFileTable no_files{nullptr, 0, nullptr, 0};

TEST(AppConfig, ContextHoldsTheIdentityAndTheOneUndecoratedWindow) {
  const AppContext context = build_app_context_on_thread(no_files);
  EXPECT_EQ(context.product_name, "Brevane");
  EXPECT_EQ(context.version, BREVANE_VERSION);
  EXPECT_EQ(context.identifier, "app.brevane.desktop");
  // Compares addresses: the context points at the caller's table and does not copy it, so the
  // table has to outlive the context.
  EXPECT_EQ(context.files, &no_files);
  // A permission granted or withdrawn changes this count and must be entered here too. Swapping
  // one permission for another leaves the count as it is and passes.
  EXPECT_EQ(context.permissions.allowed.size(), 107u);

  ASSERT_EQ(context.windows.size(), 1u);
  const WindowSettings* main = find_window_settings(context, "main");
  // The look-up answers a pointer into context.windows, not a copy, so the pointer is good only
  // while that list stays unchanged. ASSERT stops the test here, because main is dereferenced
  // below.
  ASSERT_EQ(main, &context.windows[0]);
  EXPECT_EQ(find_window_settings(context, "other"), nullptr);
  EXPECT_EQ(main->page, "index.html");
  EXPECT_EQ(main->title, "Brevane");
  EXPECT_EQ(main->width, 1440);
  EXPECT_EQ(main->height, 900);
  EXPECT_EQ(main->min_width, 920);
  EXPECT_EQ(main->min_height, 640);
  EXPECT_TRUE(main->centered);
  EXPECT_FALSE(main->decorated);
  EXPECT_TRUE(main->resizable);
}

TEST(AppConfig, PolicyHasTheNineDirectivesInOrder) {
  // The adjacent literals join into one string, so the space that ends a piece is part of the
  // expected policy.
  EXPECT_EQ(build_app_context(no_files).content_security_policy,
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
            "style-src 'self' 'unsafe-inline'; img-src 'self' asset: data:; "
            "connect-src 'self' ipc: http://ipc.brevane.localhost wss://signal.brevane.app; "
            "frame-src 'self' blob:; object-src 'self' blob:; base-uri 'none'; "
            "form-action 'none'");
}

// Hashes go to the end of the script-src directive, each after one space, and the other directives
// keep their text. A bare "script-src" with 'sha256-B=' becomes "script-src 'sha256-B='". The
// directive's name must match whole, so script-src-elem gains nothing, and a policy without
// script-src is returned as it was.
TEST(AppConfig, ScriptHashesJoinScriptSrcOnly) {
  struct Case {
    const char* id;
    const char* policy;
    std::vector<std::string_view> hashes;
    const char* expected;
  };
  const Case cases[] = {
      {"two hashes, duplicates kept",
       "default-src 'self'; script-src 'self'; img-src data:",
       {"'sha256-A='", "'sha256-A='"},
       "default-src 'self'; script-src 'self' 'sha256-A=' 'sha256-A='; img-src data:"},
      {"no scripts",
       "default-src 'self'; script-src 'self'",
       {},
       "default-src 'self'; script-src 'self'"},
      {"script-src first and bare",
       "script-src; style-src 'self'",
       {"'sha256-B='"},
       "script-src 'sha256-B='; style-src 'self'"},
      {"look-alike directives untouched",
       "script-src-elem 'self'; worker-src 'self'",
       {"'sha256-C='"},
       "script-src-elem 'self'; worker-src 'self'"},
      {"last directive",
       "default-src 'self'; script-src 'self'",
       {"'sha256-D='"},
       "default-src 'self'; script-src 'self' 'sha256-D='"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(policy_with_script_hashes(c.policy, c.hashes), c.expected) << c.id;
  }
}

// The one other origin a test build's policy may admit: plain ws:// on 127.0.0.1 with a port.
TEST(AppConfig, OnlyALoopbackPortIsATestSignalingOrigin) {
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"ws://127.0.0.1:8787", true},    {"ws://127.0.0.1:65535", true},
      {"ws://127.0.0.1:65536", false},  {"ws://127.0.0.1:0", false},
      {"ws://127.0.0.1:", false},       {"ws://127.0.0.1:80/path", false},
      {"ws://localhost:8787", false},   {"ws://127.0.0.10:8787", false},
      {"wss://127.0.0.1:8787", false},  {"ws://127.0.0.1:8787; script-src *", false},
      {"ws://127.0.0.1:123456", false},
  };
  for (const auto& [origin, loopback] : cases) {
    EXPECT_EQ(is_loopback_signaling_origin(origin), loopback) << origin;
  }
}

TEST(AppConfig, UpdaterSettingsNameOneManifestAndAMinisignKey) {
  const auto settings = updater_settings(build_app_context(no_files));
  ASSERT_TRUE(settings) << settings.error();
  ASSERT_EQ(settings->endpoints.size(), 1u);
  EXPECT_TRUE(settings->endpoints[0].starts_with("https://"));
  EXPECT_TRUE(settings->endpoints[0].ends_with("/latest.json"));
  // Base64 of "untrusted comment: minisign public key …\n…\n"
  EXPECT_EQ(settings->pubkey.size(), 152u);
  EXPECT_TRUE(settings->pubkey.starts_with("dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkg"));
  EXPECT_EQ(settings->install_mode, "passive");

  AppContext broken = build_app_context(no_files);
  broken.plugin_settings = {};
  // Only this context's settings were emptied. The reader answers an error that names the missing
  // object, and no half-filled settings.
  EXPECT_EQ(updater_settings(broken).error(),
            "the updater settings are malformed: no \"updater\" object");
}

}  // namespace
}  // namespace brevane::shell
