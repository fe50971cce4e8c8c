// Shared by the editor benchmarks: Debian's Chromium started the one way that works on this
// closed network, and the editor test page opened on a document from a built folder.

import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";
import { build } from "vite";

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

/**
 * Opens the built editor page (`dir`/editor.html, or `dir`/`html`, served under `origin`) on
 * `document` with the page's `hash` options, and waits until the editor is mounted.
 */
export async function openEditorPage(
  browser,
  { origin, dir, document, hash, html = "editor.html" },
) {
  const context = await browser.newContext({ viewport: { width: 1200, height: 900 } });
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dir, path === "/" ? html : path) });
  });
  await context.addInitScript((doc) => {
    window.__editorDocument = doc;
  }, document);
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${origin}/#${hash}`);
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
