#!/usr/bin/env node
// Opening a script in the built application in headless Chromium: from the Open command (Ctrl+O),
// given on the settled home screen, to the first frame painted with the first page gap drawn and
// the status bar showing the script's page count, for the generated feature script and for longer
// scripts made of its elements repeated under fresh ids. Beside each figure: plain ProseMirror
// building a view of the same texts and painting it. Also how long the status bar showed another
// page count first, and when the page is idle again: the work put off until after the first paint
// (the first spelling pass) is done by then.
//
//   npm run build && node bench/open_bench.mjs SCRIPT.brevane [ELEMENT COUNTS…]   (from apps/desktop/ui)
//
// BREVANE_UI_DIST names another build folder than dist/, as for the browser tests.
// SCRIPT.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane);
// the default counts are 3000, 10000 and 40000. The desktop host is a fake answering the open
// dialog and read_document with the script. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import {
  buildTestPage,
  fakeOpenHost,
  launchBenchChromium,
  openEditorPage,
  printMachine,
} from "./benchBrowser.mjs";

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const distDir = process.env.BREVANE_UI_DIST ?? join(uiDir, "dist");
const peerRoot = join(uiDir, "bench/plainProseMirror");
// A loopback origin: the application needs a secure context (crypto.randomUUID).
const origin = "http://127.0.0.1:9";

/** `document` with its elements repeated (fresh ids) or cut to `count`. */
export function scriptOfLength(document, count) {
  const source = document.project.elements;
  const elements = Array.from({ length: count }, (_, i) => {
    const element = source[i % source.length];
    const round = Math.floor(i / source.length);
    return round === 0 ? element : { ...element, id: `${element.id.slice(0, 24)}${i}` };
  });
  return { ...document, project: { ...document.project, elements } };
}

/** Ctrl+O to the painted first page with `pages` in the status bar, and the wrong counts seen. */
async function openInApp(browser, document, pages) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(distDir, path === "/" ? "index.html" : path) });
  });
  await context.addInitScript(fakeOpenHost);
  await context.addInitScript((doc) => {
    window.__benchDocument = doc;
  }, document);
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
  // The writer presses Ctrl+O on a home screen that has settled: wait for a long idle period.
  await page.evaluate(
    () =>
      new Promise((settled) => {
        const wait = () =>
          requestIdleCallback((deadline) => (deadline.timeRemaining() >= 45 ? settled() : wait()));
        wait();
      }),
  );
  await page.evaluate((pages) => {
    const label = `${pages.toLocaleString("en-US")} pages`;
    const probe = { start: 0, done: 0, idle: 0, wrong: [] };
    window.__openProbe = probe;
    const pageItem = () => {
      const items = document.querySelectorAll(".status-bar .status-item");
      return [...items].map((item) => item.textContent ?? "").find((t) => / pages?\b/.test(t));
    };
    const check = () => {
      if (probe.done || !probe.start) return;
      const shown = pageItem();
      if (shown !== undefined && !shown.startsWith(label)) {
        if (!probe.wrong.includes(shown)) probe.wrong.push(shown);
      }
      if (shown?.startsWith(label) && document.querySelector(".bv-page-gap")) {
        // The frame that shows it: a task posted from its animation frame runs after the paint.
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => {
            if (probe.done) return;
            probe.done = performance.now();
            // Idle again: an idle period as long as the engine grants when nothing waits.
            const settle = () =>
              requestIdleCallback((deadline) => {
                if (deadline.timeRemaining() >= 45) probe.idle = performance.now();
                else settle();
              });
            settle();
          };
          channel.port2.postMessage(null);
        });
      }
    };
    new MutationObserver(check).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
    });
    window.addEventListener("keydown", (event) => (probe.start = event.timeStamp), true);
  }, pages);
  await page.keyboard.press("Control+o");
  await page.waitForFunction(() => window.__openProbe.idle > 0, null, {
    timeout: 300_000,
    polling: 100,
  });
  const probe = await page.evaluate(() => window.__openProbe);
  await context.close();
  return { ms: probe.done - probe.start, idle: probe.idle - probe.start, wrong: probe.wrong };
}

/** Plain ProseMirror: a view of the same texts built and painted, in its bench page. */
async function openInPeer(browser, document, dir) {
  const page = await openEditorPage(browser, {
    origin,
    dir,
    document,
    hash: "",
    html: "plainProseMirror.html",
  });
  const ms = await page.evaluate(
    () =>
      new Promise((done) => {
        const { view } = window.editorPage;
        const { state } = view;
        const mount = view.dom.parentElement;
        view.destroy();
        const start = performance.now();
        const fresh = new view.constructor(mount, { state: state.constructor.create(state) });
        fresh.dom.getBoundingClientRect();
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => done(performance.now() - start);
          channel.port2.postMessage(null);
        });
      }),
  );
  await page.close();
  return ms;
}

/** The page count of `document` from the paginator (built as a browser script). */
async function pageCountOf(browser, document, dir) {
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: dir,
      emptyOutDir: true,
      lib: {
        entry: join(uiDir, "src/pagination/index.ts"),
        name: "BrevanePagination",
        formats: ["iife"],
        fileName: () => "pagination.iife.js",
      },
    },
  });
  const page = await browser.newPage();
  await page.addScriptTag({ content: readFileSync(join(dir, "pagination.iife.js"), "utf8") });
  const count = await page.evaluate((document) => {
    const p = window.BrevanePagination;
    const input = p.paginationInputOf(document);
    return p.paginateScript(input.elements, input.pageSize, input.options, input.elementFormats)
      .pageCount;
  }, document);
  await page.close();
  return count;
}

async function main() {
  const [file, ...counts] = process.argv.slice(2);
  if (!file) throw new Error("usage: node bench/open_bench.mjs SCRIPT.brevane [COUNTS…]");
  const sizes = counts.length > 0 ? counts.map(Number) : [3000, 10000, 40000];
  const source = JSON.parse(readFileSync(file, "utf8"));
  const dir = mkdtempSync(join(tmpdir(), "brevane-open-bench-"));
  const browser = await launchBenchChromium();
  try {
    await buildTestPage(peerRoot, "plainProseMirror.html", join(dir, "peer"));
    printMachine(browser);
    // One heading per size with "label: N ms" lines below it, the form the
    // closing table of `make bench` reads.
    console.log("open to first page painted with its page count (one run each):");
    for (const size of sizes) {
      const document = scriptOfLength(source, size);
      const pages = await pageCountOf(browser, document, join(dir, "pagination"));
      const app = await openInApp(browser, document, pages);
      const peer = await openInPeer(browser, document, join(dir, "peer"));
      const wrong = app.wrong.length > 0 ? app.wrong.join(", ") : "none";
      console.log(`  ${size} elements, ${pages} pages:`);
      console.log(`    application: ${app.ms.toFixed(0)} ms`);
      console.log(`    plain ProseMirror: ${peer.toFixed(0)} ms`);
      console.log(`    idle again: ${app.idle.toFixed(0)} ms`);
      console.log(`    other counts shown first: ${wrong}`);
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

await main();
