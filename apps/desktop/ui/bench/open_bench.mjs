#!/usr/bin/env node
// Opening a script in the built application in headless Chromium: from the Open command (Ctrl+O),
// given on the settled home screen, to the first frame painted with the first page gap drawn and
// the status bar showing the script's page count, for the generated feature script and for longer
// scripts made of its elements repeated under fresh ids. Beside each figure: plain ProseMirror
// building its document and view of the same texts in a fresh page, to its first paint; and,
// for comparison with earlier runs, the same view built again in that painted page (its fonts
// and the shapes of its words already cached). Also how long the status bar showed another
// page count first, and when the page is idle again: the work put off until after the first paint
// (the first spelling pass) is done by then.
//
//   npm run build && node bench/open_bench.mjs SCRIPT.brevane [ELEMENT COUNTS…] [--webkit BREVANE]
//   (from apps/desktop/ui)
//
// BREVANE_UI_DIST names another build folder than dist/, as for the browser tests.
// BREVANE_BENCH_PROFILE=DIR saves a CPU profile of each opening in Chromium there,
// open-COUNT.cpuprofile (sampled every 0.1 ms, so that opening's own figure is inflated).
// SCRIPT.brevane comes from the native generator (build/bin/brevane-feature-script OUT.brevane);
// the default counts are 3000, 10000 and 40000. The desktop host is a fake answering the open
// dialog and read_document with the script. With --webkit, the same scripts are then opened in
// the desktop program BREVANE (a Release build, under Xvfb), the peer beside each in the same
// window. Nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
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
    // Still a UUID, as the desktop program's reader requires: the last group holds the index.
    const fresh = `${element.id.slice(0, 24)}${i.toString(16).padStart(12, "0")}`;
    return round === 0 ? element : { ...element, id: fresh };
  });
  return { ...document, project: { ...document.project, elements } };
}

/**
 * Installs `window.__openProbe` in the page: from `start` (set by the caller as the Open command
 * is given) to `done`, the first frame painted with the first page gap drawn and `label` in the
 * status bar (a task posted from that frame's animation frame runs after its paint); `idle` once
 * the engine grants an idle period as long as it does when nothing waits; `wrong`, the other page
 * counts the status bar showed first, with `wrongMs`, how long they showed. Sent to the window as
 * a one-line page body, so no comments inside.
 */
function installOpenProbe(label) {
  const whenIdle = window.__whenIdle;
  const probe = { start: 0, done: 0, idle: 0, wrong: [], wrongSince: 0, wrongMs: 0 };
  window.__openProbe = probe;
  const pageItem = () => {
    const items = document.querySelectorAll(".status-bar .status-item");
    const texts = [...items].map((item) => (item.textContent ?? "").replace(/,/g, ""));
    return texts.find((t) => / pages?\b/.test(t));
  };
  const check = () => {
    if (probe.done || !probe.start) return;
    const shown = pageItem();
    const now = performance.now();
    if (shown !== undefined && !shown.startsWith(label)) {
      if (!probe.wrong.includes(shown)) probe.wrong.push(shown);
      if (!probe.wrongSince) probe.wrongSince = now;
    } else if (probe.wrongSince) {
      probe.wrongMs += now - probe.wrongSince;
      probe.wrongSince = 0;
    }
    if (shown?.startsWith(label) && document.querySelector(".bv-page-gap")) {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          if (probe.done) return;
          probe.done = performance.now();
          whenIdle(() => (probe.idle = performance.now()));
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
}

/** The label the status bar shows for `pages`, without the thousands separator of its locale. */
const pagesLabel = (pages) => `${pages} pages`;

/** Ctrl+O to the painted first page with `pages` in the status bar, and the wrong counts seen. */
async function openInApp(browser, document, pages, profileFile) {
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
  await page.evaluate(installWhenIdle);
  await page.evaluate(settledHome);
  await page.evaluate(`(${installOpenProbe})(${JSON.stringify(pagesLabel(pages))})`);
  await page.evaluate(() =>
    window.addEventListener("keydown", (event) => (window.__openProbe.start = event.timeStamp), {
      capture: true,
    }),
  );
  // The CPU profile covers the opening up to the first page painted, not the idle work after it.
  const cdp = profileFile ? await context.newCDPSession(page) : null;
  if (cdp) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 100 });
    await cdp.send("Profiler.start");
  }
  await page.keyboard.press("Control+o");
  await page.waitForFunction(() => window.__openProbe.done > 0, null, {
    timeout: 300_000,
    polling: 100,
  });
  if (cdp) {
    const { profile } = await cdp.send("Profiler.stop");
    writeFileSync(profileFile, JSON.stringify(profile));
  }
  await page.waitForFunction(() => window.__openProbe.idle > 0, null, {
    timeout: 300_000,
    polling: 100,
  });
  const probe = await page.evaluate(() => window.__openProbe);
  await context.close();
  return resultOf(probe);
}

/**
 * Puts `window.__whenIdle(then)` in the page: `then` runs once the engine grants an idle period as
 * long as it does when nothing waits; where it has no idle callbacks (WebKitGTK), once three
 * 50 ms timers in a row fire on time.
 */
function installWhenIdle() {
  window.__whenIdle = (then) => {
    if (typeof requestIdleCallback === "function") {
      const wait = () =>
        requestIdleCallback((deadline) => (deadline.timeRemaining() >= 45 ? then() : wait()));
      wait();
      return;
    }
    let onTime = 0;
    const tick = (at) => {
      onTime = performance.now() - at < 55 ? onTime + 1 : 0;
      if (onTime >= 3) then();
      else setTimeout(tick, 50, performance.now());
    };
    setTimeout(tick, 50, performance.now());
  };
}

