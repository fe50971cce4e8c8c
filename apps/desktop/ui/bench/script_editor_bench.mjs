#!/usr/bin/env node
// The ScriptEditor component with all its plug-ins on a feature-length screenplay in headless
// Chromium: the cost of one typed character's transaction (every plug-in's state, the appended
// transactions, the view update and the host's onChange), and of find, Replace All with its undo,
// and a full spelling refresh.
//
//   node bench/script_editor_bench.mjs FILE.brevane [RUNS]     (from apps/desktop/ui; default 50)
//
// FILE.brevane is the generated feature script (build/bin/brevane-feature-script OUT.brevane).
// The component runs on the browser-test page tests/browser/scriptEditor, built with the project's
// Vite configuration, its spelling service knowing a fixed list of words. Chromium is Debian's,
// driven by playwright-core; nothing is downloaded. Figures are medians in milliseconds; nothing
// here passes or fails.

import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { cpus, tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { launchBenchChromium } from "./benchBrowser.mjs";

const [file, runsText = "50"] = process.argv.slice(2);
if (!file) {
  console.error("usage: node bench/script_editor_bench.mjs FILE.brevane [RUNS]");
  process.exit(2);
}
const runs = Math.max(1, Number.parseInt(runsText, 10) || 50);
const project = JSON.parse(readFileSync(file, "utf8")).project;

const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const pageRoot = join(uiDir, "tests/browser/scriptEditor");
const origin = "http://script-editor-bench.invalid";
const known = "the a and of to in on is it her his she he into rain door car light night day".split(
  " ",
);

const outDir = mkdtempSync(join(tmpdir(), "brevane-script-editor-bench-"));
try {
  await build({
    configFile: join(uiDir, "vite.config.ts"),
    root: pageRoot,
    logLevel: "warn",
    build: {
      outDir,
      emptyOutDir: true,
      rolldownOptions: { input: join(pageRoot, "scriptEditor.html") },
    },
  });
  const browser = await launchBenchChromium();
  const page = await browser.newPage({ viewport: { width: 1200, height: 900 } });
  await page.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    const name = path === "/" ? "scriptEditor.html" : path.slice(1);
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
    try {
      const body = readFileSync(join(outDir, name));
      return route.fulfill({
        body,
        contentType: types[extname(name)] ?? "application/octet-stream",
      });
    } catch {
      return route.fulfill({ status: 404 });
    }
  });
  await page.addInitScript(
    ([elements, notes, words]) => {
      window.__editorDocument = { elements, notes };
      window.__knownWords = words;
    },
    [project.elements, project.notes ?? [], known],
  );
  await page.goto(`${origin}/`);
  await page.waitForFunction(() => window.scriptEditor?.handle?.view());

  const figures = await page.evaluate(async (n) => {
    const { handle } = window.scriptEditor;
    const view = handle.view();
    const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
    const time = (work) => {
      const start = performance.now();
      work();
      return performance.now() - start;
    };
    const middle = Math.floor(view.state.doc.childCount / 2);
    handle.selectAt(middle, 0);
    const typing = [];
    for (let i = 0; i < n; i += 1)
      typing.push(time(() => view.dispatch(view.state.tr.insertText("a"))));
    const query = { text: "the", matchCase: false, wholeWord: true };
    const find = [];
    for (let i = 0; i < n; i += 1) {
      find.push(time(() => handle.find(i % 2 ? query : null)));
    }
    handle.find(query);
    let count = 0;
    const replaceAll = time(() => (count = handle.replaceAll("THE")));
    const undo = time(() => handle.undo());
    const spelling = [];
    for (let i = 0; i < Math.min(n, 10); i += 1) {
      spelling.push(time(() => window.scriptEditor.refreshSpelling()));
    }
    return {
      elements: view.state.doc.childCount,
      typedCharacter: median(typing),
      findWholeWord: median(find),
      replaceAll,
      replaced: count,
      undoReplaceAll: undo,
      spellingRefresh: median(spelling),
    };
  }, runs);
  await browser.close();
  console.log(
    JSON.stringify({ machine: `${cpus()[0]?.model} x${cpus().length}`, runs, ...figures }, null, 2),
  );
} finally {
  rmSync(outDir, { recursive: true, force: true });
}
