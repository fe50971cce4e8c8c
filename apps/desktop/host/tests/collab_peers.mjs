// What the co-writing runs between the real window and headless Chromium share (the end-to-end
// test and the window benchmark): the signaling service on a free port of 127.0.0.1, compiled
// into the caller's work folder; the web build pointed at it; a Chromium whose peer links offer
// plain loopback host candidates (the browser tests' own, ui/tests/support/loopbackPeers.mjs);
// and the held window told the service's address.

import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, symlinkSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { loadSignaling } from "../../ui/tests/support/loopbackPeers.mjs";

export { launchPeerChromium } from "../../ui/tests/support/loopbackPeers.mjs";

const repo = resolve(fileURLToPath(new URL("../../../../", import.meta.url)));
export const uiDir = join(repo, "apps/desktop/ui");
const signalingDir = join(repo, "services/signaling");

// A loopback origin the pages are served under (answered by routing; nothing listens there):
// the application needs a secure context, and a public origin may not reach 127.0.0.1.
const origin = "http://127.0.0.1:9";

/** The service listening on `port` of 127.0.0.1 (0: a free one): the port and `close`. */
async function listen(attachSignaling, port) {
  const server = createServer();
  const service = attachSignaling(server, { log: () => {} });
  await new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", done);
  });
  return {
    port: server.address().port,
    close: async () => {
      await service.close();
      await new Promise((done) => server.close(done));
    },
  };
}

/**
 * The signaling service, compiled into `work`/signaling (the shared dist/ may be rebuilt by
 * another run meanwhile), listening on a free loopback port: its ws:// address, `close`, and
 * `restart`, which drops every connection and room and listens again on the same port (after a
 * given time away), as a restarted service comes back.
 */
export async function startSignaling(work) {
  const out = join(work, "signaling");
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  execFileSync(
    process.execPath,
    [
      join(uiDir, "node_modules/typescript/bin/tsc"),
      "-p",
      join(signalingDir, "tsconfig.json"),
      "--outDir",
      out,
    ],
    { stdio: "inherit" },
  );
  // The compiled service finds its `ws` package by walking up from its own folder.
  symlinkSync(join(signalingDir, "node_modules"), join(out, "node_modules"));
  const attachSignaling = await loadSignaling(
    join(out, "services/signaling/src/server.js"),
  );
  let running = await listen(attachSignaling, 0);
  const port = running.port;
  return {
    endpoint: `ws://127.0.0.1:${port}`,
    close: () => running.close(),
    // `downMs`: how long the service stays away before it listens again.
    restart: async (downMs = 0) => {
      await running.close();
      if (downMs > 0) await new Promise((done) => setTimeout(done, downMs));
      running = await listen(attachSignaling, port);
    },
  };
}

/** The web build of the interface in `dir`, a test build pointed at `endpoint`. */
export function buildWebApp(dir, endpoint) {
  execFileSync(
    process.execPath,
    [
      join(uiDir, "node_modules/vite/bin/vite.js"),
      "build",
      "--outDir",
      dir,
      "--emptyOutDir",
      // Its own folder: another build of the interface at the same time is no conflict.
      "--bypass-lock",
    ],
    {
      cwd: uiDir,
      // Its size warnings stay out of the log; a failed build throws with its output.
      stdio: "pipe",
      env: {
        ...process.env,
        BREVANE_TEST_BUILD: "1",
        BREVANE_SIGNALING_ENDPOINT: endpoint,
      },
    },
  );
}

/**
 * A page of the web build in `dir`, in a context of its own. `init` (a function, with `arg`)
 * runs before the page's scripts. The page reaches the service's port, which the served
 * policy's connect-src 'self' would refuse, so the context bypasses the policy.
 */
export async function openWebApp(browser, dir, init, arg) {
  const context = await browser.newContext({
    bypassCSP: true,
    viewport: { width: 1280, height: 800 },
  });
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({
      path: join(dir, path === "/" ? "index.html" : path),
    });
  });
  if (init) await context.addInitScript(init, arg);
  const page = await context.newPage();
  page.on("pageerror", (error) =>
    console.error(`chromium page error: ${error.message}`),
  );
  await page.goto(`${origin}/`);
  return page;
}

/** The environment that points the held window's page and policy at `endpoint`. */
export const windowSignaling = (endpoint) => ({
  BREVANE_TEST_SIGNALING_ENDPOINT: endpoint,
});

/**
 * Page-side helpers for a held window: `fill` gives a React input a value as typing does, and
 * `typeAtEnd` types text at the end of the script, a frame after putting the caret there: the web
 * view tells the editor of the new caret only with a later selection event, and a co-writer's
 * change drawn in between must not put back the editor's earlier caret.
 */
export const windowTypingHelpers = `
  const fill = (input, value) => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, value);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  };
  const typeAtEnd = async (text) => {
    const view = editor();
    const caretAtEnd = () => {
      const last = [...view.children].filter((child) => child.contentEditable !== "false").at(-1);
      const range = document.createRange();
      range.selectNodeContents(last);
      range.collapse(false);
      getSelection().removeAllRanges();
      getSelection().addRange(range);
    };
    view.focus();
    caretAtEnd();
    await frames();
    document.execCommand("insertText", false, text);
  };
`;
