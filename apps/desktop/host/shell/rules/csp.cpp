#include "csp.hpp"

namespace brevane::shell {

std::string configured_content_security_policy(std::string_view ipc, std::string_view signaling) {
  // 'wasm-unsafe-eval' lets the spelling worker compile WebAssembly while
  // eval stays forbidden; data: images are the documents' embedded pictures;
  // PDF previews are blob: URLs in a frame or object. The page has no <base>
  // and submits no form, so injected markup can neither re-point relative
  // URLs nor post anything away.
  std::string policy =
      "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
      "style-src 'self' 'unsafe-inline'; img-src 'self' asset: data:; connect-src 'self' ipc: ";
  policy.append(ipc);
  policy += ' ';
  policy.append(signaling);
  policy +=
      "; frame-src 'self' blob:; object-src 'self' blob:; base-uri 'none'; form-action 'none'";
  return policy;
}

std::string policy_with_script_hashes(std::string_view policy,
                                      std::span<const std::string_view> hash_sources) {
  constexpr std::string_view separator = "; ";
  constexpr std::string_view name = "script-src";
  std::string out;
  out.reserve(policy.size() + hash_sources.size() * 56);
  std::size_t start = 0;
  while (start <= policy.size()) {
    std::size_t stop = policy.find(separator, start);
    if (stop == std::string_view::npos) stop = policy.size();
    const std::string_view directive = policy.substr(start, stop - start);
    if (start > 0) out += separator;
    out.append(directive);
    // "script-src" alone or followed by its sources; not "script-src-elem".
    if (directive.starts_with(name) &&
        (directive.size() == name.size() || directive[name.size()] == ' ')) {
      for (const std::string_view source : hash_sources) {
        out += ' ';
        out.append(source);
      }
    }
    start = stop + separator.size();
  }
  return out;
}

}  // namespace brevane::shell
