// Co-writing between pages on this machine, shared by the collaboration tests and benchmarks (the
// browser tests, and the desktop window's end-to-end test through host/tests/collab_peers.mjs):
// the signaling service on a free port of 127.0.0.1, and a Chromium whose peer links offer plain
// loopback host candidates.

import { createServer } from "node:http";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

/** The service as `npm run build` in services/signaling leaves it. */
const builtServer = new URL(
  "../../../../../services/signaling/dist/services/signaling/src/server.js",
  import.meta.url,
);

/** `attachSignaling` of the compiled service at `module` (a path; default its own dist/). */
export async function loadSignaling(module) {
  const url = module ? pathToFileURL(module) : builtServer;
  const { attachSignaling } = await import(url.href);
  return attachSignaling;
}

/** The service made by `attachSignaling` on a free loopback port: its ws:// address and `close`. */
export async function startSignaling(attachSignaling) {
  const server = createServer();
  const service = attachSignaling(server, { log: () => {} });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return {
    endpoint: `ws://127.0.0.1:${server.address().port}`,
    close: async () => {
      await service.close();
      await new Promise((done) => server.close(done));
    },
  };
}

/**
 * Debian's headless Chromium with host candidates as plain addresses (no mDNS names), loopback
 * allowed in peer connections, and no local-network prompt for pages reaching 127.0.0.1.
 */
export function launchPeerChromium() {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-features=WebRtcHideLocalIpsWithMdns,LocalNetworkAccessChecks",
      "--allow-loopback-in-peer-connection",
    ],
  });
}
