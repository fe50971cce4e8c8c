// A 5 MB message across a co-writing peer link between two headless Chromium pages on this
// machine, through the signaling service on 127.0.0.1; beside it, the same text over the
// browser's own data channel with plain pieces and no message framing (the peer).
// Usage (from apps/desktop/ui, after `npm run build` in services/signaling):
//   node bench/collab_link_bench.mjs [RUNS]

import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { buildTestPage, openServedPage, printMachine } from "./benchBrowser.mjs";
import {
  launchPeerChromium,
  loadSignaling,
  startSignaling,
} from "../tests/support/loopbackPeers.mjs";

const uiDir = fileURLToPath(new URL("../", import.meta.url));
const pageRoot = join(uiDir, "tests/browser/collab");
const length = 5_000_000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function openPage(browser, dir) {
  // The page reaches the service's port, which its served policy (connect-src 'self') refuses.
  const page = await openServedPage(browser, {
    dir,
    html: "collab.html",
    options: { bypassCSP: true },
  });
  await page.waitForFunction(() => window.collab);
  return page;
}

async function main() {
  const runs = Number(process.argv[2] ?? 5);
  const dir = mkdtempSync(join(tmpdir(), "brevane-collab-bench-"));
  const signaling = await startSignaling(await loadSignaling());
  const { endpoint } = signaling;
  const browser = await launchPeerChromium();
  try {
    await buildTestPage(pageRoot, "collab.html", dir);
    const host = await openPage(browser, dir);
    const guest = await openPage(browser, dir);
    const code = await host.evaluate((address) => window.collab.host(address), endpoint);
    await guest.evaluate(
      ([address, joined]) => window.collab.guest(address, joined),
      [endpoint, code],
    );
    await host.waitForFunction(() => window.collab.state.open);
    await guest.waitForFunction(() => window.collab.state.open);

    const link = [];
    const raw = [];
    for (let run = 0; run < runs; run++) {
      const arrival = guest.evaluate((n) => window.collab.nextSampleAt(n), length);
      const start = await host.evaluate((n) => {
        const at = window.collab.wallClock();
        window.collab.sendSample(n);
        return at;
      }, length);
      link.push((await arrival) - start);
      raw.push(await host.evaluate((n) => window.collab.rawChannelTransfer(n), length));
    }
    printMachine(browser);
    console.log(
      `a 5,000,000-character message across a loopback link (${runs} runs; target 2000 ms):`,
    );
    console.log(`  peer link:             ${median(link).toFixed(1)} ms median`);
    console.log(`  plain data channel:    ${median(raw).toFixed(1)} ms median`);
  } finally {
    await browser.close();
    await signaling.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