/** Resolves once the page has had a long idle period. */
function settledHome() {
  return new Promise((settled) => window.__whenIdle(settled));
}

function resultOf(probe) {
  return {
    ms: probe.done - probe.start,
    idle: probe.idle > 0 ? probe.idle - probe.start : NaN,
    wrong: probe.wrong,
    wrongMs: probe.wrongMs,
  };
}

/**
 * The same opening in the desktop window (WebKitGTK, the program `brevane` held under its test
 * dialog path): from "Open Existing" pressed on the settled home screen; the peer then builds
 * its document and view of the same texts over the application in the same window, and once
 * painted builds the view again.
 */
async function openInWindow(brevane, document, pages, dir) {
  const { scriptWindow } = await import("./page_view_window.mjs");
  const file = join(dir, "Window.brevane");
  writeFileSync(file, JSON.stringify(document));
  const { run, putPeerOver, end } = await scriptWindow(brevane, file);
  try {
    await run.page(`(${installWhenIdle})(); await (${settledHome})(); return true;`);
    await run.page(
      `(${installOpenProbe})(${JSON.stringify(pagesLabel(pages))}); ` +
        `window.__openProbe.start = performance.now(); press("Open Existing"); return true;`,
    );
    // Polled from here: a long script in the window takes longer than one page body may wait.
    const probed = async (test, seconds) => {
      const deadline = Date.now() + seconds * 1000;
      while ((await run.page(`return ${test} ? "yes" : "no";`)) !== "yes") {
        if (Date.now() > deadline) return false;
        await new Promise((done) => setTimeout(done, 200));
      }
      return true;
    };
    const failed = `document.querySelector(".status-message")?.textContent.startsWith("Could not")`;
    if (
      !(await probed(`window.__openProbe.done > 0 || ${failed}`, 300)) ||
      !(await probed("window.__openProbe.done > 0", 0))
    ) {
      const shown = await run.page(
        `return document.querySelector(".status-bar")?.textContent + " / gap: " + !!document.querySelector(".bv-page-gap");`,
      );
      throw new Error(`the first page with its count did not show (${shown})`);
    }
    await probed("window.__openProbe.idle > 0", 60);
    const app = resultOf(JSON.parse(await run.page(`return JSON.stringify(window.__openProbe);`)));
    await putPeerOver();
    const first = await run.page(`return await window.editorPage.firstPaint;`);
    const rebuilt = await run.page(`return await (${peerRebuild})();`);
    return { app, peer: { first: Number(first), rebuilt: Number(rebuilt) } };
  } finally {
    await end();
  }
}

/** In the peer's page: its view destroyed and built again from the same state, to its paint. */
function peerRebuild() {
  return new Promise((done) => {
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
  });
}

/** Plain ProseMirror on the same texts in its bench page: its first paint, then a rebuilt view. */
async function openInPeer(browser, document, dir) {
  const page = await openEditorPage(browser, {
    origin,
    dir,
    document,
    hash: "",
    html: "plainProseMirror.html",
  });
  const first = await page.evaluate(() => window.editorPage.firstPaint);
  const rebuilt = await page.evaluate(peerRebuild);
  await page.close();
  return { first, rebuilt };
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
  const args = process.argv.slice(2);
  const webkit = args.indexOf("--webkit");
  const brevane = webkit >= 0 ? args.splice(webkit, 2)[1] : null;
  const [file, ...counts] = args;
  if (!file || (webkit >= 0 && !brevane)) {
    throw new Error("usage: node bench/open_bench.mjs SCRIPT.brevane [COUNTS…] [--webkit BREVANE]");
  }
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
    const results = [];
    for (const size of sizes) {
      const document = scriptOfLength(source, size);
      const pages = await pageCountOf(browser, document, join(dir, "pagination"));
      const profiles = process.env.BREVANE_BENCH_PROFILE;
      const profile = profiles && join(profiles, `open-${size}.cpuprofile`);
      const app = await openInApp(browser, document, pages, profile);
      const peer = await openInPeer(browser, document, join(dir, "peer"));
      printOpening(`${size} elements, ${pages} pages`, app, peer);
      results.push({ size, pages, document });
    }
    if (brevane) {
      console.log("open in the desktop window (WebKitGTK, one run each):");
      for (const { size, pages, document } of results) {
        const { app, peer } = await openInWindow(brevane, document, pages, dir);
        printOpening(`window ${size} elements, ${pages} pages`, app, peer);
      }
    }
  } finally {
    await browser.close();
    rmSync(dir, { recursive: true, force: true });
  }
}

function printOpening(heading, app, peer) {
  const wrong = app.wrong.length > 0 ? app.wrong.join(", ") : "none";
  console.log(`  ${heading}:`);
  console.log(`    application: ${app.ms.toFixed(0)} ms`);
  console.log(`    plain ProseMirror: ${peer.first.toFixed(0)} ms`);
  console.log(`    plain ProseMirror rebuilt in its painted page: ${peer.rebuilt.toFixed(0)} ms`);
  // Not idle within a minute (a window whose timers never run on time): no figure.
  if (!Number.isNaN(app.idle)) console.log(`    idle again: ${app.idle.toFixed(0)} ms`);
  console.log(`    other counts shown first: ${wrong} (${app.wrongMs.toFixed(0)} ms)`);
}

await main();
