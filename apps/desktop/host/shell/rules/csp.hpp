#pragma once
/// The Content-Security-Policy header of the served page: the configured
/// policy with the hash sources of the compiled-in scripts added to its
/// script-src directive. Pure.

#include <span>
#include <string>
#include <string_view>

namespace brevane::shell {

/// The configured policy: seven directives joined by "; ". `signaling` is
/// the "wss://" origin of the collaboration signaling service; `ipc` the
/// shell's local IPC origin.
std::string configured_content_security_policy(std::string_view ipc, std::string_view signaling);

/// `policy` with `hash_sources` ("'sha256-…'" items) appended, in their
/// order and separated by blanks, to its "script-src" directive; the other
/// directives and their order stay as they are. A policy without script-src
/// is returned unchanged: its scripts fall back to default-src, which the
/// hashes must not widen.
std::string policy_with_script_hashes(std::string_view policy,
                                      std::span<const std::string_view> hash_sources);

}  // namespace brevane::shell
