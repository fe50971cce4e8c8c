// A 5 MB message across a co-writing peer link between two headless Chromium pages on this
// machine, through the signaling service on 127.0.0.1; beside it, the same text over the
// browser's own data channel with plain pieces and no message framing (the peer).
// Usage (from apps/desktop/ui, after `npm run build` in services/signaling):
//   node bench/collab_link_bench.mjs [RUNS]

import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { cpus, tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { build } from "vite";

const uiDir = fileURLToPath(new URL("../", import.meta.url));
const pageRoot = join(uiDir, "tests/browser/collab");
const serverModule = join(
  uiDir,
  "../../../services/signaling/dist/services/signaling/src/server.js",
);
// A loopback origin (answered by routing, nothing listens there): a public one may not reach
// the service on 127.0.0.1.
const origin = "http://127.0.0.1:9";
const length = 5_000_000;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function openPage(browser, dir) {
  const context = await browser.newContext({ bypassCSP: true });
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dir, path === "/" ? "collab.html" : path) });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.collab);
  return page;
}

async function main() {
  const runs = Number(process.argv[2] ?? 5);
  const dir = mkdtempSync(join(tmpdir(), "brevane-collab-bench-"));
  const { attachSignaling } = await import(pathToFileURL(serverModule).href);
  const server = createServer();
  const service = attachSignaling(server, { log: () => {} });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const endpoint = `ws://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-features=WebRtcHideLocalIpsWithMdns,LocalNetworkAccessChecks",
      "--allow-loopback-in-peer-connection",
    ],
  });
  try {
    await build({
      configFile: join(uiDir, "vite.config.ts"),
      root: pageRoot,
      logLevel: "warn",
      build: {
        outDir: dir,
        emptyOutDir: true,
        rolldownOptions: { input: join(pageRoot, "collab.html") },
      },
    });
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
    console.log(`cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads`);
    console.log(`chromium ${browser.version()}, node ${process.version}`);
    console.log(
      `a 5,000,000-character message across a loopback link (${runs} runs; target 2000 ms):`,
    );
    console.log(`  peer link:             ${median(link).toFixed(1)} ms median`);
    console.log(`  plain data channel:    ${median(raw).toFixed(1)} ms median`);
  } finally {
    await browser.close();
    await service.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
