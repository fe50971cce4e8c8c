// Shared by the browser benchmarks: Debian's Chromium started the one way that works on this
// closed network, test pages built and served from a folder, and the figures printed.

import { readFileSync, writeFileSync } from "node:fs";
import { cpus } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { build } from "vite";

export { fakeOpenHost } from "../tests/support/fakeOpenHost.mjs";

const uiDir = fileURLToPath(new URL("../", import.meta.url));

/**
 * An origin on the loopback address that routing answers (nothing listens there): the
 * application needs a secure context, and a public origin may not reach services on 127.0.0.1.
 */
export const loopbackOrigin = "http://127.0.0.1:9";

/** Debian's Chromium, headless; nothing is downloaded. */
export function launchBenchChromium() {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-background-networking",
      "--disable-component-update",
      "--no-first-run",
    ],
  });
}

/** Builds the page `html` of the folder `root` with the project's Vite configuration. */
export function buildTestPage(root, html, outDir, logLevel = "warn") {
  return build({
    configFile: join(uiDir, "vite.config.ts"),
    root,
    logLevel,
    build: { outDir, emptyOutDir: true, rolldownOptions: { input: join(root, html) } },
  });
}

/**
 * A page in a context of its own (made with `options`) showing `dir` served under `origin`, with
 * `html` at the root, opened at `at`. The `init` scripts (functions, or a function with its
 * argument as a pair) run before the page's own; the page's errors are printed.
 */
export async function openServedPage(
  browser,
  { origin = loopbackOrigin, dir, html = "index.html", at = "/", options = {}, init = [] },
) {
  const context = await browser.newContext(options);
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dir, path === "/" ? html : path) });
  });
  for (const script of init)
    await (Array.isArray(script)
      ? context.addInitScript(script[0], script[1])
      : context.addInitScript(script));
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${origin}${at}`);
  return page;
}

/**
 * Opens the built editor page (`dir`/editor.html, or `dir`/`html`, served under `origin`) on
 * `document` with the page's `hash` options, and waits until the editor is mounted.
 */
export async function openEditorPage(
  browser,
  { origin = loopbackOrigin, dir, document, hash, html = "editor.html" },
) {
  const setDocument = (doc) => {
    window.__editorDocument = doc;
  };
  const page = await openServedPage(browser, {
    origin,
    dir,
    html,
    at: `/#${hash}`,
    options: { viewport: { width: 1200, height: 900 } },
    init: [[setDocument, document]],
  });
  await page.waitForFunction(() => window.editorPage?.view);
  return page;
}

/**
 * Bundles `exportLines` (export statements over absolute module paths) with Vite into a browser
 * script in `dir` that defines the global `name`, and returns the script's text.
 */
export async function bundleForPage(uiDir, dir, name, exportLines) {
  const entry = join(dir, "entry.ts");
  writeFileSync(entry, exportLines.join("\n"));
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: join(dir, "out"),
      emptyOutDir: true,
      minify: false,
      lib: { entry, name, formats: ["iife"], fileName: () => "page.js" },
    },
  });
  return readFileSync(join(dir, "out/page.js"), "utf8");
}

/** The machine and browser the figures come from, printed before them. */
export function printMachine(browser) {
  console.log(`cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads`);
  console.log(`chromium ${browser.version()}, node ${process.version}`);
}

/** The sample below which the fraction `p` of `values` lies (nearest rank). */
export function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

/** "median …, p95 …" of `values` in milliseconds, with `digits` decimals. */
export function medianAndP95(values, digits = 2) {
  const ms = (value) => `${value.toFixed(digits)} ms`;
  return `median ${ms(percentile(values, 0.5))}, p95 ${ms(percentile(values, 0.95))}`;
}
